#include "engine/detail/FieldSetup.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/Primality.h"
#include "engine/detail/Modulus.h"
#include <string>

std::uint64_t checkedPrime(std::int64_t p) {
    if (!qkIsItPrime(BigInteger(p), primeTrials)) throw qkBadInputException("p is not prime");
    return static_cast<std::uint64_t>(p);
}

std::uint64_t groupOrder(std::uint64_t p, std::int64_t m, std::uint64_t cap) {
    if (m < 1) throw qkNegativeOrZeroException("degree must be at least 1");
    unsigned __int128 q = 1;
    for (std::int64_t i = 0; i < m; ++i) {
        q *= p;
        if (q - 1 > cap)
            throw qkOverflowOrNegativeException(
                "the field of " + std::to_string(p) + "^" + std::to_string(m) +
                " elements is too large: p^m - 1 may be at most " + std::to_string(cap));
    }
    return static_cast<std::uint64_t>(q - 1);
}

FieldSetup fieldSetup(const BigPoly &f, std::int64_t p, std::uint64_t cap) {
    const std::uint64_t q = checkedPrime(p);
    if (!f.isPolyIntMonic()) throw qkBadInputException("not a monic integer polynomial");
    const std::uint64_t order = groupOrder(q, f.Deg(), cap);
    return {q, residuesOf(f.coefficients(), q), order};
}
