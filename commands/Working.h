#pragma once
// The working of a division and of Euclid's algorithm as a teacher writes it on the board:
// the text that goes into Notes, and the same as LaTeX that compiles in a minimal document.
#include "engine/Euclid.h"
#include <cstdint>
#include <string>

struct Working {
    std::string text, latex;
};

// The long division of x by y: the quotient above, then for each step the product taken
// away and what is left, terms of a degree in one column; then "quotient: Q" and
// "remainder: R". p > 1: modulo p.
Working divisionWorking(const BigPoly &x, const BigPoly &y, const BigInteger &p);
// Euclid's algorithm on x and y, a line "A = (Q)(B) + (R)" for each division, then the last
// nonzero remainder made monic, "gcd = G". Extended: then each remainder as
// "R = (S)(x) + (T)(y)", x and y written out, and the lines "g = G", "s = S", "t = T".
Working euclidWorking(const BigPoly &x, const BigPoly &y, const BigInteger &p, bool extended);
// The extended GCD's result: the lines "g = G", "s = S", "t = T", and its LaTeX.
Working extendedGcdText(const ExtendedGcd &e, const BigInteger &p);
