#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Checks shared by the finite-field tables: a prime p, a monic integer f of
// degree m >= 1, and the group order p^m - 1 within a cap. Private to the engine.
#include "engine/BigPoly.h"
#include "engine/detail/ResultSize.h"
#include <cstdint>
#include <vector>

struct FieldSetup {
    std::uint64_t p;
    std::vector<std::uint64_t> f; // residues 0 <= c < p, lowest first
    std::uint64_t order;          // p^m - 1
};

// A failure unless p is prime.
void checkPrime(const BigInteger &p);
// p^m - 1, or a failure when it exceeds cap; p of any size.
std::uint64_t groupOrder(const BigInteger &p, std::int64_t m, std::uint64_t cap);
FieldSetup fieldSetup(const BigPoly &f, const BigInteger &p, std::uint64_t cap);
