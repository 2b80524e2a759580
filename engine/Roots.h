#pragma once
// All complex roots of a rational polynomial, certified to the digits shown: 16
// significant digits, found at a working precision of 128 decimal digits, raised where
// roots lie close together.
#include "engine/BigPoly.h"
#include "engine/FoundRoot.h"
#include "engine/RootsText.h"
#include <string>
#include <vector>

// All complex roots of x, once per multiplicity, real part descending, then
// imaginary part descending, followed by the value of x at each root:
// "roots:", "(re,im)" lines, "Polynomial(root):", "(re,im)" lines; each
// (re,im) line is followed by a blank line. With doRoundToZero a part that is
// zero within the root's accuracy prints as 0. The engine's named face: its
// callers always pass doRoundToZero true.
std::string qkFindNullex2(const BigPoly &x, bool doRoundToZero);

// qkFindNullex2's roots as data, each distinct root once, in its order; rootsText
// (engine/RootsText.h) writes their text.
std::vector<FoundRoot> qkFindRoots(const BigPoly &x, bool doRoundToZero);
