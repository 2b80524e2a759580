#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// What Find Roots reads from a polynomial's shape before any search: roots in closed
// form, and whether its coefficients cancel where its roots lie.
#include "engine/detail/Evaluator.h"
#include <pari/pari.h>

// For f = a (x - c)^n + b (degree n >= 2, rational c, b != 0) its n roots c + y, y
// running over the n-th roots of -b/a, at `bits` bits, with [c, a y^n + b] as the
// binomial; NULL for any other f. The roots come as [roots, binomial].
GEN shiftedBinomialRoots(GEN f, long bits);

// The n n-th roots of w (nonzero: rational, real or complex) at precision prec, the real
// ones exactly real.
GEN nthRoots(GEN w, long n, long prec);

// k >= 2 with f a polynomial in x^k (the gcd of its exponents), or 1.
long exponentStep(GEN f);

// Whether the evaluator's f, evaluated near the real axis at the moduli its Newton polygon gives
// its roots, loses more than tuning::rootCancellationBits bits to cancellation. Such a polynomial
// (the orthogonal families, Wilkinson's, clusters) needs many more bits than a double holds near
// its roots: MPSolve's floating-point phase cannot start there, while PARI's searches work at the
// precision they need from the outset.
bool cancelsNearRoots(const Evaluator &evaluator);

// Whether Descartes' rule of signs and Newton's inequalities leave room for all of f's
// roots to be real: the sign changes of f's coefficients bound its positive roots, those
// of f(-x) its negative ones, and a real-rooted f's coefficients are log-concave once
// divided by the binomial coefficients (Mandelbrot's polynomials, with all roots but a few
// complex, pass the first test and fail the second at once). f has no root at 0. False
// says for certain that some root is not real.
bool mayBeRealRooted(GEN f);
