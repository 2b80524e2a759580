#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// All roots of a polynomial from MPSolve, far ahead of PARI's root search at high
// degree and on clusters, with MPSolve's inclusion discs. MPSolve's types stay in the
// source file; the roots come back as PARI numbers.
#include <pari/pari.h>

// What MPSolve is asked for: roots to the bits asked, or only discs that hold one root
// each, as far as its floating-point phase gets (far quicker on large sparse inputs and
// clusters; where floating point cannot tell roots apart, their discs meet).
enum class MpsGoal { Approximate, Isolate };

// The n roots of f (a t_POL with t_INT coefficients, degree n >= 1) to about `bits`
// bits, as [roots, radii]: a t_VEC of t_COMPLEX and a t_VEC of t_REAL, the radius of a
// disc about each root such that the discs' union holds every root of f and each of its
// connected components as many roots as discs. NULL if MPSolve failed.
GEN mpsolveRoots(GEN f, long bits, MpsGoal goal);
