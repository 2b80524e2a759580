#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Cantor-Zassenhaus on several threads for one square-free polynomial: the distinct-degree
// step (baby and giant steps by modular composition, the interval products and their
// gcds) and the equal-degree splits share the work out; NTL's primitives do the arithmetic.
// Each worker installs the caller's modulus, as NTL's contexts are thread-local.
#include <NTL/ZZ_pX.h>
#include <NTL/lzz_pX.h>

// The monic irreducible factors of a monic square-free f of positive degree, in no set
// order, over the field the calling thread has installed, with at most `threads` threads.
void splitSquareFree(NTL::vec_zz_pX &factors, const NTL::zz_pX &f, unsigned threads);
void splitSquareFree(NTL::vec_ZZ_pX &factors, const NTL::ZZ_pX &f, unsigned threads);
