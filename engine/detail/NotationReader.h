#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// The reader behind readTerms and readNumber: the notation's grammar, with what people
// type besides, its expansions under the size guards, and its faults with their places.
#include "engine/Limits.h"
#include "engine/Notation.h"
#include <string_view>
#include <vector>

// The terms of text, added up power by power; without allowX, a number's (no x).
std::vector<PolyTerm> readNotation(std::string_view text, long maxDegree, bool allowX,
                                   double maxDigits = limits::maxResultBytes);
