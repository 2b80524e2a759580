#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Tuning numbers of the engine, each named once. Changing one changes speed or
// memory, never a result.
#include <cstddef>

namespace tuning {
// A composite p's factor for its reason is looked for by trial division up to this bound,
// then, for p of at most ecmBits bits, with ecmCurves elliptic curves of stage-one bound
// ecmB1: 2^101 - 1 gives 7432339208719 in 0.3 s, a failure on 128 bits costs about 1 s.
inline constexpr unsigned long trialDivisionBound = 1UL << 16;
inline constexpr unsigned long ecmBits = 256;
inline constexpr long ecmCurves = 16;
inline constexpr unsigned long ecmB1 = 2000;

// A field with p * m at most this many (p the prime, m the degree) is small: its
// walk keeps a table of every lead * f_i, and its writer every term's text.
inline constexpr std::size_t smallFieldTerms = 4096;

// PARI's stack: what it starts with, and the most it may grow to on demand.
inline constexpr std::size_t pariStackStart = std::size_t{8} << 20;
inline constexpr std::size_t pariStackMax = std::size_t{4} << 30;
// Find Roots splits its work at each root (Newton's steps and discs, the values shown,
// MPSolve's steps) across threads only where each thread gets at least this many terms of
// the polynomial to evaluate: below it, starting the threads costs more than they save.
// Measured on random polynomials, 15 threads against one: degree 64 level (one thread
// here), 96 14.0 ms against 14.4, 128 14.7 against 21.2, 200 22.8 against 46.7; at four
// times this, degree 200 took 44.4 ms.
inline constexpr long threadMinTerms = 1L << 12;
// MPSolve's pool shares out its isolation of the roots from this degree on: below it, its
// threads wait on one another more than they work (x^100 + (100x + 1)^31: 0.15 s on 15
// threads, 0.08 s on one; random degree 500 0.05 s against 0.06, degree 1000 0.16 s
// against 0.28, degree 2000 0.42 s against 0.77).
inline constexpr long mpsolvePoolDegree = 500;
// What PARI's start-up takes besides its stack (its tables and buffers), with room to
// spare: asked for first, as PARI cannot report a failure before it has started.
inline constexpr std::size_t pariStartTables = std::size_t{8} << 20;

// Find Roots: bits carried beyond the working precision by the Newton step and the
// residuals, and the most bits the root search may double up to.
inline constexpr long rootGuardBits = 64;
inline constexpr long rootMaxBits = 1L << 17;
// Bits of the distances and radii Find Roots compares (doubled to cover their rounding),
// and of the rational points about a real pair's middle.
inline constexpr long rootRadiusBits = 64;
// Bits a root's radius lies below each part shown, beyond the shown digits.
inline constexpr long rootShownGuardBits = 8;
// A real part this many bits short of the working precision below the root's size is
// noise, shown as 0.
inline constexpr long rootNoiseBits = 32;
// The real-pair proof seeks f''s root between the pair up to this many times the working
// bits, with at most this many Newton steps at each precision.
inline constexpr long realPairBitsFactor = 32;
inline constexpr int realPairNewtonSteps = 100;
// Bits above 2^-precision of f''s root, at that precision, taken as its error.
inline constexpr long realPairErrorBits = 16;
// Bits added to what a pass that fell short estimates the next one needs.
inline constexpr long rootShortfallMarginBits = 32;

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
// Bits those samples are evaluated with.
inline constexpr long rootCancellationSampleBits = 128;
// Bits PARI's root searches work to before Newton's steps refine their roots.
inline constexpr long rootSearchBits = 128;
// Bits MPSolve's roots come to when it only has to isolate them (its floating-point
// phase), before Newton's steps refine them.
inline constexpr long rootIsolationBits = 64;
// Newton's steps at the full bits allowed to such a root before its disc is drawn.
inline constexpr int rootSettlingSteps = 8;
// Aberth's steps allowed to a cluster's approximations at one precision: converging, they
// triple their correct bits each step; past this the cluster is tighter than the bits.
inline constexpr int rootClusterSteps = 32;
// The most roots a cluster may have for its roots to be drawn from f's Taylor polynomial
// about its centre before Aberth's steps.
inline constexpr long rootClusterDegree = 64;
// A polynomial is evaluated term by term from powers of the point, rather than by
// Horner's rule, when its terms times log2 of its degree, times this, are at most its
// degree plus one.
inline constexpr long sparseEvaluationRatio = 4;
// The Field Inspector divides each cyclotomic factor of p^k - 1 by the primes below this
// before it asks whether the rest is prime or small enough to split.
inline constexpr unsigned long orderTrialDivisionBound = 1UL << 20;
// From this j on, Phi_j(p) is divided only by the numbers 1 mod j below that bound that
// are prime (fewer than the primes below it), rather than by every prime.
inline constexpr long orderSteppedTrialFrom = 16;

// Find Roots' precisions. It starts at rootWorkingDigits decimal digits and shows
// rootShownDigits significant digits of each part (this one fixes the text), and a
// radius to rootRadiusDigits digits, rootRadiusMargin above the radius so that the
// rounding stays above it.
inline constexpr int rootWorkingDigits = 128;
inline constexpr int rootShownDigits = 16;
inline constexpr int rootRadiusDigits = 3;
inline constexpr double rootRadiusMargin = 1.01;
// Bits beyond the working precision with which x is evaluated at each root shown: its
// zeros extended so that the value shows the root's own error, not rounding.
inline constexpr long rootValueGuardBits = 2 * rootGuardBits;
// Bits an MPSolve root's mantissa carries beyond those asked, before PARI rounds it.
inline constexpr long mpsolveMantissaGuardBits = 64;
// Factoring over GF(p), p odd: a square-free part of at least this degree is split on
// several threads, below it on one (NTL's steps): p in a word from degree 500 (39 ms on
// 15 threads against 48 ms), p past a word from 300 (2^127 - 1: 79 ms against 93 ms).
inline constexpr long threadedFactorDegreeWord = 500;
inline constexpr long threadedFactorDegreeBig = 300;
// Over GF(2) from degree 2000 (3000: 26 ms against 49 ms; 2000: even). There x^2 is one
// squaring, so the distinct-degree step takes this many times the usual sqrt(n / 2) baby
// steps as powers, and fewer giant steps by composition.
inline constexpr long threadedFactorDegreeGf2 = 2000;
inline constexpr long cheapPowerBabySteps = 4;
} // namespace tuning
