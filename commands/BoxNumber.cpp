#include "commands/BoxNumber.h"
#include "engine/Failures.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <regex>
#include <string>

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::int64_t readBoxNumber(std::string_view text) {
    const std::string_view s = trimmed(text);
    if (s.empty()) return 0;

    std::string_view digits = s;
    if (digits.front() == '+') digits.remove_prefix(1);
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    if (error == std::errc() && end == digits.data() + digits.size()) return whole;

    static const std::regex decimal(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    const std::string copy(s);
    if (!std::regex_match(copy, decimal)) throw qkBadEntryNumberException("not a number: " + copy);
    const double value = std::strtod(copy.c_str(), nullptr);
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    // 2^63 itself is out of range; -2^63 is the lowest value and in range.
    if (std::isnan(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        return lowest;
    return static_cast<std::int64_t>(std::trunc(value));
}
