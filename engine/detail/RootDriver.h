#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Find Roots' precision driver: passes at rising precision until every root's disc fixes
// the digits shown, then the roots in their order, as text parts.
#include "engine/BigPoly.h"
#include "engine/FoundRoot.h"
#include <vector>

// The distinct roots of x (degree >= 1), certified, real part descending, then imaginary
// part descending, each with x's value there. With doRoundToZero a part that is zero
// within the root's accuracy is shown as 0. Throws qkPrecisionNotMetException where the
// roots cannot be told apart within the bits allowed.
std::vector<FoundRoot> certifiedRootsOf(const BigPoly &x, bool doRoundToZero);
