#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Tuning numbers of the engine, each named once. Changing one changes speed or
// memory, never a result.
#include <cstddef>

namespace tuning {
// A field with p * m at most this many (p the prime, m the degree) is small: its
// walk keeps a table of every lead * f_i, and its writer every term's text.
inline constexpr std::size_t smallFieldTerms = 4096;

// PARI's stack: what it starts with, and the most it may grow to on demand.
inline constexpr std::size_t pariStackStart = std::size_t{8} << 20;
inline constexpr std::size_t pariStackMax = std::size_t{4} << 30;

// Find Roots: bits carried beyond the working precision by the Newton step and the
// residuals, and the most bits the root search may double up to.
inline constexpr long rootGuardBits = 64;
inline constexpr long rootMaxBits = 1L << 17;

// The size estimate of a division over Q bounds the divisor's roots: up to this degree
// with PARI's sharp bound (milliseconds; 3 s at degree 10000), past it with Cauchy's.
inline constexpr long sharpRootBoundDegree = 64;
// The notation reader multiplies parenthesised sums term by term up to this many pairs
// of terms; past it, densely through PARI.
inline constexpr std::size_t sparseProductPairs = std::size_t{1} << 10;
// Find Roots asks PARI before MPSolve where the coefficients cancel by more than this
// many bits near the roots; it looks at the moduli of this many roots spread over the
// Newton polygon, at this angle (radians) off the real axis.
inline constexpr long rootCancellationBits = 32;
inline constexpr long rootCancellationSamples = 8;
inline constexpr double rootCancellationAngle = 0.25;
// Bits PARI's root searches work to before Newton's steps refine their roots.
inline constexpr long rootSearchBits = 128;
// Bits MPSolve's roots come to when it only has to isolate them (its floating-point
// phase), before Newton's steps refine them.
inline constexpr long rootIsolationBits = 64;
// Newton's steps at the full bits allowed to such a root before its disc is drawn.
inline constexpr int rootSettlingSteps = 8;
// A polynomial is evaluated term by term from powers of the point, rather than by
// Horner's rule, when its terms times log2 of its degree, times this, are at most its
// degree plus one.
inline constexpr long sparseEvaluationRatio = 4;
// The Field Inspector divides each cyclotomic factor of p^k - 1 by the primes below this
// before it asks whether the rest is prime or small enough to split.
inline constexpr unsigned long orderTrialDivisionBound = 1UL << 20;
} // namespace tuning
