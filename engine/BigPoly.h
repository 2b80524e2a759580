#pragma once
// BigPoly: a polynomial in x with rational coefficients, the value every
// command works on. It reads and writes the notation, adds and subtracts
// itself and reduces modulo q. Its *, ^ and Eval are algebra: they are defined
// in PolyOps.cpp with the other operations, which build on this value.
#include "engine/BigFraction.h"
#include "engine/BigInteger.h"
#include "engine/Limits.h"
#include "engine/Notation.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A polynomial in x with rational coefficients. Coefficients are kept lowest
// power first, with no trailing zeros, so the zero polynomial has none.
class BigPoly {
  public:
    BigPoly() = default;
    // Reads the notation; see readTerms.
    explicit BigPoly(std::string_view text, long maxDegree = limits::maxReadExponent);
    explicit BigPoly(std::vector<mpq_class> coefficients);
    // From coefficients already in lowest terms, as PARI's and GMP's arithmetic leave
    // them: not reduced again (a gcd for each fraction, a third of the time of
    // x^100000 mod x^2 + 1/7 x + 1).
    static BigPoly inLowestTerms(std::vector<mpq_class> coefficients);
    // From nonzero terms in rising powers, as readTerms gives them.
    explicit BigPoly(std::vector<PolyTerm> terms);

    // Degree; the zero polynomial, like every constant, has degree 0.
    long Deg() const { return coeffs_.empty() ? 0 : static_cast<long>(coeffs_.size()) - 1; }
    BigFraction GetCoeff(long i) const;
    bool isZero() const { return coeffs_.empty(); }
    bool isPolyInteger() const;
    bool isPolyIntMonic() const;

    friend BigPoly operator+(const BigPoly &a, const BigPoly &b);
    friend BigPoly operator-(const BigPoly &a, const BigPoly &b);
    friend BigPoly operator*(const BigPoly &x, const BigPoly &y);
    // Power over Q. A negative exponent or a result too large to hold is a failure.
    BigPoly operator^(std::int64_t n) const;
    // Every coefficient reduced into the symmetric residue class modulo q (q >= 2).
    BigPoly Mod(const BigInteger &q) const;
    BigFraction Eval(const BigFraction &at) const;
    std::string Str() const;

    friend bool operator==(const BigPoly &a, const BigPoly &b) = default;

    const std::vector<mpq_class> &coefficients() const { return coeffs_; }
    // The nonzero terms, lowest power first.
    std::vector<PolyTerm> terms() const;

  private:
    void trim();
    std::vector<mpq_class> coeffs_;
};
