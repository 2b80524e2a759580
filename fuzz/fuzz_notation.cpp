// The polynomial reader and writer: any bytes read or fail cleanly, and what
// reads writes back to text that reads to the same polynomial and writes the same.
#include "engine/BigPoly.h"
#include "engine/Failures.h"
#include "engine/Notation.h"
#include <cstdlib>

// Degrees up to the notation's own limit only cost time to hold densely, and expansions up
// to the reader's budget time to make their tens of megabytes of digits, which the unit
// tests cover; below these every input stays far inside the 1 s budget.
constexpr long fuzzedDegreeLimit = 1 << 16;
constexpr double fuzzedDigits = 1 << 17;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const BigPoly p(readTerms(text, fuzzedDegreeLimit, fuzzedDigits));
        const std::string written = p.Str();
        const BigPoly again(written);
        if (!(again == p) || again.Str() != written) std::abort();
    } catch (const qkFailure &) {
    }
    return 0;
}
