#include "engine/Factor.h"
#include "engine/FactorsText.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/FactorOrder.h"
#include "engine/detail/Modulus.h"
#include "engine/detail/NtlFactor.h"
#include "engine/detail/PariBridge.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

struct Factor {
    std::vector<mpz_class> coefficients; // integers, lowest power first
    long multiplicity;
};

bool displayOrderLess(const Factor &a, const Factor &b) {
    return factorOrderLess(a.coefficients, a.multiplicity, b.coefficients, b.multiplicity);
}

// The factors in display order, and the constant unless it is 1.
IntegerFactorList factorList(std::vector<Factor> factors, const mpq_class &constant = 1) {
    std::sort(factors.begin(), factors.end(), displayOrderLess);
    IntegerFactorList list;
    if (constant != 1) list.constant = constant;
    list.factors.reserve(factors.size());
    for (auto &f : factors)
        list.factors.push_back({std::move(f.coefficients), f.multiplicity});
    return list;
}

// Factor matrix [factors, exponents] as PARI returns it for factoring over Z.
std::vector<Factor> fromFactorMatrix(GEN fa) {
    std::vector<Factor> out;
    GEN polys = gel(fa, 1), exps = gel(fa, 2);
    out.reserve(static_cast<std::size_t>(lg(polys) - 1));
    for (long i = 1; i < lg(polys); ++i)
        out.push_back({pari::fromZX(gel(polys, i)), itos(gel(exps, i))});
    return out;
}

// The factors over GF(p), found by NTL, back as integers of least magnitude.
std::vector<Factor> factorModp(const BigPoly &x, const mpz_class &p) {
    std::vector<mpz_class> residues;
    residues.reserve(x.coefficients().size());
    for (const auto &c : x.coefficients()) {
        mpz_ptr r = residues.emplace_back().get_mpz_t();
        if (sgn(c) >= 0 && mpz_cmp(c.get_num_mpz_t(), p.get_mpz_t()) < 0)
            mpz_set(r, c.get_num_mpz_t()); // a residue already: no division
        else
            mpz_fdiv_r(r, c.get_num_mpz_t(), p.get_mpz_t());
    }
    std::vector<ResidueFactor> found = ntlFactor(residues, p);
    std::vector<Factor> out;
    out.reserve(found.size());
    for (auto &[factor, k] : found) {
        for (mpz_class &c : factor)
            reduceSymmetric(c, p); // monic: the leading 1 stays
        out.push_back({std::move(factor), k});
    }
    return out;
}

// The product of the factors with their multiplicities over Z, as one product tree.
std::vector<mpz_class> productOverZ(const std::vector<Factor> &factors) {
    if (factors.empty()) return {1};
    return pari::call(
        [&] {
            GEN powers = cgetg(static_cast<long>(factors.size()) + 1, t_VEC);
            for (size_t i = 0; i < factors.size(); ++i)
                gel(powers, i + 1) =
                    gpowgs(pari::toZX(factors[i].coefficients), factors[i].multiplicity);
            return RgXV_prod(powers);
        },
        pari::fromZX);
}

// The integer coefficients in the symmetric residue class modulo p, without trailing zeros.
std::vector<mpz_class> symmetricResidues(std::vector<mpz_class> coefficients, const mpz_class &p) {
    for (mpz_class &c : coefficients)
        reduceSymmetric(c, p);
    while (!coefficients.empty() && coefficients.back() == 0)
        coefficients.pop_back();
    return coefficients;
}

// The factors of the binomial x^n - a (a a nonzero integer) from its structure. With
// |a| = b^e for b no perfect power, g = gcd(n, e), c = b^(e/g) and m = n/g, x^n - a is
// Y^g -+ c^g in Y = x^m, the product of the pieces c^phi(d) Phi_d(Y/c) over the d dividing
// g (a > 0), or dividing 2g but not g (a < 0). A piece is irreducible when m = 1 (Phi_d is),
// and for d <= 2, where it is the binomial x^m -+ c, by Capelli's theorem: c is no p-th
// power for a prime p dividing m, so only x^m + 4k^4 splits. PARI factors the other
// pieces, each far smaller than x^n - a: x^10006 - 4 and x^32768 - 1 take no factoring at all.
GEN binomialFactors(long n, GEN a) {
    GEN b = absi(a);
    long e = is_pm1(a) ? n : Z_isanypower(b, &b);
    if (e == 0) e = 1;
    const long g = static_cast<long>(ugcd(static_cast<ulong>(n), static_cast<ulong>(e)));
    const long m = n / g;
    GEN c = powiu(b, static_cast<ulong>(e / g));
    const bool negative = signe(a) < 0;
    GEN out = cgetg(1, t_VEC);
    GEN divisors = divisorsu(static_cast<ulong>(negative ? 2 * g : g));
    for (long i = 1; i < lg(divisors); ++i) {
        const long d = divisors[i];
        if (negative && g % d == 0) continue;
        GEN piece = RgX_inflate(RgX_rescale(polcyclo(d, 0), c), m);
        const bool aurifeuillian = d == 2 && m % 4 == 0 && Mod4(c) == 0 &&
                                   Z_ispowerall(diviiexact(c, utoipos(4)), 4, nullptr);
        const bool irreducible = m == 1 || (d <= 2 && !aurifeuillian);
        GEN factors = irreducible ? mkvec(piece) : gel(ZX_factor(piece), 1);
        settyp(factors, t_VEC); // ZX_factor's factors come as a column
        out = shallowconcat(out, factors);
    }
    return out;
}

// x^v (x^n + c) with n > 0 and c != 0: the power of x, and the binomial's factors.
std::optional<std::vector<Factor>> factorBinomial(const BigPoly &x) {
    const std::vector<PolyTerm> terms = x.terms();
    if (terms.size() != 2) return std::nullopt;
    const long v = terms[0].power, n = terms[1].power - v;
    std::vector<Factor> out;
    if (v > 0) out.push_back({{0, 1}, v});
    for (std::vector<mpz_class> &f : pari::call(
             [&] {
                 return binomialFactors(n, negi(pari::toInt(terms[0].coefficient.get_num_mpz_t())));
             },
             [](GEN factors) {
                 std::vector<std::vector<mpz_class>> polys;
                 for (long i = 1; i < lg(factors); ++i)
                     polys.push_back(pari::fromZX(gel(factors, i)));
                 return polys;
             }))
        out.push_back({std::move(f), 1});
    return out;
}

void requireFactorable(const BigPoly &x) {
    if (!x.isPolyIntMonic()) throw qkBadInputException("not a monic integer polynomial");
    if (x.Deg() > limits::maxFactorDegree)
        throw qkOverflowOrNegativeException("too large to factor: degree " +
                                            std::to_string(x.Deg()) + ", at most " +
                                            std::to_string(limits::maxFactorDegree));
}

// NTL's factoring over GF(p) takes time about the degree squared times the bits of p: a
// job past the cap would not end within a minute.
void requireQuickModp(const BigPoly &x, const mpz_class &p) {
    long exponent = 0;
    const double bits =
        std::log2(mpz_get_d_2exp(&exponent, p.get_mpz_t())) + static_cast<double>(exponent);
    const auto largest = static_cast<long>(std::sqrt(limits::maxFactorModpWork / bits));
    if (x.Deg() > largest)
        throw qkOverflowOrNegativeException("too large to factor modulo p: degree " +
                                            std::to_string(x.Deg()) + ", at most " +
                                            std::to_string(largest) + " for a prime of " +
                                            std::to_string(std::lround(bits)) + " bits");
}

} // namespace

namespace {

// The factors of a primitive integer polynomial with a positive leading coefficient.
std::vector<Factor> integerFactors(const BigPoly &x) {
    if (x.Deg() == 0) return {};
    if (x.coefficients().back() == 1)
        if (auto factors = factorBinomial(x)) return std::move(*factors);
    return pari::call([&] { return ZX_factor(pari::toZX(x.coefficients())); }, fromFactorMatrix);
}

void requireFactorableDegree(const BigPoly &x) {
    if (x.isZero()) throw qkBadInputException("0 has no factorisation");
    if (x.Deg() > limits::maxFactorDegree)
        throw qkOverflowOrNegativeException("too large to factor: degree " +
                                            std::to_string(x.Deg()) + ", at most " +
                                            std::to_string(limits::maxFactorDegree));
}

// The content of x with the sign of its leading coefficient: x over it is a primitive
// integer polynomial with a positive leading coefficient.
mpq_class signedContent(const BigPoly &x) {
    mpz_class numerators = 0, denominators = 1;
    for (const auto &c : x.coefficients()) {
        mpz_gcd(numerators.get_mpz_t(), numerators.get_mpz_t(), c.get_num_mpz_t());
        mpz_lcm(denominators.get_mpz_t(), denominators.get_mpz_t(), c.get_den_mpz_t());
    }
    mpq_class content(numerators, denominators);
    content.canonicalize();
    return sgn(x.coefficients().back()) < 0 ? mpq_class(-content) : content;
}

} // namespace

std::string qkPolyFactorOverIntegers(const BigPoly &x) {
    requireFactorable(x);
    return writeFactorList(factorList(integerFactors(x)));
}

std::string qkPolyFactorAny(const BigPoly &x, const BigInteger &p) {
    if (p < 2) {
        requireFactorableDegree(x);
        const mpq_class content = signedContent(x);
        std::vector<mpq_class> primitive = x.coefficients();
        for (auto &c : primitive)
            c /= content;
        return writeFactorList(factorList(integerFactors(BigPoly(std::move(primitive))), content));
    }
    const mpz_class &q = checkedModulus(p);
    if (!x.isPolyInteger()) throw qkBadInputException("not an integer polynomial");
    const BigPoly reduced = x.Mod(p);
    requireFactorableDegree(reduced);
    requireQuickModp(reduced, q);
    const mpz_class &modulus = q;
    const mpz_class lead = reduced.coefficients().back().get_num();
    mpz_class inverse;
    if (mpz_invert(inverse.get_mpz_t(), lead.get_mpz_t(), modulus.get_mpz_t()) == 0)
        throw qkDivideByZeroException(lead.get_str() + " has no inverse modulo " +
                                      modulus.get_str());
    std::vector<mpq_class> monic = reduced.coefficients();
    for (auto &c : monic)
        c *= inverse;
    const BigPoly monicPoly = BigPoly(std::move(monic)).Mod(p);
    std::vector<Factor> factors =
        monicPoly.Deg() == 0 ? std::vector<Factor>{} : factorModp(monicPoly, q);
    return writeFactorList(factorList(std::move(factors), mpq_class(lead)));
}

std::string qkPolyFactor(const BigPoly &x, const BigInteger &p) {
    requireFactorable(x);
    const mpz_class &q = checkedModulus(p);
    requireQuickModp(x, q);
    std::vector<Factor> factors = x.Deg() == 0 ? std::vector<Factor>{} : factorModp(x, q);

    std::vector<mpz_class> overZ = productOverZ(factors);
    std::vector<mpz_class> overGFp = symmetricResidues(overZ, q);
    IntegerFactorList list = factorList(std::move(factors));
    list.products.reserve(2);
    list.products.push_back({"GF(p)", std::move(overGFp)});
    list.products.push_back({"Z", std::move(overZ)});
    return writeFactorList(list);
}
