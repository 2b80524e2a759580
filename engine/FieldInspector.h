#pragma once
// The Field Inspector's facts about a polynomial f over GF(p): its factors, whether it
// is irreducible and primitive, the order of x modulo f (an LFSR's period), the
// factorisation of p^d - 1 that decides primitivity, its roots in GF(p), and for an
// element y modulo f its minimal polynomial, its order and a power y^N.
#include "engine/BigInteger.h"
#include "engine/BigPoly.h"
#include <optional>
#include <string>

// A fact's value as text, or the reason it cannot be had.
struct Fact {
    std::string value;
    std::string reason; // empty when the value is known

    static Fact known(std::string text) { return {std::move(text), {}}; }
    static Fact unavailable(std::string why) { return {{}, std::move(why)}; }
    bool isKnown() const { return reason.empty(); }
    friend bool operator==(const Fact &, const Fact &) = default;
};

struct FieldQuestion {
    BigPoly f;                   // integer coefficients
    BigInteger p;                // any size; a p that is not prime is answered with reasons
    std::optional<BigPoly> y;    // integer coefficients; x when not given
    std::optional<BigInteger> n; // the exponent of the power, >= 0
};

struct FieldFacts {
    Fact degree, irreducible, factors, orderOfX, primitive, groupOrder, roots;
    // Only asked with y, and with n.
    std::optional<Fact> minimalPolynomialOfY, orderOfY, power;
};

// Polynomials are written in the notation with residues symmetric about zero; numbers in
// decimal. factors is a product "(x + 1)(x^2 + x + 1)^2" (a leading coefficient other
// than 1 in front), groupOrder "p^d - 1 = q1^e1 · q2 · ..." for irreducible f, roots the
// roots in 0 ... p - 1 ascending, "a^k" for a root of multiplicity k, or "none"; an order
// is "none" for an element that is not invertible modulo f. An order that needs a
// number factored past limits::maxOrderCofactorDigits is unavailable, and says which.
FieldFacts qkInspectField(const FieldQuestion &question);
