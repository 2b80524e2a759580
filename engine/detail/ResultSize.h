#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Estimates of a result's text, checked before the work that makes it. They run before
// every operation: bit counts only, no arithmetic beyond one sum of magnitudes.
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/Notation.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gmpxx.h>
#include <string>

// Refuses a result text estimated above the cap.
inline void checkResultSize(double bytes) {
    if (bytes > limits::maxResultBytes)
        throw ResultTooLarge(ResultTooLarge::Measure::Mebibytes,
                             std::llround(bytes / limits::mebibyte),
                             std::llround(limits::maxResultBytes / limits::mebibyte));
}

// Refuses a result degree above cap.
inline void checkResultDegree(double degree, long cap) {
    if (degree > static_cast<double>(cap))
        throw ResultTooLarge(ResultTooLarge::Measure::Degree, std::llround(std::min(degree, 9e18)),
                             cap);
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

inline const mpq_class &coefficientOf(const mpq_class &c) {
    return c;
}
inline const mpq_class &coefficientOf(const PolyTerm &t) {
    return t.coefficient;
}

// Decimal digits of c's numerator and denominator, at most.
inline double numberDigits(const mpq_class &c) {
    return digitsOfBits(static_cast<double>(mpz_sizeinbase(c.get_num_mpz_t(), 2) +
                                            mpz_sizeinbase(c.get_den_mpz_t(), 2))) +
           1.0;
}

// The common denominator of coefficients (mpq_class or PolyTerm).
template <class Coefficients> mpz_class denominatorOf(const Coefficients &coefficients) {
    mpz_class d = 1;
    for (const auto &c : coefficients)
        if (coefficientOf(c).get_den() != 1)
            mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), coefficientOf(c).get_den_mpz_t());
    return d;
}

// Decimal digits of the largest numerator over `denominator`, their common one, plus
// those of that denominator: what a coefficient of the polynomial brings to a result's.
template <class Coefficients>
double largestDigits(const Coefficients &coefficients, const mpz_class &denominator) {
    std::size_t bits = 0;
    for (const auto &c : coefficients)
        bits = std::max(bits, mpz_sizeinbase(coefficientOf(c).get_num_mpz_t(), 2));
    return digitsOfBits(static_cast<double>(bits + mpz_sizeinbase(denominator.get_mpz_t(), 2))) +
           1.0;
}

// Decimal digits of each coefficient of the n-th power, at most: n times those of the norm
// (the sum of the coefficients' magnitudes over `denominator`, their common one) and of
// that denominator.
template <class Coefficients>
double powerDigits(const Coefficients &coefficients, const mpz_class &denominator, long n) {
    mpz_class norm = 0;
    for (const auto &c : coefficients)
        norm += abs(coefficientOf(c).get_num()) * (denominator / coefficientOf(c).get_den());
    const auto bits =
        mpz_sizeinbase(norm.get_mpz_t(), 2) + mpz_sizeinbase(denominator.get_mpz_t(), 2);
    return static_cast<double>(n) * digitsOfBits(static_cast<double>(bits)) + 1.0;
}
