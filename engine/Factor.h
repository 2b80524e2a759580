#pragma once
// Factoring into irreducibles, as display text: "Irreducible Factors = N", one
// factor a line ("(f)^k" for multiplicity k > 1), and over GF(p) the products
// of the listed factors over GF(p) and over Z. Every line ends with "\n".
#include "engine/BigPoly.h"
#include <string>

std::string qkPolyFactorOverIntegers(const BigPoly &x);
std::string qkPolyFactor(const BigPoly &x, const BigInteger &p);
