#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Writes one term of a polynomial's text. Shared by every writer of polynomial
// text, so the notation's spacing rules live in one place.
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

struct TermText {
    bool leading;               // the polynomial's first written term
    bool negative;              // the coefficient's sign
    std::string_view magnitude; // the coefficient's absolute value: "3", "2/5"
    bool isFraction;            // the magnitude has a denominator
    std::string_view power;     // "" for the constant, "x", "x^5" (see powerText)
};

// Writes the term through sink.put(std::string_view).
template <class Sink> void emitTerm(Sink &sink, const TermText &t) {
    const bool isOne = t.magnitude == "1";
    if (t.leading)
        sink.put(!t.negative ? "" : t.power.empty() ? "-" : "- ");
    else
        sink.put(t.negative ? " - " : " + ");
    if (!isOne || t.power.empty()) sink.put(t.magnitude);
    if (t.power.empty()) return;
    // A fraction, or the positive coefficient of a leading term, stands apart from x.
    if (!isOne && (t.isFraction || (t.leading && !t.negative))) sink.put(" ");
    sink.put(t.power);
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
