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
// marks magnitude 1, isFraction a magnitude with a denominator. Shared by every
// writer of polynomial text.
template <class Sink>
void emitTerm(Sink &sink, bool first, bool negative, std::string_view magnitude, bool isOne,
              bool isFraction, long power) {
    if (first)
        sink.put(!negative ? "" : power == 0 ? "-" : "- ");
    else
        sink.put(negative ? " - " : " + ");
    if (power == 0) {
        sink.put(magnitude);
        return;
    }
    char tail[32];
    char *t = tail;
    if (!isOne) {
        sink.put(magnitude);
        // A fraction, or the positive coefficient of a leading term, stands apart from x.
        if (isFraction || (first && !negative)) *t++ = ' ';
    }
    *t++ = 'x';
    if (power > 1) {
        *t++ = '^';
        t = std::to_chars(t, tail + sizeof tail, power).ptr;
    }
    sink.put(std::string_view(tail, static_cast<size_t>(t - tail)));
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
    emitTerm(sink, first, negative, magnitude, isOne, isFraction, power);
}
