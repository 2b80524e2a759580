#pragma once
// Reading back the decimals the engine writes (Find Roots' parts, "-3.5e-401"); the
// writer, formatDecimal, sits beside the reader in engine/detail/RealFormat.cpp.
#include <optional>
#include <string_view>

// A mantissa and a power of ten, so that a value's size is known far past a double's range.
struct Decimal {
    double mantissa = 0; // 0 or 1 <= |mantissa| < 10
    long exponent = 0;
    // log10 |value|; -inf for zero.
    double log10Magnitude() const;
    // The value as a double, infinite or zero past a double's range.
    double value() const;
};

// The decimal of a text such as formatDecimal writes: an optional minus, digits with at
// most one point, and an optional exponent "e-401"; nullopt for any other text.
std::optional<Decimal> readDecimal(std::string_view text);
