/*
 * Recognizes Windows serial port names, builds the path that opens them and sorts them by number.
 * comPortNumber is the only test, and both other functions use it.
 */
#include "com_port_name.h"

#include <algorithm>
#include <charconv>

namespace orvix::link {

namespace {

constexpr int kHighestComPort = 256;
constexpr std::string_view kDevicePrefix = "\\\\.\\";
constexpr int kHighestPlainName = 9;  // COM10 and up need the prefix

bool isLetter(char c, char letter)
{
    // Matches the uppercase letter given or its lowercase form: 'C' - 'A' + 'a' is 'c'.
    return c == letter || c == letter - 'A' + 'a';
}

} // namespace

std::optional<int> comPortNumber(std::string_view name)
{
    // A zero right after the letters rejects both COM0 and leading zeros such as COM01.
    if (name.size() < 4 || !isLetter(name[0], 'C') || !isLetter(name[1], 'O') || !isLetter(name[2], 'M') ||
        name[3] == '0')
        return std::nullopt;
    int number = 0;
    const std::string_view digits = name.substr(3);
    // A minus sign still parses, but the range check below rejects it. The end check rejects
    // trailing text such as COM3x.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || number < 1 || number > kHighestComPort)
        return std::nullopt;
    return number;
}

std::string comPortDevicePath(const std::string& name)
{
    const std::optional<int> number = comPortNumber(name);
    // COM9 comes back as it is; COM10 becomes \\.\COM10. An already prefixed name fails
    // comPortNumber and is returned unchanged.
    if (!number || *number <= kHighestPlainName)
        return name;
    return std::string(kDevicePrefix) + name;
}

std::vector<std::string> comPortsInOrder(const std::vector<std::string>& names)
{
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& name : names) {
        if (const std::optional<int> number = comPortNumber(name))
            numbered.emplace_back(*number, name);
    }
    // Pairs sort by number and then by name, so COM2 comes before COM10, and COM2 and com2 are
    // both kept.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> ordered;
    for (auto& [number, name] : numbered)
        ordered.push_back(std::move(name));
    return ordered;
}

} // namespace orvix::link
