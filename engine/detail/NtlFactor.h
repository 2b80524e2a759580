#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Factoring over GF(p) on NTL (Cantor-Zassenhaus), which beats PARI there: measured
// 2.5x on degree 3000 modulo 2^61 - 1, and over GF(2) (bit-packed, with gf2x) 10x on
// x^4095 - 1. A large square-free part is split on several threads (ParallelDdf.h).
// NTL's types stay in the source file.
#include <gmpxx.h>
#include <vector>

struct ResidueFactor {
    std::vector<mpz_class> residues; // lowest power first, each in [0, p)
    long multiplicity;
};

// The monic irreducible factors of a monic polynomial of positive degree, given by its
// residues modulo the prime p (lowest power first). p of any size: in a word, NTL's
// word-size field (GF(2) bit-packed); above, its multi-precision one.
std::vector<ResidueFactor> ntlFactor(const std::vector<mpz_class> &residues, const mpz_class &p);
