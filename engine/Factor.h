#pragma once
// Factoring into irreducibles, as display text (written by engine/FactorsText.h):
// "Irreducible Factors = N", one factor a line ("(f)^k" for multiplicity k > 1), and
// over GF(p) the products of the listed factors over GF(p) and over Z. Every line ends
// with "\n".
#include "engine/BigPoly.h"
#include <string>

std::string qkPolyFactorOverIntegers(const BigPoly &x);
std::string qkPolyFactor(const BigPoly &x, const BigInteger &p);
// Factoring any nonzero polynomial: over Q when p < 2, otherwise modulo the prime p (x's
// coefficients integers). "Irreducible Factors = N", then "constant: C" when C is not 1,
// then the factors as above: primitive with a positive leading coefficient over Q (C the
// content with the sign of x's leading coefficient), monic modulo p (C x's leading
// coefficient). C times the product of the factors is x (modulo p).
std::string qkPolyFactorAny(const BigPoly &x, const BigInteger &p);
