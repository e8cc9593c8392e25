/*
 * Writes a recording as CSV and reads one back. openTrendCsv accepts only a regular, non-empty
 * file no larger than kLargestTrendCsv. It reads that file in chunks, splits out each LF-ended
 * line and hands it to LineReader::line, which checks the heading first and turns each later line
 * into a Sample appended to its Recording. saveTrendCsv formats each frame into one text buffer
 * and writes the buffer each time it reaches kReadChunk bytes. Failures come back as values: the
 * system's reason from a save, or a CsvRefusal giving the kind and the line from an open.
 */
#include "trend_csv.h"

#include "clock_text.h"

#include "files/open_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace orvix::trend {

namespace {

constexpr std::string_view kClockColumn = "clock";
constexpr std::string_view kColumns =
    "time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,ch2_status,ch3_status";
// The three channels' signal and noise, then their three status bytes; a line has one more field
// for the time, and a second more with the clock.
constexpr std::size_t kValueColumns = 9;  // after the time
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // spreadsheets may add one
// No line of either form comes near this; past it, a file is not one of them.
constexpr std::size_t kLongestLine = 256;
// Also the size the save lets its text grow to before writing it out.
constexpr std::size_t kReadChunk = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Closes the descriptor on every return from openTrendCsv; a negative fd, from a failed open, is
// left alone.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            files::closeFile(fd);
    }
};

std::string systemReason(int error)
{
    return std::strerror(error);
}

std::string headingOf(bool withClock)
{
    return (withClock ? std::string(kClockColumn) + "," : std::string()) + std::string(kColumns);
}

// Splits on each comma with no quoting, so "a,,b" gives three fields and "a," gives two, the last
// one empty.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t comma = line.find(',', at);
        fields.push_back(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        if (comma == std::string_view::npos)
            return fields;
        at = comma + 1;
    }
}

// Only a whole field that is a decimal number from 0 to 255 passes: "256", "12x", "-1", "+1" and
// an empty field give nothing.
std::optional<std::uint8_t> byteOf(std::string_view field)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size() || field.empty() || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// Seconds as orvixctl writes them, into milliseconds since the origin.
std::optional<std::uint32_t> millisOf(std::string_view field)
{
    // The largest whole second whose milliseconds fit in the uint32 time: 4,294,967,000 ms.
    constexpr double kLongestSeconds = 4'294'967.0;  // what a sample's time holds
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), seconds, std::chars_format::fixed);
    // !(seconds >= 0.0) also refuses NaN. The fixed format takes no exponent, so "1e3" stops at
    // "1" and is refused as unfinished.
    if (error != std::errc{} || end != field.data() + field.size() || field.empty() || !(seconds >= 0.0) ||
        seconds > kLongestSeconds)
        return std::nullopt;
    // Rounded to the nearest millisecond: "0.0016" gives 2.
    return static_cast<std::uint32_t>(std::llround(seconds * 1000.0));
}

// Reads lines into a recording, the heading first.
class LineReader {
public:
    explicit LineReader(std::size_t capacity) : recording_({}, capacity) {}

    // Nothing means the line was taken or skipped. number_ counts every line handed in, blank ones
    // and the heading too, so a refusal names the file's own line.
    std::optional<CsvRefusal> line(std::string_view text)
    {
        ++number_;
        // The caller splits on LF, so a CR LF ending arrives as a trailing CR.
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (number_ == 1)
            return heading(text);
        if (text.empty())  // a blank line, as an editor may leave at the end
            return std::nullopt;
        const std::vector<std::string_view> fields = fieldsOf(text);
        // Eleven fields with the clock column, ten without it.
        if (fields.size() != (withClock_ ? 2 : 1) + kValueColumns)
            return refusal(CsvRefusal::Kind::BadLine);
        std::size_t at = 0;
        std::optional<Millis> clock;
        if (withClock_ && !(clock = parseClockText(fields[at++])))
            return refusal(CsvRefusal::Kind::BadLine);
        const std::optional<std::uint32_t> ms = millisOf(fields[at++]);
        if (!ms)
            return refusal(CsvRefusal::Kind::BadLine);
        std::array<std::uint8_t, kValueColumns> values{};
        for (std::uint8_t& value : values) {
            const std::optional<std::uint8_t> byte = byteOf(fields[at++]);
            if (!byte)
                return refusal(CsvRefusal::Kind::BadLine);
            value = *byte;
        }
        // An equal time is accepted; only a step back is refused.
        if (!recording_.empty() && *ms < recording_.samples().back().ms)
            return refusal(CsvRefusal::Kind::TimeGoesBack);
        // The first line with a clock fixes the time of day at the origin: its clock minus its
        // time since the origin. The double % keeps the result between 0 and kDay even when the
        // difference is negative, as when a clock just after midnight comes with a longer time
        // since the origin.
        if (clock && !originSet_) {
            recording_.setTimeOfDayAtOrigin(Millis{((*clock - Millis{*ms}) % kDay + kDay) % kDay});
            originSet_ = true;
        }
        Sample sample{*ms, {}};
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch)
            sample.reading[ch] = {.signal = values[2 * ch], .statusBits = values[6 + ch], .noise = values[2 * ch + 1]};
        recording_.append(sample);
        return std::nullopt;
    }

    std::size_t number() const { return number_; }
    Recording take() { return std::move(recording_); }

private:
    std::optional<CsvRefusal> heading(std::string_view text)
    {
        // A byte order mark is looked for only here, and is dropped before the heading is
        // compared.
        if (text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        // orvixctl's heading, with no clock column.
        if (text == kColumns)
            return std::nullopt;
        if (text == headingOf(true)) {
            withClock_ = true;
            return std::nullopt;
        }
        return refusal(CsvRefusal::Kind::WrongHeading);
    }

    CsvRefusal refusal(CsvRefusal::Kind kind) const { return {kind, number_, {}}; }

    Recording recording_;
    std::size_t number_ = 0;
    bool withClock_ = false;
    bool originSet_ = false;
};

} // namespace

std::optional<std::string> saveTrendCsv(const Recording& recording, const std::string& path)
{
    // FileCloser closes the stream on every return once it has opened.
    const std::unique_ptr<std::FILE, FileCloser> file(files::openStream(path, "w"));
    if (!file)
        return systemReason(errno);
    const std::optional<Millis> origin = recording.timeOfDayAtOrigin();
    std::string text = headingOf(origin.has_value()) + "\r\n";
    char line[96];
    for (const Sample& s : recording.samples()) {
        std::size_t length = 0;
        // With a known origin, each line starts with its time of day: the origin plus the frame's
        // ms.
        if (origin)
            length = static_cast<std::size_t>(
                std::snprintf(line, sizeof line, "%s,", clockText(*origin + Millis{s.ms}).c_str()));
        const auto& r = s.reading;
        // The time is whole seconds, a dot and three digits: ms 61005 gives "61.005". The status
        // bytes follow all six levels, as in kColumns.
        length += static_cast<std::size_t>(std::snprintf(
            line + length, sizeof line - length, "%u.%03u,%u,%u,%u,%u,%u,%u,%u,%u,%u\r\n", s.ms / 1000, s.ms % 1000,
            unsigned{r[0].signal}, unsigned{r[0].noise}, unsigned{r[1].signal}, unsigned{r[1].noise},
            unsigned{r[2].signal}, unsigned{r[2].noise}, unsigned{r[0].statusBits}, unsigned{r[1].statusBits},
            unsigned{r[2].statusBits}));
        text.append(line, length);
        // Writing in chunks keeps the text near kReadChunk bytes, however long the recording.
        if (text.size() >= kReadChunk) {
            if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size())
                return systemReason(errno);
            text.clear();
        }
    }
    // fflush makes a write error that was held in the stream's buffer show here, while it can
    // still be reported.
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0)
        return systemReason(errno);
    return std::nullopt;
}

std::variant<Recording, CsvRefusal> openTrendCsv(const std::string& path, std::size_t capacity)
{
    using Kind = CsvRefusal::Kind;
    // Opened without waiting, as a FIFO would have it.
    const Descriptor file{files::openForReading(path)};
    if (file.fd < 0)
        return CsvRefusal{Kind::CannotOpen, 0, systemReason(errno)};
    // No size means the path is not a regular file, and it is refused before any read.
    const std::optional<std::uint64_t> size = files::regularFileSize(file.fd);
    if (!size)
        return CsvRefusal{Kind::NotAFile, 0, {}};
    if (*size == 0)
        return CsvRefusal{Kind::Empty, 0, {}};
    if (*size > kLargestTrendCsv)
        return CsvRefusal{Kind::TooLarge, 0, {}};

    // What the file held when it was looked at; a writer's later lines wait for the next opening.
    auto left = static_cast<std::size_t>(*size);
    LineReader reader(capacity);
    std::string pending;
    std::vector<char> chunk(kReadChunk);
    // Reads no more than the size found above; a read of 0 bytes ends the loop early.
    while (left > 0) {
        const long long got = files::readSome(file.fd, chunk.data(), std::min(left, chunk.size()));
        if (got < 0)
            return CsvRefusal{Kind::CannotOpen, 0, systemReason(errno)};
        if (got == 0)
            break;
        left -= static_cast<std::size_t>(got);
        pending.append(chunk.data(), static_cast<std::size_t>(got));
        std::size_t start = 0;
        // Hands each complete line, without its LF, to the reader and stops at the first refusal.
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            if (std::optional<CsvRefusal> refusal = reader.line(std::string_view(pending).substr(start, end - start)))
                return *refusal;
        }
        // Only the tail after the last LF stays pending for the next chunk.
        pending.erase(0, start);
        // A tail longer than kLongestLine with no LF yet is refused at once: as a wrong heading
        // when no line has been read, or else as the next line, by its number.
        if (pending.size() > kLongestLine)
            return CsvRefusal{reader.number() == 0 ? Kind::WrongHeading : Kind::BadLine, reader.number() + 1, {}};
    }
    // An unfinished last line: kept when whole, left out when cut short.
    if (!pending.empty()) {
        // Only a bad heading or a time going back refuses the file here; any other refusal of this
        // last line counts it as cut short, and it is dropped.
        if (std::optional<CsvRefusal> refusal = reader.line(pending);
            refusal && (reader.number() == 1 || refusal->kind == Kind::TimeGoesBack))
            return *refusal;
    }
    // No line at all counts as a wrong heading, and the heading alone as a file with no frames.
    if (reader.number() <= 1)
        return CsvRefusal{reader.number() == 0 ? Kind::WrongHeading : Kind::NoFrames, reader.number(), {}};
    Recording recording = reader.take();
    // Lines that were all blank, or a last line that was dropped, leave the recording empty.
    if (recording.empty())
        return CsvRefusal{Kind::NoFrames, reader.number(), {}};
    return recording;
}

} // namespace orvix::trend
