#include "commands/BoxNumber.h"
#include "engine/Failures.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Skips a run of digits from i; returns how many there were.
size_t skipDigits(std::string_view s, size_t &i) {
    const size_t start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i - start;
}

// Whether s is a decimal number: optional sign, digits with an optional
// fraction (or a fraction alone), optional exponent. One pass, no backtracking.
bool isDecimal(std::string_view s, bool &isWhole) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = skipDigits(s, i);
    isWhole = i == s.size();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += skipDigits(s, i);
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (skipDigits(s, i) == 0) return false;
    }
    return i == s.size();
}

} // namespace

std::string excerpt(std::string_view text) {
    constexpr size_t shown = 20;
    std::string out;
    for (char c : text.substr(0, shown))
        out += c >= 0x20 && c < 0x7f ? c : '?';
    if (text.size() > shown) out += "...";
    return out;
}

std::int64_t readBoxNumber(std::string_view text, const char *box) {
    const std::string_view s = trimmed(text);
    if (s.empty()) return 0;
    bool isWhole = false;
    if (!isDecimal(s, isWhole))
        throw qkBadEntryNumberException(std::string(box) + " is not a number: \"" + excerpt(s) +
                                        "\"");
    if (isWhole) {
        std::string_view digits = s;
        if (digits.front() == '+') digits.remove_prefix(1);
        std::int64_t whole = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), whole);
        if (error == std::errc() && end == digits.data() + digits.size()) return whole;
    }
    const double value = std::strtod(std::string(s).c_str(), nullptr);
    // 2^63 itself is out of range; -2^63 is the lowest value and in range.
    if (value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(value));
}
