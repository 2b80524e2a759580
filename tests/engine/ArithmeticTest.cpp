/*
 * Checks the engine's polynomial arithmetic over the rationals and modulo an integer: sums,
 * products, division, gcds, powers, evaluation and the prime test. Worked answers are compared
 * through Str, which fixes the written form as well as the value. Elsewhere a second method
 * supplies the answer, such as trial division for primes, GMP for 2^100 and long division for
 * remainders, and random inputs are checked by the identity x = q*y + r. Computations that would
 * grow too large are expected to throw before giving a result.
 */
#include "engine/Engine.h"
#include "tests/TestRounds.h"
#include <gtest/gtest.h>
#include <random>

namespace {

BigPoly P(const char *text) {
    return BigPoly(text);
}

TEST(Arithmetic, WorkedResultsOverTheRationals) {
    const BigPoly x = P("x^3 + 1/2 x^2 - 2/3 x + 7"), y = P("1/2 x^2 - 2x + 1/5");
    EXPECT_EQ((x + y).Str(), "x^3 + x^2 - 8/3 x + 36/5");
    EXPECT_EQ((x - y).Str(), "x^3 + 4/3 x + 34/5");
    EXPECT_EQ((x * y).Str(), "1/2 x^5 - 7/4 x^4 - 17/15 x^3 + 74/15 x^2 - 212/15 x + 7/5");
    BigPoly r;
    // The leading terms give x^3 / (1/2 x^2) = 2x; taking 2x·y away leaves 9/2 x^2, hence the 9.
    // The constant of the remainder is then 7 - 9/5 = 26/5.
    EXPECT_EQ(qkDivEuclid(r, x, y).Str(), "2 x + 9");
    EXPECT_EQ(r.Str(), "254/15 x + 26/5");
    EXPECT_EQ(x.Eval(BigFraction("1/2")).Str(), "83/12");
    EXPECT_EQ(P("x^2 - 3x + 2").Eval(BigFraction("-2")).Str(), "12");
}

TEST(Arithmetic, ModReducesIntoTheSymmetricClass) {
    // Residues lie above -q/2 and up to q/2 inclusive, so an even modulus keeps its half positive:
    // modulo 6 both 9 and -3 give 3, while 4 gives -2.
    struct Case {
        const char *x;
        std::int64_t q;
        const char *expected;
    } cases[] = {{"2x^2 - 4x + 9", 5, "2 x^2 + x - 1"},
                 {"3x^2 + 2x - 5", 2, "x^2 + 1"},
                 {"5", 2, "1"},
                 {"3", 6, "3"},
                 {"4", 6, "-2"},
                 {"9", 6, "3"},
                 {"-3", 6, "3"},
                 {"2", 4, "2"},
                 {"3", 4, "-1"},
                 {"x^2 + 3x + x + 4", 5, "x^2 - x - 1"},
                 {"2305843009213693950x", 2305843009213693951, "- x"}};
    for (const auto &c : cases)
        EXPECT_EQ(P(c.x).Mod(c.q).Str(), c.expected) << c.x << " mod " << c.q;
    // A fraction is refused even where its denominator has an inverse, as 2 has modulo 7.
    EXPECT_THROW(P("1/2 x").Mod(7), qkFailure);
    EXPECT_THROW(P("x").Mod(1), qkFailure);
}

TEST(Arithmetic, PrimeTestIsExactOverSixtyFourBits) {
    // Holds Carmichael numbers such as 561 = 3 · 11 · 17, which pass Fermat's test for each base
    // prime to them, and strong pseudoprimes such as 3215031751, which passes Miller-Rabin for the
    // bases 2, 3, 5 and 7.
    const std::pair<std::int64_t, bool> cases[] = {{-7, false},
                                                   {0, false},
                                                   {1, false},
                                                   {2, true},
                                                   {3, true},
                                                   {4, false},
                                                   {561, false},
                                                   {1105, false},
                                                   {41041, false},
                                                   {825265, false},
                                                   {2305843009213693951, true},
                                                   {2305843009213693953, false},
                                                   {9223372036854775783, true},
                                                   {9223372036854775807, false},
                                                   {3215031751, false},
                                                   {3825123056546413051, false},
                                                   {4611686018427387847, true}};
    for (const auto &[n, prime] : cases)
        EXPECT_EQ(qkIsItPrime(BigInteger(n), 35), prime) << n;
    EXPECT_TRUE(qkIsItPrime(BigInteger("618970019642690137449562111"), 35)); // 2^89 - 1
    // Against trial division on a run of small numbers.
    for (std::int64_t n = 0; n < 20000; ++n) {
        // Makes 0 and 1 composite here, since the divisor loop does not run for them.
        bool prime = n >= 2;
        for (std::int64_t d = 2; d * d <= n && prime; ++d)
            prime = n % d != 0;
        ASSERT_EQ(qkIsItPrime(BigInteger(n), 35), prime) << n;
    }
    // This is 2^89 + 1, a multiple of 3 because the exponent is odd.
    EXPECT_FALSE(qkIsItPrime(BigInteger("618970019642690137449562113"), 35));
}

TEST(Arithmetic, PowersAreExactAndBounded) {
    const BigPoly p = P("x + 2") ^ 100;
    EXPECT_EQ(p.Deg(), 100);
    mpz_class twoTo100;
    // GMP computes 2^100 on its own, so the constant term is not checked against the engine's own
    // power.
    mpz_ui_pow_ui(twoTo100.get_mpz_t(), 2, 100);
    EXPECT_EQ(p.GetCoeff(0).Num().value(), twoTo100);
    // The coefficient of x^99 is 100 · 2.
    EXPECT_EQ(p.GetCoeff(99).Str(), "200");
    EXPECT_EQ((P("1/2 x + 1") ^ 2).Str(), "1/4 x^2 + x + 1");
    EXPECT_EQ((P("x + 1") ^ 0).Str(), "1");
    EXPECT_EQ((P("0") ^ 0).Str(), "1");
    EXPECT_THROW(P("x + 1") ^ -1, qkFailure);
    // The power would have degree 10^12, far over the cap for a base with more than one term.
    EXPECT_THROW(P("x + 1") ^ 1000000000000, qkFailure);
    // A monomial's power is a monomial, refused only when its text would not read back.
    EXPECT_EQ((P("x") ^ 1000000).Str(), "x^1000000");
    EXPECT_THROW(P("x") ^ (limits::maxReadExponent + 1), qkFailure);
    // The exponents here and on the next line are 2^53 + 1 and 2^53. A double cannot hold the odd
    // one, so passing it through floating point would lose the sign.
    EXPECT_EQ((P("-1") ^ 9007199254740993).Str(), "-1");
    EXPECT_EQ((P("-1") ^ 9007199254740992).Str(), "1");
    EXPECT_EQ((P("1") ^ 1000000000).Str(), "1");
    EXPECT_EQ((P("- x^2") ^ 3).Str(), "- x^6");
    EXPECT_EQ((P("1/2 x") ^ 250000).GetCoeff(250000).Den().value(), mpz_class(1) << 250000);
    EXPECT_THROW(P("2") ^ 1000000000, qkFailure); // 300 million digits
    // Powers of 3 repeat every 6 steps modulo 7, and 10^11 leaves 4 modulo 6, so this is 3^4 = 81
    // = 4, written -3.
    EXPECT_EQ(qkPolyPowp(P("3"), 100000000000, 7).Str(), "-3");
    // The base is a monomial only once 7x has vanished modulo 7; without that reduction first, the
    // degree would be refused.
    EXPECT_EQ(qkPolyPowp(P("3x^2 + 7x"), 100000, 7).Str(), "- 3x^200000");
    EXPECT_THROW(qkPolyPowp(P("x + 1"), 1000000000000, 7), qkFailure);
    EXPECT_EQ(qkPolyPowp(P("x + 1"), 4, 2).Str(), "x^4 + 1");
    EXPECT_EQ(qkPolyPowp(P("x + 1"), 2, 4).Str(), "x^2 + 2x + 1");
    EXPECT_EQ(qkPolyPowp(P("x + 1"), 2, 2305843009213693951).Str(), "x^2 + 2x + 1");
}

TEST(Arithmetic, GcdsAreMonic) {
    EXPECT_EQ(qkGCD(P("x^2 - 3x + 2"), P("x^2 - 4x + 3")).Str(), "x - 1");
    EXPECT_EQ(qkGCD(P("2x^2 - 2"), P("4x + 4")).Str(), "x + 1");
    // A gcd with 0 is the other polynomial, still made monic.
    EXPECT_EQ(qkGCD(P("1/2 x^2 - 1/2"), P("0")).Str(), "x^2 - 1");
    EXPECT_EQ(qkGCD(P("0"), P("0")).Str(), "0");
    EXPECT_EQ(qkGCD(P("x^2 + 1"), P("x + 5")).Str(), "1");
    EXPECT_EQ(qkGCDp(P("x^2 - 3x + 2"), P("x^2 - 4x + 3"), 5).Str(), "x - 1");
    // Modulo 2 the inputs become x(x + 1) and (x + 1)^2, so the common factor differs from the one
    // modulo 5.
    EXPECT_EQ(qkGCDp(P("x^2 - 3x + 2"), P("x^2 - 4x + 3"), 2).Str(), "x + 1");
    EXPECT_EQ(qkGCDp(P("0"), P("0"), 5).Str(), "0");
    // Modulo 4 the remainder 2x has no invertible leading coefficient.
    EXPECT_THROW(qkGCDp(P("x^2"), P("x^2 + 2x"), 4), qkFailure);
}

TEST(Arithmetic, DivisionFailuresAreEngineFailures) {
    BigPoly r;
    EXPECT_THROW(qkDivEuclid(r, P("x^2"), P("0")), qkDivideByZeroException);
    EXPECT_THROW(qkPolyModPoly(P("x^2").terms(), P("0")), qkFailure);
    EXPECT_THROW(qkDivEuclidp(r, P("x^2"), P("0"), 7), qkFailure);
    // The leading coefficient 2 has no inverse modulo 4, so the division cannot take its first
    // step.
    EXPECT_THROW(qkDivEuclidp(r, P("x^2"), P("2x + 1"), 4), qkFailure);
    // A dividend of lower degree than the divisor passes into r unchanged.
    EXPECT_EQ(qkDivEuclid(r, P("x + 1"), P("x^3")).Str(), "0");
    EXPECT_EQ(r.Str(), "x + 1");
}

// x Mod y over Q powers x modulo y across a gap between terms: the same remainder as
// the long division, for divisors of every kind of root growth.
TEST(Arithmetic, RemainderByPowersIsTheLongDivisionsRemainder) {
    for (const char *x : {"x^300", "x^301 - 5/3 x^150 + x^7 - 2", "3x^64 + x^63"})
        for (const char *y : {"x + 1/7", "x^2 + 1/7 x + 1", "x - 1", "2x^3 - x + 5", "x^70 + 1",
                              "1/3", "x^2 - 2x + 1", "-3/2 x^4 + x - 1/5"}) {
            BigPoly r;
            // Only the remainder is used; the quotient is dropped.
            qkDivEuclid(r, BigPoly(x), BigPoly(y));
            EXPECT_EQ(qkPolyModPoly(BigPoly(x).terms(), BigPoly(y)), r) << x << " mod " << y;
        }
}

// Each estimate looks at all of y: 1/7 grows the quotient's digits at each step, a root on
// the unit circle does not.
TEST(Arithmetic, DivisionsOverQAreEstimatedFromTheWholeDivisor) {
    EXPECT_LT(qkLargestDividendDegree(BigPoly("x + 1/7")), 20'000);
    EXPECT_LT(qkLargestDividendDegree(BigPoly("x^2 + 1/7 x + 1")), 20'000);
    // Powers of x modulo x - 1 stay 1, so only the readable exponent sets the bound.
    EXPECT_EQ(qkLargestDividendDegree(BigPoly("x - 1")), limits::maxReadExponent);
    EXPECT_EQ(qkLargestDividendDegree(BigPoly("x^2 + 1")), limits::maxReadExponent);
    EXPECT_GT(qkLargestDividendDegree(BigPoly("x - 2")), 10'000);
    BigPoly r;
    // Degree 20000 lies above the estimate asserted for this divisor above.
    EXPECT_THROW(qkDivEuclid(r, BigPoly("x^20000"), BigPoly("x^2 + 1/7 x + 1")),
                 qkOverflowOrNegativeException);
    // The value would be 10^200 to the power 10^6, about 200 million digits.
    EXPECT_THROW(qkEval(readTerms("x^1000000"), BigFraction("1" + std::string(200, '0'))),
                 qkOverflowOrNegativeException);
}

// A refused result says what it would have been and the cap, as data and in its text.
TEST(Arithmetic, RefusedResultsCarryTheirSizeAndCap) {
    const auto refusal = [](auto compute) -> ResultTooLarge {
        try {
            compute();
        } catch (const ResultTooLarge &e) {
            return e;
        }
        // Records the failure without leaving the lambda, which must still return an object; the
        // zeros then fail the checks that follow.
        ADD_FAILURE() << "not refused";
        return {ResultTooLarge::Measure::Degree, 0, 0};
    };
    // The degree would be 3 · 2,000,000 = 6,000,000.
    const ResultTooLarge degree = refusal([] { return BigPoly("x^3 + 1") ^ 2'000'000; });
    EXPECT_EQ(degree.measure, ResultTooLarge::Measure::Degree);
    EXPECT_EQ(degree.size, 6'000'000);
    EXPECT_EQ(degree.limit, limits::maxPowerDegree);
    EXPECT_EQ(std::string(degree.what()), "result too large: degree 6000000, at most 4194304");
    const ResultTooLarge text = refusal(
        [] { return qkEval(readTerms("x^1000000"), BigFraction(std::string(50000, '9'))); });
    EXPECT_EQ(text.measure, ResultTooLarge::Measure::Mebibytes);
    EXPECT_EQ(text.limit, 64);
    // The estimated size is read from the exception and not fixed here, so only the wording around
    // it is pinned.
    EXPECT_EQ(text.clause(), "about " + std::to_string(text.size) + " MiB of text, at most 64 MiB");
}

// x = q*y + r with deg r < deg y, on random inputs over Q and modulo primes.
TEST(Arithmetic, DivisionIdentityHoldsOnRandomInputs) {
    // The fixed seed repeats the same number sequence on each run, so a failing round can be
    // reproduced.
    std::mt19937_64 random(7);
    const auto randomPoly = [&](int degree, bool fractions, bool monic) {
        std::vector<mpq_class> c(static_cast<size_t>(degree + 1));
        for (auto &v : c) {
            v = mpq_class(static_cast<long>(random() % 2001) - 1000,
                          fractions ? 1 + static_cast<long>(random() % 50) : 1);
            // GMP expects rationals in lowest terms before they are compared or used in
            // arithmetic.
            v.canonicalize();
        }
        // Keeps the degree exact and the polynomial nonzero, so it can serve as a divisor.
        if (monic || c.back() == 0) c.back() = 1;
        return BigPoly(c);
    };
    const std::int64_t primes[] = {2, 3, 101, 65537, 2305843009213693951};
    for (int round = 0; round < testRounds(60); ++round) {
        // The divisor may be a constant or have a higher degree than the dividend.
        const int dx = static_cast<int>(random() % 15), dy = static_cast<int>(random() % 10);
        const BigPoly x = randomPoly(dx, true, false), y = randomPoly(dy, true, false);
        BigPoly r;
        const BigPoly q = qkDivEuclid(r, x, y);
        EXPECT_EQ(q * y + r, x);
        // Together with the identity, this bound leaves only one possible q and r.
        EXPECT_TRUE(r.isZero() || r.Deg() < y.Deg());
        EXPECT_EQ(qkPolyModPoly(x.terms(), y), r);

        const std::int64_t p = primes[round % 5];
        // Monic, so the leading coefficient stays invertible modulo each prime, and without
        // fractions, which Mod refuses.
        const BigPoly xm = randomPoly(dx, false, true), ym = randomPoly(dy, false, true);
        BigPoly rm;
        const BigPoly qm = qkDivEuclidp(rm, xm, ym, p);
        // Modulo p the identity holds only up to multiples of p, so both sides are reduced.
        EXPECT_EQ((qm * ym + rm).Mod(p), xm.Mod(p));
        EXPECT_TRUE(rm.isZero() || rm.Deg() < ym.Deg());
        EXPECT_EQ(qkPolyModPolyModp(xm, ym, p), rm);
    }
}

} // namespace
