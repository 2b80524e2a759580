// Property rounds on random inputs, PARI the independent judge: a factorisation multiplies
// back to its input and its factors are irreducible; a GCD divides both inputs and has the
// degree of the common factor they were built with.
#include "engine/Engine.h"
#include "tests/TestRounds.h"
#include "tests/engine/PariReference.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Primes of every size the engine handles apart: GF(2), small, one word, past a word.
constexpr std::int64_t primes[] = {2, 3, 101, 2305843009213693951};

// Degree `degree` with coefficients below `bound` in magnitude (modulo p: in [0, p)) and a
// leading one that does not vanish.
BigPoly randomPoly(long degree, std::int64_t bound, bool modular, std::mt19937_64 &random) {
    const auto draw = [&] {
        const auto span = static_cast<std::uint64_t>(modular ? bound : 2 * bound - 1);
        const auto v = static_cast<std::int64_t>(random() % span);
        return modular ? v : v - (bound - 1);
    };
    std::vector<mpq_class> c(static_cast<size_t>(degree) + 1);
    for (auto &v : c)
        v = static_cast<long>(draw());
    while (c.back() == 0)
        c.back() = static_cast<long>(draw());
    return BigPoly(std::move(c));
}

long pick(long low, long high, std::mt19937_64 &random) {
    return low + static_cast<long>(random() % static_cast<std::uint64_t>(high - low + 1));
}

// A product of a few random factors, some repeated.
BigPoly randomProduct(std::int64_t bound, bool modular, std::mt19937_64 &random) {
    BigPoly out(std::vector<mpq_class>{1});
    for (long n = pick(1, 4, random); n > 0; --n)
        out = out * (randomPoly(pick(1, 5, random), bound, modular, random) ^ pick(1, 3, random));
    return out;
}

struct Factored {
    BigPoly constant{std::vector<mpq_class>{1}};
    std::vector<std::pair<BigPoly, long>> factors;
};

// Factor's text read back: the count, "constant: C", one factor a line, "(f)^k" for k > 1.
Factored readFactored(const std::string &text) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const size_t count = std::stoul(line.substr(line.find("= ") + 2));
    Factored out;
    while (std::getline(in, line) && !line.empty()) {
        if (line.starts_with("constant: ")) {
            out.constant = BigPoly(line.substr(10));
        } else if (const size_t close = line.rfind(")^"); line.starts_with('(')) {
            out.factors.emplace_back(BigPoly(line.substr(1, close - 1)),
                                     std::stol(line.substr(close + 2)));
        } else {
            out.factors.emplace_back(BigPoly(line), 1);
        }
    }
    EXPECT_EQ(out.factors.size(), count) << text;
    return out;
}

BigPoly product(const Factored &f) {
    BigPoly out = f.constant;
    for (const auto &[factor, k] : f.factors)
        out = out * (factor ^ k);
    return out;
}

// Checks the factorisation of x over Q (p = 0) or modulo p against PARI.
void expectSoundFactorisation(const BigPoly &x, std::int64_t p) {
    const std::string text = qkPolyFactorAny(x, p);
    const Factored f = readFactored(text);
    const BigPoly back = product(f);
    if (p == 0)
        EXPECT_EQ(back, x) << text;
    else
        EXPECT_TRUE((back - x).Mod(p).isZero()) << "p = " << p << "\n" << text;
    std::set<std::string> seen;
    for (const auto &[factor, k] : f.factors) {
        EXPECT_GE(factor.Deg(), 1) << text;
        EXPECT_GE(k, 1) << text;
        EXPECT_TRUE(seen.insert(factor.Str()).second) << "a factor listed twice\n" << text;
        if (p == 0) {
            EXPECT_EQ(pariLong("polisirreducible(" + gpText(factor) + ")"), 1) << factor.Str();
            EXPECT_EQ(pariLong("content(" + gpText(factor) + ") == 1"), 1) << factor.Str();
            EXPECT_GT(factor.coefficients().back(), 0) << factor.Str();
        } else {
            EXPECT_EQ(pariLong("polisirreducible(" + gpTextModp(factor, p) + ")"), 1)
                << "p = " << p << ": " << factor.Str();
            EXPECT_EQ(factor.coefficients().back(), 1) << factor.Str();
        }
    }
}

TEST(FactorProperties, FactorsMultiplyBackAndAreIrreducibleOverQ) {
    std::mt19937_64 random(31);
    for (int round = 0; round < testRounds(20); ++round) {
        BigPoly x = randomProduct(10, false, random);
        // A content and a denominator now and then: Factor takes them out as the constant.
        if (round % 3 == 1) x = x * BigPoly("-6/35");
        expectSoundFactorisation(x, 0);
    }
}

TEST(FactorProperties, FactorsMultiplyBackAndAreIrreducibleModuloP) {
    std::mt19937_64 random(37);
    for (int round = 0; round < testRounds(5); ++round)
        for (const std::int64_t p : primes) {
            expectSoundFactorisation(randomProduct(p, true, random).Mod(p), p);
            // One dense factor of higher degree, alone and squared.
            const BigPoly dense = randomPoly(pick(10, 30, random), p, true, random);
            expectSoundFactorisation(dense.Mod(p), p);
            expectSoundFactorisation((dense * dense).Mod(p), p);
        }
}

// Past the degree from which Factor shares its steps out over threads (2000 over GF(2),
// 500 for p in a word, 300 past it): a dense part with small factors, some repeated,
// beside it, so that the distinct-degree step meets every interval and the equal-degree
// step many factors of one degree.
BigPoly threadedCase(std::int64_t p, std::mt19937_64 &random) {
    const long low = p == 2 ? 2000 : 500;
    BigPoly x = randomPoly(pick(low, low + 60, random), p, true, random);
    for (int i = 0; i < 12; ++i)
        x = x * (randomPoly(pick(1, 4, random), p, true, random) ^ pick(1, 2, random));
    return x.Mod(p);
}

TEST(FactorProperties, FactorsMultiplyBackAndAreIrreducibleOnThreads) {
    std::mt19937_64 random(43);
    for (int round = 0; round < testRounds(2); ++round)
        for (const std::int64_t p : primes)
            expectSoundFactorisation(threadedCase(p, random), p);
}

// Threads change the work's order, never the factors.
TEST(FactorProperties, OneThreadAndManyGiveTheSameFactors) {
    std::mt19937_64 random(47);
    const char *before = std::getenv("VARNEX_THREADS");
    const std::string saved = before ? before : "";
    for (const std::int64_t p :
         {std::int64_t{2}, std::int64_t{3}, std::int64_t{65537}, primes[3]}) {
        const BigPoly x = threadedCase(p, random);
        setenv("VARNEX_THREADS", "1", 1);
        const std::string one = qkPolyFactorAny(x, p);
        setenv("VARNEX_THREADS", "7", 1);
        EXPECT_EQ(qkPolyFactorAny(x, p), one) << "p = " << p;
    }
    if (before)
        setenv("VARNEX_THREADS", saved.c_str(), 1);
    else
        unsetenv("VARNEX_THREADS");
}

// a and b of degree up to 5 with no common factor, as PARI sees it over Q or modulo p.
std::pair<BigPoly, BigPoly> coprimePair(std::int64_t bound, std::int64_t p,
                                        std::mt19937_64 &random) {
    for (;;) {
        const BigPoly a = randomPoly(pick(0, 5, random), bound, p != 0, random),
                      b = randomPoly(pick(0, 5, random), bound, p != 0, random);
        const std::string gcd = p == 0 ? "gcd(" + gpText(a) + "," + gpText(b) + ")"
                                       : "gcd(" + gpTextModp(a, p) + "," + gpTextModp(b, p) + ")";
        if (pariLong("poldegree(" + gcd + ")") == 0) return {a, b};
    }
}

TEST(GcdProperties, GcdOfCommonFactorTimesCoprimesIsThatFactor) {
    std::mt19937_64 random(41);
    for (int round = 0; round < testRounds(10); ++round) {
        // Over Q: the GCD is g made monic, and it divides both.
        const BigPoly g = randomPoly(pick(1, 4, random), 50, false, random);
        const auto [a, b] = coprimePair(50, 0, random);
        const BigPoly x = g * a, y = g * b, gcd = qkGCD(x, y);
        const mpq_class lead = g.coefficients().back();
        const BigPoly monicG = g * BigPoly(std::vector<mpq_class>{1 / lead});
        EXPECT_EQ(gcd, monicG) << x.Str() << ", " << y.Str();
        BigPoly r;
        qkDivEuclid(r, x, gcd);
        EXPECT_TRUE(r.isZero()) << x.Str();
        qkDivEuclid(r, y, gcd);
        EXPECT_TRUE(r.isZero()) << y.Str();
        EXPECT_EQ(pariLong("poldegree(gcd(" + gpText(x) + "," + gpText(y) + "))"), gcd.Deg());
    }
    for (int round = 0; round < testRounds(5); ++round)
        for (const std::int64_t p : primes) {
            // Modulo p: g monic, so the GCD is g itself.
            std::vector<mpq_class> monic =
                randomPoly(pick(1, 4, random), p, true, random).coefficients();
            monic.back() = 1;
            const BigPoly g(std::move(monic));
            const auto [a, b] = coprimePair(p, p, random);
            const BigPoly x = (g * a).Mod(p), y = (g * b).Mod(p), gcd = qkGCDp(x, y, p);
            EXPECT_EQ(gcd.Deg(), g.Deg()) << "p = " << p << ": " << x.Str() << ", " << y.Str();
            EXPECT_TRUE((gcd - g).Mod(p).isZero()) << "p = " << p << ": " << gcd.Str();
            BigPoly r;
            qkDivEuclidp(r, x, gcd, p);
            EXPECT_TRUE(r.Mod(p).isZero()) << "p = " << p << ": " << x.Str();
            qkDivEuclidp(r, y, gcd, p);
            EXPECT_TRUE(r.Mod(p).isZero()) << "p = " << p << ": " << y.Str();
        }
}

} // namespace
