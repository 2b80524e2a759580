#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Find Roots' record of a root, and the connected components of the roots' discs: a
// component's width, and which roots it shows to be real. PARI work only.
#include <pari/pari.h>

// A root found and certified, as a t_VEC indexed by Field: its approximation z, its
// multiplicity, the radius of a disc about z that holds exactly this root, and whether
// the root is known to be real (gen_0 or gen_1).
enum Field { Z = 1, MULTIPLICITY, RADIUS, REAL };

inline GEN rootOf(GEN entry) {
    return gel(entry, Z);
}
inline GEN radiusOf(GEN entry) {
    return gel(entry, RADIUS);
}
inline bool isReal(GEN entry) {
    return !gequal0(gel(entry, REAL)); // gen_sort copies the entries: compare values
}

// The entries first..last of `all`, the roots of f, one squarefree part, their radii
// those of their own discs. Discs that meet form a component holding as many roots as
// discs, so each centre lies within the component's width (the sum of its diameters) of
// a root of its own: that width becomes its radius. A lone disc that meets the real
// axis, and whose mirror image meets no other disc, holds a real root (the root's
// conjugate is a root too); so do the two discs of a pair shown to hold two real roots.
void settleComponents(GEN f, GEN all, long first, long last, long bits);
