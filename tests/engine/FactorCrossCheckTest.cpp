// Factor over GF(p) runs on NTL for odd p; PARI's own factorization is the reference.
#include "engine/Engine.h"
#include "tests/TestRounds.h"
#include "tests/engine/PariReference.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

namespace {

// A monic polynomial with random coefficients below 10^6.
BigPoly randomMonic(int degree, std::mt19937_64 &random) {
    std::vector<mpq_class> c(static_cast<size_t>(degree) + 1);
    for (auto &v : c)
        v = static_cast<long>(random() % 1000000);
    c.back() = 1;
    return BigPoly(std::move(c));
}

std::vector<std::string> sortedLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line) && !line.empty();)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// PARI's factors, written as Factor writes its lines ("(f)^k" for k > 1), sorted.
std::vector<std::string> pariFactorLines(const BigPoly &f, std::int64_t p) {
    const pari_sp top = avma;
    const std::string query = "centerlift(factormod(" + gpText(f) + "," + std::to_string(p) + "))";
    GEN fa = gp_read_str(query.c_str());
    std::string lines = "Irreducible Factors = " + std::to_string(nbrows(fa)) + "\n";
    for (long i = 1; i <= nbrows(fa); ++i) {
        char *text = GENtostr(gcoeff(fa, i, 1));
        const std::string factor = BigPoly(text).Str();
        pari_free(text);
        const long k = itos(gcoeff(fa, i, 2));
        lines += (k > 1 ? "(" + factor + ")^" + std::to_string(k) : factor) + "\n";
    }
    set_avma(top);
    return sortedLines(lines);
}

TEST(FactorCrossCheck, AgreesWithPariOnEveryKindOfPrime) {
    std::mt19937_64 random(11);
    const std::int64_t primes[] = {
        2, 3, 65537, 2147483647, 2305843009213693951, 9223372036854775783};
    for (int round = 0; round < testRounds(1); ++round)
        for (const std::int64_t p : primes) {
            // Repeated factors and a random part of higher degree.
            const BigPoly a = randomMonic(3, random), b = randomMonic(5, random),
                          c = randomMonic(2, random), d = randomMonic(40, random);
            for (const BigPoly &f : {(a ^ 3) * b * (c ^ 2), d, d * d * a}) {
                const std::string ours = qkPolyFactor(f, p); // also starts PARI for the reference
                EXPECT_EQ(sortedLines(ours.substr(0, ours.find("\n\n") + 1)), pariFactorLines(f, p))
                    << "p = " << p << ", f = " << f.Str();
                const std::string overGFp = ours.substr(ours.find("GF(p):\n") + 7);
                EXPECT_EQ(overGFp.substr(0, overGFp.find('\n')), f.Mod(p).Str()) << p;
            }
        }
}

} // namespace
