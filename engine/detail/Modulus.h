#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// The modulus check shared by every modular operation, and the way back from a residue.
#include "engine/BigInteger.h"
#include "engine/Failures.h"
#include <cstdint>
#include <gmpxx.h>
#include <vector>

// A modulus of any size; anything below 2 is refused.
inline const mpz_class &checkedModulus(const BigInteger &q) {
    if (q < 2) throw qkNegativeOrZeroException("modulus must be > 1");
    return q.value();
}

// Integer coefficients (lowest power first) as residues in [0, p).
inline std::vector<std::uint64_t> residuesOf(const std::vector<mpq_class> &integerCoefficients,
                                             std::uint64_t p) {
    std::vector<std::uint64_t> out;
    out.reserve(integerCoefficients.size());
    for (const auto &c : integerCoefficients)
        out.push_back(mpz_fdiv_ui(c.get_num_mpz_t(), p)); // fdiv: never negative
    return out;
}
