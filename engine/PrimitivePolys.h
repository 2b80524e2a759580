#pragma once
// The primitive polynomials of degree m over GF(p).
#include "engine/BigInteger.h"
#include <cstdint>
#include <string>

// Every primitive polynomial of degree m over GF(p), one a line, in the order
// factors are listed. p^m - 1 is capped by limits::maxPrimPolysOrder.
std::string qkFindPrimitivePolys(std::int64_t m, const BigInteger &p);
