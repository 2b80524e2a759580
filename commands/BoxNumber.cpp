#include "commands/BoxNumber.h"
#include "commands/Reasons.h"
#include "engine/Limits.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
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

using Wide = __int128;

// A value of a whole-number expression, or a note that it left the range we follow.
struct Value {
    Wide v = 0;
    bool outside = false;
};

Value add(Value a, Value b, bool subtract) {
    Value out{0, a.outside || b.outside};
    if (subtract ? __builtin_sub_overflow(a.v, b.v, &out.v)
                 : __builtin_add_overflow(a.v, b.v, &out.v))
        out.outside = true;
    return out;
}

Value multiply(Value a, Value b) {
    Value out{0, a.outside || b.outside};
    if (__builtin_mul_overflow(a.v, b.v, &out.v)) out.outside = true;
    return out;
}

Value power(Value base, Value e) {
    Value out{1, base.outside || e.outside};
    if (base.v == 0 || base.v == 1) return {e.v == 0 ? 1 : base.v, out.outside};
    if (base.v == -1) return {e.v % 2 ? -1 : 1, out.outside};
    if (e.outside || e.v > 127) return {0, true}; // |base| >= 2
    for (Wide i = 0; i < e.v && !out.outside; ++i)
        out = multiply(out, base);
    return out;
}

// A whole-number expression: + - * ^ and parentheses, a sign at its start or after '(',
// the Unicode minus and the en dash, '·' and '×'. Offsets are the box text's.
class Expression {
  public:
    Expression(std::string_view text, std::size_t from, std::size_t to)
        : s_(text), pos_(from), end_(to) {}

    Value read() {
        Value v = sum();
        if (pos_ < end_) {
            if (s_[pos_] == ')') fail(pos_, pos_ + 1, "')' has no matching '('");
            following();
        }
        return v;
    }

    struct Fault {
        std::size_t begin, end;
        std::string clause;
    };

  private:
    [[noreturn]] void fail(std::size_t begin, std::size_t end, std::string clause) const {
        throw Fault{begin, end, std::move(clause)};
    }

    void skipBlanks() {
        while (pos_ < end_ && isBlank(s_[pos_]))
            ++pos_;
    }
    bool ahead(std::string_view t) const { return s_.substr(pos_, end_ - pos_).starts_with(t); }
    // The length of the sign or operator at pos_ that is one of these, or 0.
    std::size_t minus() const {
        if (ahead("-")) return 1;
        return ahead("\u2212") || ahead("\u2013") ? 3 : 0;
    }
    std::size_t times() const {
        if (ahead("*")) return 1;
        return ahead("\u00b7") || ahead("\u00d7") ? 2 : 0;
    }

    std::string symbolAt() const {
        std::size_t n = 1;
        while (pos_ + n < end_ && (static_cast<unsigned char>(s_[pos_ + n]) & 0xc0) == 0x80)
            ++n;
        const unsigned char c = static_cast<unsigned char>(s_[pos_]);
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && n == 1)) return "a control character";
        return "'" + std::string(s_.substr(pos_, n)) + "'";
    }

    // What stands at pos_ where an operator or the end belongs.
    [[noreturn]] void following() const {
        const char c = s_[pos_];
        if (c == '.' || c == 'e' || c == 'E')
            fail(pos_, pos_ + 1, "an expression takes whole numbers only");
        if (c == ',')
            fail(pos_, pos_ + 1, "a comma cannot stand in a number; write 1500, not 1,500");
        if (c == '*' && pos_ + 1 < end_ && s_[pos_ + 1] == '*')
            fail(pos_, pos_ + 2, "write powers with ^, as 2^61, not 2**61");
        fail(pos_, pos_ + 1, "an operator (+ - * ^) is missing before " + symbolAt());
    }

    // An operand was expected at pos_.
    [[noreturn]] void operandMissing() const {
        if (pos_ >= end_) fail(pos_, pos_, "a number is missing at the end");
        const char c = s_[pos_];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            std::size_t end = pos_;
            while (end < end_ &&
                   ((s_[end] >= 'a' && s_[end] <= 'z') || (s_[end] >= 'A' && s_[end] <= 'Z')))
                ++end;
            fail(pos_, end,
                 "'" + std::string(s_.substr(pos_, end - pos_)) +
                     "' cannot be read; a whole number is expected, such as 7 or 2^61 - 1");
        }
        fail(pos_, pos_ + 1, "a number is expected, not " + symbolAt());
    }

    // Takes a '+' or a minus sign at pos_, if there is one: nullopt for none, else
    // whether it was a minus.
    std::optional<bool> sign() {
        skipBlanks();
        if (const std::size_t n = minus()) {
            pos_ += n;
            return true;
        }
        if (!ahead("+")) return std::nullopt;
        ++pos_;
        return false;
    }

    Value sum() {
        const bool negative = sign().value_or(false);
        Value v = product();
        if (negative) v = add({}, v, true);
        while (const auto subtract = sign())
            v = add(v, product(), *subtract);
        return v;
    }

    Value product() {
        Value v = raised();
        for (;;) {
            skipBlanks();
            const std::size_t n = times();
            if (n == 0 || (n == 1 && pos_ + 1 < end_ && s_[pos_ + 1] == '*')) return v;
            pos_ += n;
            v = multiply(v, raised());
        }
    }

    // A power chain, right to left: 2^3^2 is 2^9.
    Value raised() {
        const Value base = operand();
        skipBlanks();
        if (!ahead("^")) return base;
        const std::size_t caret = pos_++;
        skipBlanks();
        if (minus()) fail(pos_, pos_ + minus(), "a power must be a whole number 0 or more");
        const std::size_t start = pos_;
        deeper(caret);
        const Value e = raised();
        --depth_;
        if (e.v < 0 && !e.outside) fail(start, pos_, "a power must be a whole number 0 or more");
        return power(base, e);
    }

    // One more level of nesting, within the cap.
    void deeper(std::size_t at) {
        if (++depth_ > limits::maxReadNesting)
            fail(at, at + 1,
                 "the expression nests deeper than " + std::to_string(limits::maxReadNesting));
    }

    Value operand() {
        skipBlanks();
        if (pos_ < end_ && s_[pos_] == '(') {
            const std::size_t open = pos_++;
            deeper(open);
            Value v = sum();
            skipBlanks();
            if (pos_ >= end_) fail(open, open + 1, "this '(' is never closed");
            if (s_[pos_] != ')') following();
            ++pos_;
            --depth_;
            return v;
        }
        if (pos_ >= end_ || !isDigit(s_[pos_])) operandMissing();
        Value v;
        for (; pos_ < end_ && isDigit(s_[pos_]); ++pos_)
            v = add(multiply(v, {10, false}), {s_[pos_] - '0', false}, false);
        return v;
    }

    std::string_view s_;
    std::size_t pos_, end_;
    long depth_ = 0;
};

std::int64_t lowest() {
    return std::numeric_limits<std::int64_t>::min();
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
    if (isDecimal(s, isWhole)) {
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
        if (value >= 9223372036854775808.0 || value < -9223372036854775808.0) return lowest();
        return static_cast<std::int64_t>(std::trunc(value));
    }
    const std::size_t from = static_cast<std::size_t>(s.data() - text.data());
    try {
        const Value v = Expression(text, from, from + s.size()).read();
        if (v.outside || v.v > std::numeric_limits<std::int64_t>::max() || v.v < lowest())
            return lowest();
        return static_cast<std::int64_t>(v.v);
    } catch (const Expression::Fault &f) {
        throw BoxFault(std::string(box) + " is not a number: \"" + excerpt(s) + "\"",
                       reasonAt(box[0], text, f.begin, f.clause), {box[0], f.begin, f.end});
    }
}
