#pragma once
// Primality of whole numbers, as the modular commands test p.
#include "engine/BigInteger.h"

// The rounds every caller asks qkIsItPrime for.
inline constexpr int primeTrials = 35;

// Primality of x. Deterministic below 2^64 and BPSW above; false below 2.
// numTrials is kept for the callers' sake: the test used is stronger than that
// many random rounds.
bool qkIsItPrime(const BigInteger &x, int numTrials);
