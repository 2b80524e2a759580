#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Cantor-Zassenhaus on several threads for one square-free polynomial, on NTL's
// primitives: the distinct-degree step shares out its modular compositions, interval
// products and gcds, and the equal-degree splits run side by side.
#include <NTL/GF2X.h>
#include <NTL/ZZ_pX.h>
#include <NTL/lzz_pX.h>

// The monic irreducible factors of a monic square-free f of positive degree, in no set
// order, over the field the calling thread has installed, with at most `threads` threads.
void splitSquareFree(NTL::vec_zz_pX &factors, const NTL::zz_pX &f, unsigned threads);
void splitSquareFree(NTL::vec_ZZ_pX &factors, const NTL::ZZ_pX &f, unsigned threads);
void splitSquareFree(NTL::vec_GF2X &factors, const NTL::GF2X &f, unsigned threads);
