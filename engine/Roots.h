#pragma once
#include "engine/BigPoly.h"
#include <string>

// Working precision (decimal digits) and shown significant digits for
// qkFindNullex2. Engine-wide settings; they stay until changed.
void qkSetPrecision(int digits);
void qkSetOutputPrecision(int digits);

// All complex roots of x, once per multiplicity, real part descending, then
// imaginary part descending, followed by the value of x at each root:
// "roots:", "(re,im)" lines, "Polynomial(root):", "(re,im)" lines; each
// (re,im) line is followed by a blank line. With doRoundToZero a part that is
// zero within the root's accuracy prints as 0.
std::string qkFindNullex2(const BigPoly &x, bool doRoundToZero);
