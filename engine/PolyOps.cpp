#include "engine/PolyOps.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/Modulus.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/ResultSize.h"
#include <algorithm>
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
    if (degree > limits::maxPowerDegree) throw qkOverflowOrNegativeException("result too large");
    checkResultSize(terms * (coefficientDigits + 8.0));
}

// Decimal digits of a number of that many bits, rounded up.
double decimalDigits(size_t bits) {
    return static_cast<double>(bits) * 0.30103 + 1;
}

// Decimal digits of the largest numerator, plus those of the common denominator.
double coefficientDigits(const BigPoly &x, const mpz_class &denominator) {
    size_t bits = 0;
    for (const auto &c : x.coefficients())
        bits = std::max(bits, mpz_sizeinbase(c.get_num_mpz_t(), 2));
    return decimalDigits(bits + mpz_sizeinbase(denominator.get_mpz_t(), 2));
}

// Refuses a product whose text would exceed the result cap: at most one term for
// each pair of terms, and at most one for each power.
void checkProductSize(const BigPoly &x, const BigPoly &y, const mpz_class &dx,
                      const mpz_class &dy) {
    const double nx = static_cast<double>(countNonZero(x)),
                 ny = static_cast<double>(countNonZero(y));
    const double terms = std::min(nx * ny, static_cast<double>(x.Deg() + y.Deg() + 1));
    const double digits =
        coefficientDigits(x, dx) + coefficientDigits(y, dy) + std::log10(std::min(nx, ny));
    checkResultSize(terms * (digits + 8.0));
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

// Runs compute(X, Y, P) on the integer polynomials x and y taken modulo p, then
// convert(result, p). Every modular operation goes through here.
template <class Compute, class Convert>
auto modular(const BigPoly &x, const BigPoly &y, std::int64_t p, Compute compute, Convert convert) {
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    const auto &xc = integerCoefficients(x);
    const auto &yc = integerCoefficients(y);
    return pari::call(
        [&] {
            GEN P = pari::toInt(q.get_mpz_t());
            return compute(pari::toFpX(xc, P), pari::toFpX(yc, P), P);
        },
        [&](GEN g) { return convert(g, q); });
}

} // namespace

BigPoly polyMul(const BigPoly &x, const BigPoly &y) {
    if (x.isZero() || y.isZero()) return BigPoly();
    const mpz_class dx = pari::commonDenominator(x.coefficients());
    const mpz_class dy = pari::commonDenominator(y.coefficients());
    checkProductSize(x, y, dx, dy);
    const mpz_class d = dx * dy;
    return pari::call(
        [&] {
            return ZX_mul(pari::toZXScaled(x.coefficients(), dx),
                          pari::toZXScaled(y.coefficients(), dy));
        },
        [&](GEN g) { return BigPoly(pari::fromPol(g, d)); });
}

namespace {

// (c x^k)^n = c^n x^(kn), never expanded; the power of x must stay readable.
// With a modulus, c^n is reduced modulo it.
PolyTerm monomialTermPower(const PolyTerm &x, std::int64_t n, const mpz_class *modulus) {
    const long k = x.power;
    if (k > 0 && n > limits::maxReadExponent / k)
        throw qkOverflowOrNegativeException("result too large");
    const mpq_class &c = x.coefficient;
    const auto e = static_cast<unsigned long>(n);
    mpq_class power;
    if (modulus) {
        mpz_powm_ui(power.get_num_mpz_t(), c.get_num_mpz_t(), e, modulus->get_mpz_t());
        reduceSymmetric(power.get_num(), *modulus);
    } else if (abs(c) == 1) {
        power = n % 2 ? c : mpq_class(1); // no digits to grow
    } else {
        const double digits = decimalDigits(mpz_sizeinbase(c.get_num_mpz_t(), 2) +
                                            mpz_sizeinbase(c.get_den_mpz_t(), 2));
        checkResultSize(static_cast<double>(n) * digits + 8.0);
        mpz_pow_ui(power.get_num_mpz_t(), c.get_num_mpz_t(), e);
        mpz_pow_ui(power.get_den_mpz_t(), c.get_den_mpz_t(), e);
    }
    return {k * static_cast<long>(n), std::move(power)};
}

BigPoly monomialPower(const BigPoly &x, std::int64_t n, const mpz_class *modulus) {
    PolyTerm power = monomialTermPower({x.Deg(), x.coefficients().back()}, n, modulus);
    std::vector<mpq_class> out(static_cast<size_t>(power.power) + 1);
    out.back() = std::move(power.coefficient);
    return BigPoly(std::move(out));
}

bool isMonomial(const BigPoly &x) {
    return !x.isZero() && countNonZero(x) == 1;
}

} // namespace

BigPoly polyPow(const BigPoly &x, std::int64_t n) {
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    if (n == 0) return BigPoly(std::vector<mpq_class>{1});
    if (x.isZero()) return x;
    if (isMonomial(x)) return monomialPower(x, n, nullptr);
    const mpz_class d = pari::commonDenominator(x.coefficients());
    // The sum of the scaled coefficients' magnitudes bounds every result coefficient.
    mpz_class norm = 0;
    for (const auto &c : x.coefficients())
        norm += abs(c.get_num()) * (d / c.get_den());
    const double digits = static_cast<double>(n) *
                          static_cast<double>(mpz_sizeinbase(norm.get_mpz_t(), 2) +
                                              mpz_sizeinbase(d.get_mpz_t(), 2)) *
                          0.30103;
    checkPowerSize(x, n, digits);
    mpz_class dn;
    mpz_pow_ui(dn.get_mpz_t(), d.get_mpz_t(), static_cast<unsigned long>(n));
    return pari::call([&] { return gpowgs(pari::toZXScaled(x.coefficients(), d), n); },
                      [&](GEN g) { return BigPoly(pari::fromPol(g, dn)); });
}

namespace {

// The text of a quotient over Q with `steps` terms, for a dividend whose coefficients
// have xDigits digits: each step divides by y's leading coefficient, so the quotient's
// coefficients carry up to `steps` times its digits.
double quotientTextEstimate(double steps, double xDigits, const BigPoly &y) {
    const mpq_class &lead = y.coefficients().back();
    const double leadDigits = static_cast<double>(mpz_sizeinbase(lead.get_num_mpz_t(), 2) +
                                                  mpz_sizeinbase(lead.get_den_mpz_t(), 2) - 2) *
                              0.30103;
    return steps * (xDigits + coefficientDigits(y, 1) + steps * leadDigits + 8.0);
}

// Refuses a division over Q whose quotient's text would pass the result cap.
void checkQuotientSize(const BigPoly &x, const BigPoly &y) {
    const long steps = x.Deg() - y.Deg() + 1;
    if (steps > 0)
        checkResultSize(
            quotientTextEstimate(static_cast<double>(steps), coefficientDigits(x, 1), y));
}

} // namespace

long qkLargestDividendDegree(const BigPoly &y) {
    if (y.isZero()) return limits::maxReadExponent; // refused as a division by zero
    // The estimate grows with the steps: search the largest count within the cap.
    long low = 0, high = limits::maxReadExponent - y.Deg() + 1;
    while (low < high) {
        const long mid = high - (high - low) / 2;
        if (quotientTextEstimate(static_cast<double>(mid), 1.0, y) <= limits::maxResultBytes)
            low = mid;
        else
            high = mid - 1;
    }
    return std::max(0L, y.Deg() + low - 1);
}

BigPoly qkDivEuclid(BigPoly &r, const BigPoly &x, const BigPoly &y) {
    if (y.isZero()) throw qkDivideByZeroException("division by the zero polynomial");
    checkQuotientSize(x, y);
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
    return modular(
        x, y, p,
        [](GEN X, GEN Y, GEN P) {
            GEN rem;
            GEN quo = FpX_divrem(X, Y, P, &rem);
            return mkvec2(quo, rem);
        },
        [&](GEN qr, const mpz_class &q) {
            r = fromFpX(gel(qr, 2), q);
            return fromFpX(gel(qr, 1), q);
        });
}

BigPoly qkPolyModPolyModp(const BigPoly &x, const BigPoly &y, std::int64_t p) {
    return modular(
        x, y, p, [](GEN X, GEN Y, GEN P) { return FpX_rem(X, Y, P); }, fromFpX);
}

BigPoly qkPolyPowp(const BigPoly &x, std::int64_t n, std::int64_t p) {
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    const BigPoly reduced = x.Mod(p);
    if (n > 0 && isMonomial(reduced)) return monomialPower(reduced, n, &q);
    checkPowerSize(x, n, std::log10(q.get_d()) + 1.0);
    return modular(
        x, BigPoly(), p, [n](GEN X, GEN, GEN P) { return FpX_powu(X, static_cast<ulong>(n), P); },
        fromFpX);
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
    return modular(
        x, y, p,
        [](GEN X, GEN Y, GEN P) {
            GEN g = FpX_gcd(X, Y, P);
            return signe(g) ? FpX_normalize(g, P) : g;
        },
        fromFpX);
}

namespace {

// Horner's rule over the terms, highest power first: acc becomes acc * at^gap + c at each
// term, a gap between two powers taken by one call of times(gap).
template <class Times, class Add>
void hornerOverTerms(const std::vector<PolyTerm> &x, Times times, Add add) {
    long last = x.empty() ? 0 : x.back().power;
    for (auto t = x.rbegin(); t != x.rend(); ++t) {
        if (last > t->power) times(last - t->power);
        add(t->coefficient);
        last = t->power;
    }
    if (last > 0) times(last);
}

} // namespace

BigInteger qkEvalModp(const std::vector<PolyTerm> &x, const BigInteger &at, std::int64_t p) {
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    mpz_class v, acc = 0, power;
    mpz_fdiv_r(v.get_mpz_t(), at.value().get_mpz_t(), q.get_mpz_t());
    hornerOverTerms(
        x,
        [&](long n) { // one modular power
            mpz_powm_ui(power.get_mpz_t(), v.get_mpz_t(), static_cast<unsigned long>(n),
                        q.get_mpz_t());
            acc *= power;
            mpz_fdiv_r(acc.get_mpz_t(), acc.get_mpz_t(), q.get_mpz_t());
        },
        [&](const mpq_class &c) {
            if (c.get_den() != 1) throw qkBadInputException("not an integer polynomial");
            acc += c.get_num();
        });
    reduceSymmetric(acc, q);
    return BigInteger(std::move(acc));
}

BigFraction qkEval(const std::vector<PolyTerm> &x, const BigFraction &at) {
    const mpq_class &v = at.value();
    mpq_class acc = 0, power;
    hornerOverTerms(
        x,
        [&](long n) { // the point in lowest terms, so its power is too
            mpz_pow_ui(power.get_num_mpz_t(), v.get_num_mpz_t(), static_cast<unsigned long>(n));
            mpz_pow_ui(power.get_den_mpz_t(), v.get_den_mpz_t(), static_cast<unsigned long>(n));
            acc *= power;
        },
        [&](const mpq_class &c) { acc += c; });
    return BigFraction(acc);
}

PolyTerm qkMonomialPow(const PolyTerm &x, std::int64_t n, std::int64_t p) {
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    if (p <= 1) return monomialTermPower(x, n, nullptr);
    const mpz_class q(static_cast<unsigned long>(checkedModulus(p)));
    if (x.coefficient.get_den() != 1) throw qkBadInputException("not an integer polynomial");
    return monomialTermPower(x, n, &q);
}
