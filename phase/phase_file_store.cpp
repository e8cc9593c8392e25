#include "phase_file_store.h"

#include "files/open_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <sstream>
#include <streambuf>

namespace orvix::phase {

namespace {

// Unbuffered, so that a short write shows here: a buffered one would only
// fail in the flush inside commit(), which does not report it. The write
// after a short one fails with the cause.
bool writeAll(QFileDevice& file, const std::string& bytes)
{
    const char* next = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(next, left);
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

// The bytes of an open file for the field reader; a read error ends them,
// as the end of the file would.
class DescriptorBuffer final : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}
    ~DescriptorBuffer() override { files::closeFile(descriptor_); }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

protected:
    int_type underflow() override
    {
        const long long got = files::readSome(descriptor_, bytes_.data(), bytes_.size());
        if (got <= 0)
            return traits_type::eof();
        setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
        return traits_type::to_int_type(bytes_[0]);
    }

private:
    int descriptor_;
    std::array<char, 64 * 1024> bytes_{};
};

QString saveFailure(const QString& path, const QString& cause)
{
    return QCoreApplication::translate("orvix", "Could not save %1: %2").arg(QDir::toNativeSeparators(path), cause);
}

// Into the node that is there, without waiting for a reader of a pipe (a
// pipe or a device opened the ordinary way waits until some other program
// opens its other end, and the window with it).
std::optional<QString> writeInPlace(const QString& path, const std::string& bytes)
{
    const int descriptor = files::openForRewriting(path.toStdString());
    if (descriptor < 0)
        return saveFailure(path, qt_error_string(errno));
    QFile file;
    if (file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle) &&
        writeAll(file, bytes))
        return std::nullopt;
    return saveFailure(path, file.errorString());
}

} // namespace

std::optional<QString> savePhaseFile(const PhaseTable& table, const QString& path)
{
    std::ostringstream text;
    writePhaseFile(table, text);
    return saveFileBytes(std::move(text).str(), path);
}

std::optional<QString> saveFileBytes(const std::string& bytes, const QString& path)
{
    // Written as it is where a new file renamed over it would not stand in
    // its place: a device or a pipe (the node itself would go, and it holds
    // no old file to keep), and a file with other names too (they would keep
    // the old scan).
    const files::Node target = files::nodeAt(path.toStdString());
    if (target == files::Node::Other || target == files::Node::FileWithOtherNames)
        return writeInPlace(path, bytes);

    QSaveFile file(path);
    // A folder that takes no new file may still hold a file the user may
    // write: that is then written in place.
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, bytes) && file.commit())
        return std::nullopt;
    return saveFailure(path, file.errorString());
}

std::optional<LoadOutcome> loadPhaseFile(PhaseTable& table, const QString& path)
{
    // Only a file: a pipe or a device has no scan to give, and would wait for
    // another program to write into it.
    const std::string name = path.toStdString();
    const files::Node node = files::nodeAt(name);
    if (node != files::Node::File && node != files::Node::FileWithOtherNames)
        return std::nullopt;
    const int descriptor = files::openForReading(name);
    if (descriptor < 0)
        return std::nullopt;
    DescriptorBuffer buffer(descriptor);
    // Swapped for something else since the look above.
    if (!files::regularFileSize(descriptor))
        return std::nullopt;
    std::istream in(&buffer);
    return readPhaseFile(in, table);
}

} // namespace orvix::phase
