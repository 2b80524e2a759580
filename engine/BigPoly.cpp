/*
 * Coefficients sit in one vector indexed by power, and the constructors and inLowestTerms end in
 * trim, so its last entry is nonzero. Sums, differences and Mod build a fresh vector and hand it
 * to the vector constructor, which restores that form. Reading and writing the text are left to
 * readTerms and writePoly.
 */
#include "engine/BigPoly.h"
#include "engine/Failures.h"
#include "engine/Notation.h"
#include "engine/detail/Modulus.h"
#include <algorithm>

BigPoly::BigPoly(std::string_view text, long maxDegree) : BigPoly(readTerms(text, maxDegree)) {}

namespace {
// A whole number is in lowest terms already: no gcd to take.
void canonicalize(mpq_class &c) {
    if (c.get_den() != 1) c.canonicalize();
}
} // namespace

BigPoly::BigPoly(std::vector<mpq_class> coefficients) : coeffs_(std::move(coefficients)) {
    for (auto &c : coeffs_)
        canonicalize(c);
    trim();
}

BigPoly BigPoly::inLowestTerms(std::vector<mpq_class> coefficients) {
    BigPoly poly;
    poly.coeffs_ = std::move(coefficients);
    poly.trim();
    return poly;
}

// Deg, isPolyIntMonic and the defaulted == read the vector as it stands: a leftover top zero would
// raise the degree and make equal polynomials compare unequal.
void BigPoly::trim() {
    while (!coeffs_.empty() && coeffs_.back() == 0)
        coeffs_.pop_back();
}

BigFraction BigPoly::GetCoeff(long i) const {
    if (i < 0 || i >= static_cast<long>(coeffs_.size())) return BigFraction();
    return BigFraction(coeffs_[static_cast<size_t>(i)]);
}

bool BigPoly::isPolyInteger() const {
    for (const auto &c : coeffs_)
        if (c.get_den() != 1) return false;
    return true;
}

bool BigPoly::isPolyIntMonic() const {
    return !coeffs_.empty() && coeffs_.back() == 1 && isPolyInteger();
}

namespace {
// Past the end of x, out[i] starts as 0, so op still gives the right value there: for a
// difference, -y[i]. Top terms that cancel are trimmed by the constructor.
template <class Op> BigPoly combine(const BigPoly &a, const BigPoly &b, Op op) {
    const auto &x = a.coefficients();
    const auto &y = b.coefficients();
    std::vector<mpq_class> out(std::max(x.size(), y.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        if (i < x.size()) out[i] = x[i];
        if (i < y.size()) op(out[i], y[i]);
    }
    return BigPoly(std::move(out));
}
} // namespace

BigPoly operator+(const BigPoly &a, const BigPoly &b) {
    return combine(a, b, [](mpq_class &acc, const mpq_class &v) { acc += v; });
}

BigPoly operator-(const BigPoly &a, const BigPoly &b) {
    return combine(a, b, [](mpq_class &acc, const mpq_class &v) { acc -= v; });
}

BigPoly BigPoly::Mod(const BigInteger &q) const {
    const mpz_class &modulus = checkedModulus(q);
    std::vector<mpq_class> out(coeffs_.size());
    for (size_t i = 0; i < coeffs_.size(); ++i) {
        if (coeffs_[i].get_den() != 1) throw qkBadInputException("not an integer polynomial");
        mpz_class r = coeffs_[i].get_num();
        reduceSymmetric(r, modulus);
        out[i] = r;
    }
    // A top coefficient may vanish modulo q, which lowers the degree: 6x + 5 modulo 3 becomes the
    // constant -1.
    return BigPoly(std::move(out));
}

std::vector<PolyTerm> BigPoly::terms() const {
    std::vector<PolyTerm> out;
    out.reserve(static_cast<size_t>(
        std::count_if(coeffs_.begin(), coeffs_.end(), [](const mpq_class &c) { return c != 0; })));
    for (size_t i = 0; i < coeffs_.size(); ++i)
        if (coeffs_[i] != 0) out.push_back({static_cast<long>(i), coeffs_[i]});
    return out;
}

BigPoly::BigPoly(std::vector<PolyTerm> terms)
    // The room for the powers between the terms is made only here, once the reader has
    // checked the degree.
    : coeffs_(terms.empty() ? 0 : static_cast<size_t>(terms.back().power) + 1) {
    // Powers absent from terms keep the 0 that the vector was filled with. The last term must hold
    // the highest power, since it alone set the size.
    for (PolyTerm &t : terms) {
        mpq_class &c = coeffs_[static_cast<size_t>(t.power)];
        c = std::move(t.coefficient);
        canonicalize(c);
    }
    trim();
}

std::string BigPoly::Str() const {
    return writePoly(coeffs_);
}
