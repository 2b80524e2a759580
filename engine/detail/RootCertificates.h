#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Find Roots' inclusion discs: from approximations of a squarefree polynomial's roots to
// [approximations, radii], the radius of a disc about each approximation such that the
// discs' union holds every root and each of its connected components as many roots as
// discs. PARI work only: each function runs inside one PARI error catch.
#include "engine/detail/Evaluator.h"
#include "engine/detail/Tuning.h"

// A word's precision: distances and radii need few correct bits, and are doubled to
// cover their rounding.
inline const long lowPrec = nbits2prec(tuning::rootRadiusBits);

// z with the parts PARI holds only as "zero to some accuracy" made exactly zero, so
// that a disc's centre is an exact point and f's value there means what it says.
GEN exactCentre(GEN z);

// Newton's steps for a root of g, whose derivative is `slope`, from t: at most `steps`,
// until one moves t by less than 2^-bits of its size. NULL where the slope vanishes.
GEN newtonSteps(GEN g, GEN slope, GEN t, long bits, int steps);

// The distance of a and b, at lowPrec; whether the discs about a and b meet.
GEN distance(GEN a, GEN b);
bool discsMeet(GEN a, GEN ra, GEN b, GEN rb);

// Calls visit(i, j) for each pair of the discs (centres, radii) whose stretches of the
// real axis (real part -+ radius) overlap: only those discs can meet, or meet each
// other's mirror image. A sweep in order of the stretches' left ends; visit keeps nothing
// it allocates on PARI's stack.
template <class Visit> void forOverlappingPairs(GEN centres, GEN radii, Visit visit) {
    const long m = lg(centres) - 1;
    GEN left = cgetg(m + 1, t_VEC), right = cgetg(m + 1, t_VEC);
    for (long i = 1; i <= m; ++i) {
        GEN radius = gtofp(gel(radii, i), lowPrec), re = gtofp(real_i(gel(centres, i)), lowPrec);
        gel(left, i) = gsub(re, radius);
        gel(right, i) = gadd(re, radius);
    }
    GEN order = indexsort(left);
    for (long p = 1; p <= m; ++p)
        for (long q = p + 1; q <= m && gcmp(gel(left, order[q]), gel(right, order[p])) <= 0; ++q) {
            pari_sp av = avma;
            visit(order[p], order[q]);
            set_avma(av);
        }
}

// The connected components of the discs [centres, radii]: for each disc, the index of
// the disc that stands for its component (those of discs that meet are the same).
GEN discComponents(GEN centres, GEN radii);

// The approximations r of f's roots, polished by a Newton step, with Weierstrass discs:
// for f of degree n with leading coefficient a, radius n |f(z)| / |a prod_{j != i} (z_i -
// z_j)| (Braess and Hadeler), doubled for the rounding; a step that would leap is not
// taken. Two approximations that coincide are first set apart. Any approximations give
// sound discs; good ones give narrow discs.
GEN weierstrassDiscs(const Evaluator &f, GEN r, long bits);

// The Weierstrass discs of f about the approximations r, where discs meet after steps on
// the roots of each cluster (component of discs that meet), the others held: the roots
// of f's Taylor polynomial about the cluster's centre (up to tuning::rootClusterDegree
// roots), then Aberth's steps until they fall below `bits` (or tuning::rootClusterSteps
// of them). A cluster's points, where some coincide or lie nearer another's root than
// their own (MPSolve leaves a point behind at times), come apart, each to a root of its
// own, wherever the bits can tell the roots apart.
GEN apartDiscs(const Evaluator &f, GEN r, long bits);

// Newton's steps from each of the approximations r of f's roots, good to about
// `fromBits` bits, each step to twice the bits of the one before, until they reach
// `bits` (the bits f loses to cancellation near the root added), or until a step would
// leap (out of a cluster: the point is kept). Where they do not converge, the
// certificate finds the disc too wide.
GEN refined(const Evaluator &f, GEN r, long fromBits, long bits);

// Approximations of f's roots, each good to about `fromBits` bits and lying in a disc of
// `isolated` ([roots, radii]) apart from the others, each with its Newton disc. f is
// real: a root whose disc lies above the real axis is refined, and its mirror image
// taken for the root below; those below are skipped. When the n discs so drawn are apart,
// each holds exactly one root. NULL when two meet, one is too wide, or the roots above
// and below do not pair up.
GEN newtonDiscs(const Evaluator &f, GEN isolated, long fromBits, long bits);

// The roots of f = a (x - c)^n + b in closed form, with Newton's discs: about an
// approximation y of a root of g = a y^n + b lies a root within n |g(y)| / |g'(y)|, so
// that discs too small to meet hold one root each (the roots lie 2 |y| sin(pi / n)
// apart). Widened by the rounding of the shift by c. NULL when f has no such form or the
// discs could meet.
GEN binomialDiscs(GEN f, long bits);

// For f = g(x^k), k >= 2, and g's roots with their discs (`found`): the k-th roots of
// g's roots, each with its Newton disc in f. A root y of g within r of its approximation
// w has its k-th roots within about r / (k |w|^(1 - 1/k)) of w's. NULL when the discs
// meet.
GEN powerDiscs(const Evaluator &f, GEN found, long k, long bits);
