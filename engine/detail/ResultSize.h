#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Estimates of a result's text, checked before the work that makes it.
#include "engine/Failures.h"
#include "engine/Limits.h"
#include <cmath>
#include <cstdint>
#include <string>

// Refuses a result text estimated above the cap.
inline void checkResultSize(double bytes) {
    constexpr double mebibyte = 1024.0 * 1024.0;
    if (bytes > limits::maxResultBytes)
        throw qkOverflowOrNegativeException(
            "result too large: about " + std::to_string(std::llround(bytes / mebibyte)) +
            " MiB of text, at most " +
            std::to_string(std::llround(limits::maxResultBytes / mebibyte)) + " MiB");
}

// The number of decimal digits of v.
inline int digitCount(std::uint64_t v) {
    int n = 1;
    for (; v >= 10; v /= 10)
        ++n;
    return n;
}

// Decimal digits in a number of that many bits (log10 2 to the digit), for estimates.
inline double digitsOfBits(double bits) {
    return bits * 0.30103;
}
