#include "engine/Engine.h"
#include <gtest/gtest.h>

namespace {

const char *quartic = "x^4 - 6x^3 + 14x^2 - 15x + 6";

std::string lastLines(const std::string &text, const std::string &heading) {
    const auto at = text.find(heading);
    return at == std::string::npos ? "" : text.substr(at + heading.size());
}

TEST(Factor, OverTheIntegersIsCompleteAndCertified) {
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly(quartic)),
              "Irreducible Factors = 3\nx - 1\nx - 2\nx^2 - 3x + 3\n");
    EXPECT_EQ(qkPolyFactorOverIntegers(
                  BigPoly("x^9 - 4x^8 + 4x^7 - x^6 + 5x^5 - 8x^4 + 4x^3 - x^2 + 4x - 4")),
              "Irreducible Factors = 4\n(x - 2)^2\nx - 1\nx^2 + x + 1\nx^4 + 1\n");
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x^4 + 1")), "Irreducible Factors = 1\nx^4 + 1\n");
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x")), "Irreducible Factors = 1\nx\n");
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x^3")), "Irreducible Factors = 1\n(x)^3\n");
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("1")), "Irreducible Factors = 0\n");
    // Ties of degree: higher multiplicity first, then smaller coefficients, positive first.
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x") * BigPoly("x + 1") * BigPoly("x - 1") *
                                       BigPoly("x + 2") * BigPoly("x + 2")),
              "Irreducible Factors = 4\n(x + 2)^2\nx\nx + 1\nx - 1\n");
}

TEST(Factor, OverGFpListsFactorsAndBothProducts) {
    EXPECT_EQ(qkPolyFactor(BigPoly(quartic), 2),
              "Irreducible Factors = 3\nx\nx + 1\nx^2 + x + 1\n\nproduct over GF(p):\nx^4 + x\n\n"
              "product over Z:\nx^4 + 2x^3 + 2x^2 + x\n");
    EXPECT_EQ(qkPolyFactor(BigPoly("x^4 + 1"), 2),
              "Irreducible Factors = 1\n(x + 1)^4\n\nproduct over GF(p):\nx^4 + 1\n\n"
              "product over Z:\nx^4 + 4x^3 + 6x^2 + 4x + 1\n");
    // With p above twice the largest coefficient the modular factors are the integer ones.
    for (std::int64_t p : {31, 37, 41}) {
        const std::string text = qkPolyFactor(BigPoly(quartic), p);
        const std::string overZ = lastLines(text, "product over Z:\n");
        EXPECT_EQ(overZ == std::string(quartic) + "\n", p == 41) << p << "\n" << text;
        const std::string overGFp = lastLines(text, "product over GF(p):\n");
        EXPECT_EQ(overGFp.substr(0, overGFp.find('\n')), BigPoly(quartic).Mod(p).Str());
    }
}

TEST(Factor, EveryPrimeUpToSixtyThreeBitsWorks) {
    const std::int64_t p = 9223372036854775783;
    const std::string text = qkPolyFactor(BigPoly("x^2 - 1"), p);
    EXPECT_EQ(text.substr(0, text.find("\n\n")), "Irreducible Factors = 2\nx + 1\nx - 1");
}

TEST(Factor, RefusesWhatItCannotFactor) {
    EXPECT_THROW(qkPolyFactorOverIntegers(BigPoly("2x + 1")), qkFailure);
    EXPECT_THROW(qkPolyFactor(BigPoly("x^2 + 1/2"), 5), qkFailure);
    EXPECT_THROW(qkPolyFactor(BigPoly("0"), 5), qkFailure);
}

} // namespace
