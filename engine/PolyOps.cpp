#include "engine/PolyOps.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/Modulus.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/ResultSize.h"
#include "engine/detail/Tuning.h"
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
    checkResultDegree(degree, limits::maxPowerDegree);
    checkResultSize(terms * (coefficientDigits + 8.0));
}

// Refuses a product whose text would exceed the result cap: at most one term for
// each pair of terms, and at most one for each power.
void checkProductSize(const BigPoly &x, const BigPoly &y, const mpz_class &dx,
                      const mpz_class &dy) {
    checkResultDegree(static_cast<double>(x.Deg() + y.Deg()), limits::maxPowerDegree);
    const double nx = static_cast<double>(countNonZero(x)),
                 ny = static_cast<double>(countNonZero(y));
    const double terms = std::min(nx * ny, static_cast<double>(x.Deg() + y.Deg() + 1));
    const double digits = largestDigits(x.coefficients(), dx) +
                          largestDigits(y.coefficients(), dy) + std::log10(std::min(nx, ny));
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
auto modular(const BigPoly &x, const BigPoly &y, const BigInteger &p, Compute compute,
             Convert convert) {
    const mpz_class &q = checkedModulus(p);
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

BigPoly operator*(const BigPoly &x, const BigPoly &y) {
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
        [&](GEN g) { return BigPoly::inLowestTerms(pari::fromPol(g, d)); });
}

namespace {

// (c x^k)^n = c^n x^(kn), never expanded; the power of x must stay readable.
// With a modulus, c^n is reduced modulo it.
PolyTerm monomialTermPower(const PolyTerm &x, std::int64_t n, const mpz_class *modulus) {
    const long k = x.power;
    if (k > 0 && n > limits::maxReadExponent / k)
        checkResultDegree(static_cast<double>(k) * static_cast<double>(n), limits::maxReadExponent);
    const mpq_class &c = x.coefficient;
    const auto e = static_cast<unsigned long>(n);
    mpq_class power;
    if (modulus) {
        mpz_powm_ui(power.get_num_mpz_t(), c.get_num_mpz_t(), e, modulus->get_mpz_t());
        reduceSymmetric(power.get_num(), *modulus);
    } else if (abs(c) == 1) {
        power = n % 2 ? c : mpq_class(1); // no digits to grow
    } else {
        checkResultSize(static_cast<double>(n) * numberDigits(c) + 8.0);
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

BigPoly BigPoly::operator^(std::int64_t n) const {
    const BigPoly &x = *this;
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    if (n == 0) return BigPoly(std::vector<mpq_class>{1});
    if (x.isZero()) return x;
    if (isMonomial(x)) return monomialPower(x, n, nullptr);
    const mpz_class d = pari::commonDenominator(x.coefficients());
    checkPowerSize(x, n, powerDigits(x.coefficients(), d, static_cast<long>(n)));
    mpz_class dn;
    mpz_pow_ui(dn.get_mpz_t(), d.get_mpz_t(), static_cast<unsigned long>(n));
    return pari::call([&] { return gpowgs(pari::toZXScaled(x.coefficients(), d), n); },
                      [&](GEN g) { return BigPoly::inLowestTerms(pari::fromPol(g, dn)); });
}

namespace {

// log2 |v|, for v != 0.
double log2Of(const mpz_class &v) {
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, v.get_mpz_t());
    return std::log2(std::fabs(mantissa)) + static_cast<double>(exponent);
}

// log2 of the unique positive root R of L t^m = sum |Y_j| t^j (j < m), Cauchy's bound on the
// roots' moduli (R = 1 for x^m - 1), found by bisection on log2 t.
double log2CauchyBound(const std::vector<mpz_class> &Y) {
    const size_t m = Y.size() - 1;
    std::vector<std::pair<double, double>> terms; // (log2 |Y_j / L|, m - j)
    const double logLead = log2Of(Y[m]);
    for (size_t j = 0; j < m; ++j)
        if (Y[j] != 0) terms.emplace_back(log2Of(Y[j]) - logLead, static_cast<double>(m - j));
    if (terms.empty()) return -HUGE_VAL; // y = L x^m: every root is 0
    // sum 2^(c - k s) = 1 is decreasing in s; evaluated as log2 of the sum, without overflow.
    const auto excess = [&](double s) {
        double top = -HUGE_VAL;
        for (const auto &[c, k] : terms)
            top = std::max(top, c - k * s);
        double sum = 0;
        for (const auto &[c, k] : terms)
            sum += std::exp2(c - k * s - top);
        return top + std::log2(sum);
    };
    double low = -1.0, high = 1.0;
    while (excess(low) < 0)
        low *= 2;
    while (excess(high) > 0)
        high *= 2;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (excess(mid) > 0 ? low : high) = mid;
    }
    return high;
}

// log2 of a bound on the roots' moduli of the polynomial Y within 0.03 %, at its low end.
double log2SharpRootBound(const BigPoly &y) {
    constexpr double tau = 1e-4; // PARI's bound B has rho <= B <= rho e^(2 tau)
    return pari::call(
               [&] {
                   return polrootsbound(pari::toZXScaled(y.coefficients(),
                                                         pari::commonDenominator(y.coefficients())),
                                        dbltor(tau));
               },
               [](GEN b) { return dbllog2r(b); }) -
           2 * tau / std::log(2.0);
}

// The decimal digits a division by y adds at each step to the coefficients of its quotient
// and remainder. With y scaled to a primitive integer polynomial of leading coefficient L
// whose roots have moduli at most rho, the coefficient k steps down is about an integer
// (rho L)^k over L^(k+1): dividing by 3x + 1 adds the digits of 3 a step, by x - 2 those of
// 2, by x - 1 none. A small y gets PARI's sharp bound on rho, taken at its lower end so
// that roots on the unit circle add nothing; a large one Cauchy's bound, which may be high.
double digitsPerStep(const BigPoly &y) {
    if (y.Deg() == 0) return 0;
    const mpz_class dy = pari::commonDenominator(y.coefficients());
    std::vector<mpz_class> Y =
        pari::call([&] { return Q_primpart(pari::toZXScaled(y.coefficients(), dy)); },
                   [](GEN g) {
                       std::vector<mpz_class> out;
                       for (long i = 2; i < lg(g); ++i)
                           out.push_back(pari::fromInt(gel(g, i)));
                       return out;
                   });
    const double log2Lead = log2Of(Y.back());
    const double log2Rho =
        y.Deg() <= tuning::sharpRootBoundDegree ? log2SharpRootBound(y) : log2CauchyBound(Y);
    return digitsOfBits(log2Lead + std::max(0.0, log2Rho + log2Lead));
}

// The text of a quotient over Q with `steps` coefficients, each starting with `digits`
// digits and growing by `growth` a step.
double quotientTextEstimate(double steps, double digits, double growth) {
    return steps * (digits + 8.0) + growth * steps * (steps + 1) / 2;
}

// Digits a dividend's and a divisor's coefficients bring to every coefficient of the
// quotient and remainder.
double divisionDigits(const BigPoly &x, const BigPoly &y) {
    return largestDigits(x.coefficients(), pari::commonDenominator(x.coefficients())) +
           largestDigits(y.coefficients(), pari::commonDenominator(y.coefficients()));
}

} // namespace

long qkLargestDividendDegree(const BigPoly &y) {
    if (y.isZero()) return limits::maxReadExponent; // refused as a division by zero
    const double growth = digitsPerStep(y), digits = largestDigits(y.coefficients(), 1) + 1.0;
    // The estimate grows with the steps: search the largest count within the cap.
    long low = 0, high = limits::maxReadExponent - y.Deg() + 1;
    while (low < high) {
        const long mid = high - (high - low) / 2;
        if (quotientTextEstimate(static_cast<double>(mid), digits, growth) <=
            limits::maxResultBytes)
            low = mid;
        else
            high = mid - 1;
    }
    return std::max(0L, y.Deg() + low - 1);
}

BigPoly qkDivEuclid(BigPoly &r, const BigPoly &x, const BigPoly &y) {
    if (y.isZero()) throw qkDivideByZeroException("division by the zero polynomial");
    if (const long steps = x.Deg() - y.Deg() + 1; steps > 0)
        checkResultSize(quotientTextEstimate(static_cast<double>(steps), divisionDigits(x, y),
                                             digitsPerStep(y)));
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
            r = BigPoly::inLowestTerms(pari::fromPol(gel(qr, 2), dx));
            return BigPoly::inLowestTerms(std::move(q));
        });
}

BigPoly qkDivEuclidp(BigPoly &r, const BigPoly &x, const BigPoly &y, const BigInteger &p) {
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

BigPoly qkPolyModPolyModp(const BigPoly &x, const BigPoly &y, const BigInteger &p) {
    return modular(
        x, y, p, [](GEN X, GEN Y, GEN P) { return FpX_rem(X, Y, P); }, fromFpX);
}

BigPoly qkPolyPowp(const BigPoly &x, std::int64_t n, const BigInteger &p) {
    const mpz_class &q = checkedModulus(p);
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    const BigPoly reduced = x.Mod(p);
    if (n > 0 && isMonomial(reduced)) return monomialPower(reduced, n, &q);
    checkPowerSize(x, n, digitsOfBits(static_cast<double>(mpz_sizeinbase(q.get_mpz_t(), 2))) + 1.0);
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
        [&](GEN g) { return monic(BigPoly::inLowestTerms(pari::fromPol(g))); });
}

BigPoly qkGCDp(const BigPoly &x, const BigPoly &y, const BigInteger &p) {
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

BigInteger qkEvalModp(const std::vector<PolyTerm> &x, const BigInteger &at, const BigInteger &p) {
    const mpz_class &q = checkedModulus(p);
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

namespace {

// Refuses a value of x at a/b whose text would pass the result cap. Over L b^D (L the
// coefficients' common denominator, D the degree), its numerator is a sum of the terms'
// c L a^k b^(D - k): it has at most the bits of the largest and of the count.
void checkValueSize(const std::vector<PolyTerm> &x, const mpq_class &at) {
    if (x.empty() || at == 0) return;
    const double log2A = log2Of(at.get_num()), log2B = log2Of(at.get_den());
    const double degree = static_cast<double>(x.back().power);
    const double log2L = log2Of(denominatorOf(x));
    double largest = -HUGE_VAL;
    for (const auto &t : x) {
        const double k = static_cast<double>(t.power);
        largest =
            std::max(largest, log2Of(t.coefficient.get_num()) - log2Of(t.coefficient.get_den()) +
                                  log2L + k * log2A + (degree - k) * log2B);
    }
    const double numeratorBits = largest + std::log2(static_cast<double>(x.size()));
    checkResultSize(digitsOfBits(std::max(0.0, numeratorBits) + log2L + degree * log2B) + 3.0);
}

} // namespace

BigFraction qkEval(const std::vector<PolyTerm> &x, const BigFraction &at) {
    const mpq_class &v = at.value();
    checkValueSize(x, v);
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

BigFraction BigPoly::Eval(const BigFraction &at) const {
    return qkEval(terms(), at);
}

PolyTerm qkMonomialPow(const PolyTerm &x, std::int64_t n, const BigInteger &p) {
    if (n < 0) throw qkNegativeNumberException("negative exponent");
    if (p < 2) return monomialTermPower(x, n, nullptr);
    const mpz_class &q = checkedModulus(p);
    if (x.coefficient.get_den() != 1) throw qkBadInputException("not an integer polynomial");
    return monomialTermPower(x, n, &q);
}

BigPoly qkPolyModPoly(const std::vector<PolyTerm> &x, const BigPoly &y) {
    if (y.isZero()) throw qkDivideByZeroException("division by the zero polynomial");
    const long degree = x.empty() ? 0 : x.back().power;
    if (degree < y.Deg()) return BigPoly(x);
    if (y.Deg() == 0) return BigPoly(); // a nonzero constant divides everything
    const mpz_class dx = denominatorOf(x), dy = pari::commonDenominator(y.coefficients());
    // The remainder has deg y coefficients, grown over the steps a long division would take.
    const double steps = static_cast<double>(degree - y.Deg() + 1);
    checkResultSize(static_cast<double>(y.Deg()) *
                    (largestDigits(x, dx) + largestDigits(y.coefficients(), 1) + 8.0 +
                     steps * digitsPerStep(y)));
    // Horner's rule over the terms modulo y: a long gap between two powers is one power of x
    // modulo y by squaring, so x^100000 costs 17 squarings, not 100000 division steps. It
    // runs in integers: with Y = dy y, of degree m and leading coefficient c, and t = c x,
    // Y(x) vanishes where the monic T(t) = c^(m - 1) Y(t / c) does. The rule keeps
    // S = c^e (dx x so far) at x = t / c modulo T, e the powers of x taken so far: a power
    // of x is one of t, a coefficient a comes in as dx a c^e, and x mod y = S(c x) / (dx c^e)
    // is put in lowest terms once, at the end (over Q each product took a gcd for each
    // coefficient).
    return pari::call(
        [&] {
            GEN Y = pari::toZXScaled(y.coefficients(), dy), c = leading_coeff(Y);
            const long m = degpol(Y);
            GEN T = cgetg(m + 3, t_POL);
            T[1] = Y[1];
            for (long k = 0; k < m; ++k)
                gel(T, k + 2) = mulii(gel(Y, k + 2), powiu(c, static_cast<ulong>(m - 1 - k)));
            gel(T, m + 2) = gen_1;
            const pari_sp top = avma;
            GEN S = pol_0(0), scale = gen_1;
            hornerOverTerms(
                x,
                [&](long gap) {
                    GEN power =
                        gap < m ? pol_xn(gap, 0) : ZXQ_powu(pol_x(0), static_cast<ulong>(gap), T);
                    S = ZX_rem(ZX_mul(S, power), T);
                    scale = mulii(scale, powiu(c, static_cast<ulong>(gap)));
                    gerepileall(top, 2, &S, &scale);
                },
                [&](const mpq_class &a) {
                    const mpz_class whole = a.get_num() * (dx / a.get_den());
                    S = ZX_Z_add(S, mulii(pari::toInt(whole.get_mpz_t()), scale));
                });
            GEN denominator = mulii(pari::toInt(dx.get_mpz_t()), scale), power = gen_1;
            GEN out = cgetg(lg(S), t_POL);
            out[1] = S[1];
            for (long k = 2; k < lg(S); ++k, power = mulii(power, c))
                gel(out, k) = Qdivii(mulii(gel(S, k), power), denominator);
            return normalizepol(out);
        },
        [](GEN g) { return BigPoly::inLowestTerms(pari::fromPol(g)); });
}
