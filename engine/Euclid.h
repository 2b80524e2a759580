#pragma once
// A division and Euclid's algorithm step by step, as they are worked by hand, and the
// extended GCD. p <= 1 works over Q; p > 1 modulo p, every result in the symmetric residue
// class (the caller checks that p is prime where a division needs inverses).
#include "engine/BigInteger.h"
#include "engine/BigPoly.h"
#include <cstdint>
#include <vector>

// One step of a long division: the quotient's next term, its product with the divisor,
// and what is left of the dividend once that product is taken away.
struct LongDivisionStep {
    PolyTerm term;
    BigPoly product, remainder;
};

struct LongDivision {
    BigPoly quotient, remainder;
    std::vector<LongDivisionStep> steps;
};

// x divided by y (not zero), a step for each term of the quotient; past
// limits::maxWorkingDegree it is refused.
LongDivision qkLongDivision(const BigPoly &x, const BigPoly &y, const BigInteger &p);

// One division of Euclid's algorithm: a = q b + r. Each step's b is the next step's a, its
// r the next step's b; the last r is 0.
struct EuclidStep {
    BigPoly a, q, b, r;
};

// The remainders of Euclid's algorithm as combinations of x and y: remainder = s x + t y.
struct Combination {
    BigPoly remainder, s, t;
};

struct EuclidWorking {
    std::vector<EuclidStep> steps; // none when y is 0
    BigPoly last;                  // the last nonzero remainder (x when y is 0)
    std::vector<Combination> back; // the remainders after x and y, up to `last`
    mpq_class unit = 1;            // last times unit is g
    BigPoly g, s, t;               // last made monic: s x + t y = g
};

// Euclid's algorithm on x and y, with the back-substitution that gives s and t. g is 0 when
// both are 0. Past limits::maxWorkingDegree it is refused.
EuclidWorking qkEuclidWorking(const BigPoly &x, const BigPoly &y, const BigInteger &p);

// s x + t y = g with g the monic GCD (0 when both are 0), and the unique smallest pair:
// deg s < deg y - deg g and deg t < deg x - deg g. Where both bounds cannot hold (x and y
// constant multiples of each other, or both nonzero constants), s is 0.
struct ExtendedGcd {
    BigPoly g, s, t;
};
ExtendedGcd qkExtendedGCD(const BigPoly &x, const BigPoly &y, const BigInteger &p);
