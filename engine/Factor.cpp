#include "engine/Factor.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/Modulus.h"
#include "engine/detail/NtlFactor.h"
#include "engine/detail/PariBridge.h"
#include <algorithm>

namespace {

struct Factor {
    BigPoly poly;
    long multiplicity;
};

// Display order: lower degree first, then higher multiplicity, then by coefficients from the
// highest power down, smaller magnitude first, positive before negative.
bool coefficientOrderLess(const std::vector<mpq_class> &a, const std::vector<mpq_class> &b) {
    for (size_t i = a.size(); i-- > 0;) {
        if (const int c = cmp(abs(a[i]), abs(b[i]))) return c < 0;
        if (sgn(a[i]) != sgn(b[i])) return sgn(a[i]) > sgn(b[i]);
    }
    return false;
}

bool displayOrderLess(const Factor &a, const Factor &b) {
    if (a.poly.Deg() != b.poly.Deg()) return a.poly.Deg() < b.poly.Deg();
    if (a.multiplicity != b.multiplicity) return a.multiplicity > b.multiplicity;
    return coefficientOrderLess(a.poly.coefficients(), b.poly.coefficients());
}

std::string factorList(std::vector<Factor> factors) {
    std::sort(factors.begin(), factors.end(), displayOrderLess);
    std::string out = "Irreducible Factors = " + std::to_string(factors.size()) + "\n";
    for (const auto &f : factors) {
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
        // std::string for "(" + std::string (GCC bug 105329).
        if (f.multiplicity > 1) out += '(';
        out += f.poly.Str();
        if (f.multiplicity > 1) out += ")^" + std::to_string(f.multiplicity);
        out += '\n';
    }
    return out;
}

// Factor matrix [factors, exponents] as PARI returns it for factoring over Z.
std::vector<Factor> fromFactorMatrix(GEN fa) {
    std::vector<Factor> out;
    GEN polys = gel(fa, 1), exps = gel(fa, 2);
    for (long i = 1; i < lg(polys); ++i) {
        out.push_back({BigPoly(pari::fromPol(gel(polys, i))), itos(gel(exps, i))});
    }
    return out;
}

// The factors over GF(p), found by NTL, back as integers of least magnitude.
std::vector<Factor> factorModp(const BigPoly &x, std::uint64_t p) {
    std::vector<Factor> out;
    for (const auto &[factor, k] : ntlFactor(residuesOf(x.coefficients(), p), p)) {
        std::vector<mpq_class> coefficients;
        coefficients.reserve(factor.size());
        for (const std::uint64_t c : factor)
            coefficients.push_back(symmetricResidue(c, p));
        out.push_back({BigPoly(std::move(coefficients)), k});
    }
    return out;
}

// The product of the factors with their multiplicities over Z, as one product tree.
BigPoly productOverZ(const std::vector<Factor> &factors) {
    if (factors.empty()) return BigPoly(std::vector<mpq_class>{1});
    return pari::call(
        [&] {
            GEN powers = cgetg(static_cast<long>(factors.size()) + 1, t_VEC);
            for (size_t i = 0; i < factors.size(); ++i)
                gel(powers, i + 1) =
                    gpowgs(pari::toZX(factors[i].poly.coefficients()), factors[i].multiplicity);
            return RgXV_prod(powers);
        },
        [](GEN g) { return BigPoly(pari::fromPol(g)); });
}

void requireFactorable(const BigPoly &x) {
    if (!x.isPolyIntMonic()) throw qkBadInputException("not a monic integer polynomial");
    if (x.Deg() > limits::maxFactorDegree)
        throw qkOverflowOrNegativeException("too large to factor: degree " +
                                            std::to_string(x.Deg()) + ", at most " +
                                            std::to_string(limits::maxFactorDegree));
}

} // namespace

std::string qkPolyFactorOverIntegers(const BigPoly &x) {
    requireFactorable(x);
    if (x.Deg() == 0) return factorList({});
    return pari::call([&] { return ZX_factor(pari::toZX(x.coefficients())); },
                      [](GEN fa) { return factorList(fromFactorMatrix(fa)); });
}

std::string qkPolyFactor(const BigPoly &x, std::int64_t p) {
    requireFactorable(x);
    const ulong q = checkedModulus(p);
    const std::vector<Factor> factors = x.Deg() == 0 ? std::vector<Factor>{} : factorModp(x, q);

    const BigPoly overZ = productOverZ(factors);
    return factorList(factors) + "\nproduct over GF(p):\n" + overZ.Mod(p).Str() +
           "\n\nproduct over Z:\n" + overZ.Str() + "\n";
}
