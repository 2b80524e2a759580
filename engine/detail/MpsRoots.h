#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Approximations to all roots of a polynomial from MPSolve, far ahead of PARI's root
// search at high degree and on clusters. MPSolve's types stay in the source file;
// the roots come back as PARI numbers, for Find Roots to certify.
#include <pari/pari.h>

// Approximations, to about `bits` bits, of the n roots of f (a t_POL with t_INT
// coefficients, degree n >= 1), as a t_VEC of t_COMPLEX; NULL if MPSolve failed.
GEN mpsolveRoots(GEN f, long bits);
