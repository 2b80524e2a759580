#pragma once
// Polynomial operations over Q and over Z/pZ. Modular results use the residue
// class symmetric about zero; p is a whole number of any size. Every GCD is monic.
#include "engine/BigInteger.h"
#include "engine/BigPoly.h"
#include "engine/Notation.h"
#include <cstdint>

// BigPoly's * and ^ are defined here, with the other operations; the value itself
// (BigPoly.cpp) depends on none of them.

// Quotient of x by y; the remainder is written into r.
BigPoly qkDivEuclid(BigPoly &r, const BigPoly &x, const BigPoly &y);
BigPoly qkDivEuclidp(BigPoly &r, const BigPoly &x, const BigPoly &y, const BigInteger &p);
// x given by its terms: the remainder comes from powers of x modulo y, so a sparse x of
// huge degree costs what its terms cost.
BigPoly qkPolyModPoly(const std::vector<PolyTerm> &x, const BigPoly &y);
// Over Q, a quotient or remainder whose text is estimated past the result cap is refused
// before any work. The highest degree of x for which qkDivEuclid(r, x, y) could stay
// within that cap, so that a hopeless dividend is refused before it is even built.
long qkLargestDividendDegree(const BigPoly &y);
BigPoly qkPolyModPolyModp(const BigPoly &x, const BigPoly &y, const BigInteger &p);
BigPoly qkPolyPowp(const BigPoly &x, std::int64_t n, const BigInteger &p);
BigPoly qkGCD(const BigPoly &x, const BigPoly &y);
BigPoly qkGCDp(const BigPoly &x, const BigPoly &y, const BigInteger &p);
// x given by its terms, so that a sparse x of huge degree costs what its terms cost:
// the value of x at `at`, exactly, and of the integer polynomial x modulo p.
BigFraction qkEval(const std::vector<PolyTerm> &x, const BigFraction &at);
BigInteger qkEvalModp(const std::vector<PolyTerm> &x, const BigInteger &at, const BigInteger &p);
// (c x^k)^n = c^n x^(kn), over Q or, for p > 1, with c^n reduced modulo p.
PolyTerm qkMonomialPow(const PolyTerm &x, std::int64_t n, const BigInteger &p);
