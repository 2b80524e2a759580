#pragma once
// Primality of whole numbers, as the modular commands test p.
#include "engine/BigInteger.h"
#include <optional>

// The rounds every caller asks qkIsItPrime for.
inline constexpr int primeTrials = 35;

// Primality of x. Deterministic below 2^64 and BPSW above; false below 2.
// numTrials is kept for the callers' sake: the test used is stronger than that
// many random rounds.
bool qkIsItPrime(const BigInteger &x, int numTrials);

// A factor f of the composite n, 1 < f < n, if one turns up cheaply (in about a second at
// most): small primes, a perfect power's root, a few elliptic curves for n of moderate size.
std::optional<BigInteger> qkCheapFactor(const BigInteger &n);
