#pragma once
// The calculator's text notation for polynomials and numbers: "x^2 - 3x + 2",
// "1/2 x^5 - 7/4 x^4", "83/12".
#include <charconv>
#include <cstring>
#include <gmpxx.h>
#include <string>
#include <string_view>
#include <vector>

// Reads a polynomial; coefficients lowest power first, trailing zeros removed.
// Blank text is the zero polynomial. Anything else that is not the notation
// raises qkBadInputException (qkDivideByZeroException for a zero denominator).
std::vector<mpq_class> readPoly(std::string_view text);
// Reads one rational number: an integer or a/b, with an optional sign.
mpq_class readNumber(std::string_view text);
// Reads one integer with an optional sign.
mpz_class readInteger(std::string_view text);

std::string writePoly(const std::vector<mpq_class> &coefficients);
std::string writeNumber(const mpq_class &value);

// Writes one term of a polynomial's text through sink.put(std::string_view).
// magnitude is the coefficient's absolute value as text ("3", "2/5"); isOne
// marks magnitude 1, isFraction a magnitude with a denominator; power is the
// text of the power (see powerText). Shared by every writer of polynomial text.
template <class Sink>
void emitTerm(Sink &sink, bool first, bool negative, std::string_view magnitude, bool isOne,
              bool isFraction, std::string_view power) {
    if (first)
        sink.put(!negative ? "" : power.empty() ? "-" : "- ");
    else
        sink.put(negative ? " - " : " + ");
    if (!isOne || power.empty()) sink.put(magnitude);
    if (power.empty()) return;
    // A fraction, or the positive coefficient of a leading term, stands apart from x.
    if (!isOne && (isFraction || (first && !negative))) sink.put(" ");
    sink.put(power);
}

// The text of x^power as a term writes it: "" for the constant, "x", "x^5".
inline std::string_view powerText(long power, char (&buffer)[24]) {
    if (power == 0) return {};
    if (power == 1) return "x";
    buffer[0] = 'x';
    buffer[1] = '^';
    const char *end = std::to_chars(buffer + 2, buffer + sizeof buffer, power).ptr;
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

struct StringSink {
    std::string &out;
    void put(std::string_view text) { out += text; }
};

// Writes into a buffer the caller has made large enough.
struct BufferSink {
    char *end;
    void put(std::string_view text) {
        std::memcpy(end, text.data(), text.size());
        end += text.size();
    }
};

inline void appendTerm(std::string &out, bool first, bool negative, std::string_view magnitude,
                       bool isOne, bool isFraction, long power) {
    StringSink sink{out};
    char buffer[24];
    emitTerm(sink, first, negative, magnitude, isOne, isFraction, powerText(power, buffer));
}
