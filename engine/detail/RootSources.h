#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Where Find Roots takes a squarefree polynomial's roots from: closed forms, MPSolve or
// PARI's searches, with their inclusion discs.
#include <pari/pari.h>

// Approximations of a polynomial's roots from an earlier pass of the search, good to
// about `bits` bits where their discs stood alone; none on the first pass.
struct Earlier {
    GEN roots = nullptr;
    long bits = 0;
};

// The roots of a squarefree f (a t_POL with t_INT coefficients, f(0) != 0) as
// [approximations, radii], each radius that of a disc about its approximation; the
// discs' union holds every root, and each connected component of it as many roots as
// discs. NULL when the discs cannot be had at this precision. `retry` on every pass
// after the first. Called outside any PARI error catch: it runs its PARI steps through
// pari::run, leaving their results on PARI's stack for the caller's StackMark, and
// MPSolve between them.
GEN includedRoots(GEN f, long bits, bool retry, Earlier earlier);
