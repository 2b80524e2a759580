#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// All roots of a polynomial from MPSolve, far ahead of PARI's root search at high
// degree and on clusters, with MPSolve's inclusion discs. MPSolve's types stay in the
// source file; it takes and gives GMP numbers only, and is run outside any PARI error
// catch (its objects have destructors, which a PARI error's jump would skip).
#include <gmpxx.h>
#include <optional>
#include <vector>

// What MPSolve is asked for: roots to the bits asked, or only discs that hold one root
// each, as far as its floating-point phase gets (far quicker on large sparse inputs and
// clusters; where floating point cannot tell roots apart, their discs meet).
enum class MpsGoal { Approximate, Isolate };

// mantissa 2^exponent, exactly.
struct Dyadic {
    mpz_class mantissa;
    long exponent = 0;
};

// A root's approximation, a part 0 where MPSolve gave 0, and the radius of a disc about
// it: radiusMantissa 2^radiusExponent, MPSolve's bound doubled against its rounding.
struct MpsRoot {
    Dyadic re, im;
    double radiusMantissa = 0;
    long radiusExponent = 0;
};

// The n roots of the polynomial with these integer coefficients (constant first, degree
// n >= 1) to about `bits` bits, each part's mantissa carrying bits + a guard of them, with
// MPSolve's radius of a disc about each root. The radii are MPSolve's word, a guide only:
// in a cluster it can leave a point behind with a radius far too small. nullopt if MPSolve
// failed or gave a radius of 0.
std::optional<std::vector<MpsRoot>> mpsolveRoots(const std::vector<mpz_class> &coefficients,
                                                 long bits, MpsGoal goal);
