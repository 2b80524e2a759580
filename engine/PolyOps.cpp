#include "engine/PolyOps.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/PariBridge.h"
#include <cmath>

namespace {

const std::vector<mpq_class> &integerCoefficients(const BigPoly &x) {
    if (!x.isPolyInteger()) throw qkBadInputException("not an integer polynomial");
    return x.coefficients();
}

long countNonZero(const BigPoly &x) {
    long n = 0;
    for (const auto &c : x.coefficients())
        n += c != 0;
    return n;
}

// Refuses a power whose text would exceed the result cap: degree times n terms
// (one term if x is a monomial), each about coefficientDigits long.
void checkPowerSize(const BigPoly &x, std::int64_t n, double coefficientDigits) {
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    const double degree = static_cast<double>(x.Deg()) * static_cast<double>(n);
    const double terms = countNonZero(x) <= 1 ? 1.0 : degree + 1.0;
    if (degree > limits::maxPowerDegree ||
        terms * (coefficientDigits + 8.0) > limits::maxResultBytes)
        throw qkOverflowOrNegativeException("result too large");
}

BigPoly monic(const BigPoly &g) {
    if (g.isZero()) return g;
    std::vector<mpq_class> c = g.coefficients();
    const mpq_class lead = c.back();
    for (auto &v : c)
        v /= lead;
    return BigPoly(std::move(c));
}

BigPoly fromFpX(GEN fpx, const mpz_class &p) {
    return BigPoly(pari::fromFpX(fpx, p));
}

} // namespace

BigPoly polyMul(const BigPoly &x, const BigPoly &y) {
    if (x.isZero() || y.isZero()) return BigPoly();
    const mpz_class dx = pari::commonDenominator(x.coefficients());
    const mpz_class dy = pari::commonDenominator(y.coefficients());
    const mpz_class d = dx * dy;
    return pari::call(
        [&] {
            return ZX_mul(pari::toZXScaled(x.coefficients(), dx),
                          pari::toZXScaled(y.coefficients(), dy));
        },
        [&](GEN g) { return BigPoly(pari::fromPol(g, d)); });
}

BigPoly polyPow(const BigPoly &x, std::int64_t n) {
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    if (n == 0) return BigPoly(std::vector<mpq_class>{1});
    if (x.isZero()) return x;
    const mpz_class d = pari::commonDenominator(x.coefficients());
    // The sum of the scaled coefficients' magnitudes bounds every result coefficient.
    mpz_class norm = 0;
    for (const auto &c : x.coefficients())
        norm += abs(c.get_num()) * (d / c.get_den());
    const double digits = static_cast<double>(n) *
                          (mpz_sizeinbase(norm.get_mpz_t(), 2) + mpz_sizeinbase(d.get_mpz_t(), 2)) *
                          0.30103;
    checkPowerSize(x, n, digits);
    mpz_class dn;
    mpz_pow_ui(dn.get_mpz_t(), d.get_mpz_t(), static_cast<unsigned long>(n));
    return pari::call([&] { return gpowgs(pari::toZXScaled(x.coefficients(), d), n); },
                      [&](GEN g) { return BigPoly(pari::fromPol(g, dn)); });
}

BigPoly qkDivEuclid(BigPoly &r, const BigPoly &x, const BigPoly &y) {
    if (y.isZero()) throw qkDivideByZeroException("division by the zero polynomial");
    const mpz_class dx = pari::commonDenominator(x.coefficients());
    const mpz_class dy = pari::commonDenominator(y.coefficients());
    // With X = dx*x and Y = dy*y: X = q0*Y + r0 gives x = (q0*dy/dx)*y + r0/dx.
    return pari::call(
        [&] {
            GEN rem;
            GEN q = RgX_divrem(pari::toZXScaled(x.coefficients(), dx),
                               pari::toZXScaled(y.coefficients(), dy), &rem);
            return mkvec2(q, rem);
        },
        [&](GEN qr) {
            std::vector<mpq_class> q = pari::fromPol(gel(qr, 1), dx);
            for (auto &c : q)
                c *= dy;
            r = BigPoly(pari::fromPol(gel(qr, 2), dx));
            return BigPoly(std::move(q));
        });
}

BigPoly qkPolyModPoly(const BigPoly &x, const BigPoly &y) {
    BigPoly r;
    qkDivEuclid(r, x, y);
    return r;
}

BigPoly qkDivEuclidp(BigPoly &r, const BigPoly &x, const BigPoly &y, std::int64_t p) {
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    const auto &xc = integerCoefficients(x);
    const auto &yc = integerCoefficients(y);
    return pari::call(
        [&] {
            GEN P = pari::toInt(q.get_mpz_t()), rem;
            GEN quo = FpX_divrem(pari::toFpX(xc, P), pari::toFpX(yc, P), P, &rem);
            return mkvec2(quo, rem);
        },
        [&](GEN qr) {
            r = fromFpX(gel(qr, 2), q);
            return fromFpX(gel(qr, 1), q);
        });
}

BigPoly qkPolyModPolyModp(const BigPoly &x, const BigPoly &y, std::int64_t p) {
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    const auto &xc = integerCoefficients(x);
    const auto &yc = integerCoefficients(y);
    return pari::call(
        [&] {
            GEN P = pari::toInt(q.get_mpz_t());
            return FpX_rem(pari::toFpX(xc, P), pari::toFpX(yc, P), P);
        },
        [&](GEN g) { return fromFpX(g, q); });
}

BigPoly qkPolyPowp(const BigPoly &x, std::int64_t n, std::int64_t p) {
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    const auto &xc = integerCoefficients(x);
    checkPowerSize(x, n, std::log10(static_cast<double>(p)) + 1.0);
    return pari::call(
        [&] {
            GEN P = pari::toInt(q.get_mpz_t());
            return FpX_powu(pari::toFpX(xc, P), static_cast<ulong>(n), P);
        },
        [&](GEN g) { return fromFpX(g, q); });
}

BigPoly qkGCD(const BigPoly &x, const BigPoly &y) {
    if (x.isZero()) return monic(y);
    if (y.isZero()) return monic(x);
    const mpz_class dx = pari::commonDenominator(x.coefficients());
    const mpz_class dy = pari::commonDenominator(y.coefficients());
    return pari::call(
        [&] {
            return ZX_gcd(pari::toZXScaled(x.coefficients(), dx),
                          pari::toZXScaled(y.coefficients(), dy));
        },
        [&](GEN g) { return monic(BigPoly(pari::fromPol(g))); });
}

BigPoly qkGCDp(const BigPoly &x, const BigPoly &y, std::int64_t p) {
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    const auto &xc = integerCoefficients(x);
    const auto &yc = integerCoefficients(y);
    return pari::call(
        [&] {
            GEN P = pari::toInt(q.get_mpz_t());
            GEN g = FpX_gcd(pari::toFpX(xc, P), pari::toFpX(yc, P), P);
            return signe(g) ? FpX_normalize(g, P) : g;
        },
        [&](GEN g) { return fromFpX(g, q); });
}
