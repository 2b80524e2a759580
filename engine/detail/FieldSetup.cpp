/*
 * Validates the input of a finite-field table and reduces it to machine words; the cap on the
 * group order is what lets p fit one.
 */
#include "engine/detail/FieldSetup.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/Primality.h"
#include "engine/detail/Modulus.h"
#include <string>

void checkPrime(const BigInteger &p) {
    if (!qkIsItPrime(p, primeTrials)) throw qkBadInputException("p is not prime");
}

std::uint64_t groupOrder(const BigInteger &p, std::int64_t m, std::uint64_t cap) {
    if (m < 1) throw qkNegativeOrZeroException("degree must be at least 1");
    mpz_class q = 1;
    for (std::int64_t i = 0; i < m; ++i) {
        q *= p.value();
        // Tested after each product, so for p >= 2 a large m stops early: p = 2 with cap 100 ends
        // at q = 128.
        if (q - 1 > cap)
            throw qkOverflowOrNegativeException(
                "the field of " + p.Str() + "^" + std::to_string(m) +
                " elements is too large: p^m - 1 may be at most " + std::to_string(cap));
    }
    return mpz_get_ui(mpz_class(q - 1).get_mpz_t());
}

FieldSetup fieldSetup(const BigPoly &f, const BigInteger &p, std::uint64_t cap) {
    checkPrime(p);
    if (!f.isPolyIntMonic()) throw qkBadInputException("not a monic integer polynomial");
    // This also refuses a constant f, whose degree is below 1.
    const std::uint64_t order = groupOrder(p, f.Deg(), cap);
    const std::uint64_t q = mpz_get_ui(p.value().get_mpz_t()); // p <= order + 1: a word
    return {q, residuesOf(f.coefficients(), q), order};
}
