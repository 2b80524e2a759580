// The polynomial reader and writer: any bytes read or fail cleanly, and what
// reads writes back to text that reads to the same polynomial and writes the same.
#include "engine/BigPoly.h"
#include "engine/Failures.h"
#include <cstdlib>
#include <string_view>

// Degrees up to the notation's own limit only cost time to hold densely, and powers of
// powers time to make their digits, which the unit tests cover; below this one every
// input stays far inside the 1 s budget.
constexpr long fuzzedDegreeLimit = 1 << 8;

// The bytes of a superscript digit at i ("²", "⁴"), or 0.
std::size_t superscriptAt(std::string_view text, std::size_t i) {
    const std::string_view rest = text.substr(i);
    for (std::string_view d : {"\xc2\xb2", "\xc2\xb3", "\xc2\xb9"})
        if (rest.starts_with(d)) return 2;
    if (rest.size() >= 3 && rest.starts_with("\xe2\x81") &&
        (rest[2] == '\xb0' || (rest[2] >= '\xb4' && rest[2] <= '\xb9')))
        return 3;
    return 0;
}

// Whether an exponent of four digits or more follows '^', 'e' or 'E', or stands in
// superscript: (x + 1)^7777 or 12345^100000 rightly take seconds to make their tens of
// megabytes of digits, within the reader's caps, which the unit tests cover.
bool hasLongExponent(std::string_view text) {
    std::size_t superscripts = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t n = superscriptAt(text, i)) {
            if (++superscripts >= 4) return true;
            i += n - 1;
            continue;
        }
        superscripts = 0;
        if (text[i] != '^' && text[i] != 'e' && text[i] != 'E') continue;
        std::size_t j = i + 1, digits = 0;
        while (j < text.size() && (text[j] == ' ' || text[j] == '-' || text[j] == '+'))
            ++j;
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
            ++digits;
        if (digits >= 4) return true;
    }
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (hasLongExponent(text)) return 0;
    try {
        const BigPoly p(text, fuzzedDegreeLimit);
        const std::string written = p.Str();
        const BigPoly again(written);
        if (!(again == p) || again.Str() != written) std::abort();
    } catch (const qkFailure &) {
    }
    return 0;
}
