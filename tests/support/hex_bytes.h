#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>
#include <vector>

namespace orvix::testing {

// "FF FF FE 00" as bytes; the spaces are only for the reader.
inline std::vector<std::uint8_t> hexBytes(const QByteArray& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return {bytes.begin(), bytes.end()};
}

// Bytes written back as "FF FF FE 00", so that a failing comparison shows them.
inline QByteArray toHex(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
        .toHex(' ')
        .toUpper();
}

} // namespace orvix::testing
