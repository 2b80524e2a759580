#include "engine/detail/FieldSetup.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/Primality.h"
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
        if (q - 1 > cap) throw qkOverflowOrNegativeException("field too large");
    }
    return static_cast<std::uint64_t>(q - 1);
}

FieldSetup fieldSetup(const BigPoly &f, std::int64_t p, std::uint64_t cap) {
    FieldSetup s{checkedPrime(p), {}, 0};
    if (!f.isPolyIntMonic()) throw qkBadInputException("not a monic integer polynomial");
    s.order = groupOrder(s.p, f.Deg(), cap);
    const mpz_class modulus(static_cast<unsigned long>(s.p));
    for (const auto &c : f.coefficients()) {
        mpz_class r;
        mpz_fdiv_r(r.get_mpz_t(), c.get_num_mpz_t(), modulus.get_mpz_t());
        s.f.push_back(r.get_ui());
    }
    return s;
}
