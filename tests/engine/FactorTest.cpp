/*
 * Pins down the exact text the factoring calls write, over the integers and modulo a prime, and
 * the reading of that text back into a list. Expected strings are compared whole, so the order of
 * factors, the parentheses around repeated ones and the blank line before each product are part of
 * the contract. Binomials are also factored by a second route and the two answers compared. The
 * later tests run text through readFactorList and writeFactorList in both directions, then feed
 * the reader near misses it must reject.
 */
#include "engine/Engine.h"
#include <gtest/gtest.h>
#include <set>

namespace {

// Equals (x - 1)(x - 2)(x^2 - 3x + 3). It is spelled exactly as the engine writes polynomials,
// because one test compares output with this string itself.
const char *quartic = "x^4 - 6x^3 + 14x^2 - 15x + 6";

// Returns everything after the first occurrence of the heading to the end of the text, later
// sections included, or an empty string when the heading is absent.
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
    // x^4 + 1 is irreducible over the integers yet splits modulo every prime, so modular factors
    // alone would give a wrong answer here.
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x^4 + 1")), "Irreducible Factors = 1\nx^4 + 1\n");
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x")), "Irreducible Factors = 1\nx\n");
    // The count is of distinct factors, not of multiplicities: x^3 counts as 1.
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
        // The quadratic x^2 - 3x + 3 has discriminant -3, a square modulo 31 and 37 but not 41.
        // Modulo 31 it becomes (x - 7)(x + 4), whose integer product ends in -28 instead of 3, so
        // just p = 41 gives the quartic back over Z.
        EXPECT_EQ(overZ == std::string(quartic) + "\n", p == 41) << p << "\n" << text;
        const std::string overGFp = lastLines(text, "product over GF(p):\n");
        // The product over Z follows in the same text, hence the cut at the first newline.
        EXPECT_EQ(overGFp.substr(0, overGFp.find('\n')), BigPoly(quartic).Mod(p).Str());
    }
}

TEST(Factor, EveryPrimeUpToSixtyThreeBitsWorks) {
    // This is 2^63 - 25, the largest prime below 2^63; the sum of two residues can already exceed
    // a signed 64-bit word.
    const std::int64_t p = 9223372036854775783;
    const std::string text = qkPolyFactor(BigPoly("x^2 - 1"), p);
    EXPECT_EQ(text.substr(0, text.find("\n\n")), "Irreducible Factors = 2\nx + 1\nx - 1");
}

// Binomials x^v (x^n - a) are split by their structure; x^2 + x + 7 times one is not a
// binomial, so PARI's general factoring checks every split, Aurifeuillian ones included.
TEST(Factor, BinomialsSplitByTheirStructureAsPariFactorsThem) {
    // x^n - a splits when a is a q-th power for a prime q dividing n, or when 4 divides n and a =
    // -4b^4. The list has squares, cubes, a fifth power (3125) and -4 and -64 for the second case,
    // while 2, -2 and 72 never split.
    const long as[] = {1, -1, 2, -2, 4, -4, 8, 16, -27, 64, -64, 324, 72, 3125};
    for (long n = 1; n <= 24; ++n)
        for (const long a : as)
            for (const long v : {0L, 2L}) {
                std::vector<mpq_class> c(static_cast<size_t>(n + v) + 1);
                c.back() = 1;
                // Since n is at least 1, this slot is never the leading one. With v = 2 the factor
                // (x)^2 joins the list.
                c[static_cast<size_t>(v)] = -a;
                const BigPoly binomial(c);
                const std::string alone = qkPolyFactorOverIntegers(binomial);
                const std::string withLinear =
                    qkPolyFactorOverIntegers(binomial * BigPoly("x^2 + x + 7"));
                // The same factor lines, x^2 + x + 7 aside (its place in the order may differ).
                const auto lines = [](std::string text, bool dropLinear) {
                    std::multiset<std::string> out;
                    // Drops the count line, which differs by one between the two texts.
                    text = text.substr(text.find('\n') + 1);
                    for (size_t at; (at = text.find('\n')) != std::string::npos;
                         text = text.substr(at + 1))
                        if (!dropLinear || text.substr(0, at) != "x^2 + x + 7")
                            out.insert(text.substr(0, at));
                    return out;
                };
                EXPECT_EQ(lines(alone, false), lines(withLinear, true)) << binomial.Str();
            }
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x^10006 - 4")),
              "Irreducible Factors = 2\nx^5003 + 2\nx^5003 - 2\n");
    // With y = x^3 this is y^4 + 4 * 2^4 = (y^2 + 4y + 8)(y^2 - 4y + 8), and each half splits
    // again into degrees 2 and 4.
    EXPECT_EQ(qkPolyFactorOverIntegers(BigPoly("x^12 + 64")),
              "Irreducible Factors = 4\nx^2 + 2x + 2\nx^2 - 2x + 2\nx^4 + 2x^3 + 2x^2 + 4x + 4\n"
              "x^4 - 2x^3 + 2x^2 - 4x + 4\n");
}

TEST(Factor, RefusesWhatItCannotFactor) {
    EXPECT_THROW(qkPolyFactorOverIntegers(BigPoly("2x + 1")), qkFailure);
    EXPECT_THROW(qkPolyFactor(BigPoly("x^2 + 1/2"), 5), qkFailure);
    EXPECT_THROW(qkPolyFactor(BigPoly("0"), 5), qkFailure);
}

} // namespace

namespace {

// Factor's text, read back, writes again as the same text: the list it holds is the one
// Factor wrote.
TEST(FactorsText, ReadsBackWhatFactorWrites) {
    // The checks after the loop pick texts by index (0, 2 and 5), so new entries belong at the
    // end.
    const std::string texts[] = {
        qkPolyFactorOverIntegers(
            BigPoly("x^9 - 4x^8 + 4x^7 - x^6 + 5x^5 - 8x^4 + 4x^3 - x^2 + 4x - 4")),
        qkPolyFactorOverIntegers(BigPoly("1")),
        qkPolyFactor(BigPoly(quartic), 2),
        qkPolyFactor(BigPoly("x^4 + 1"), BigInteger("18446744073709551629")),
        qkPolyFactor(BigPoly("1"), 5),
        qkPolyFactorAny(BigPoly("-4x^3 + x"), 0),
        qkPolyFactorAny(BigPoly("3x^2 + 3"), 7),
    };
    for (const auto &text : texts) {
        const auto list = readFactorList(text);
        ASSERT_TRUE(list) << text;
        EXPECT_EQ(writeFactorList(*list), text);
    }
    const auto list = readFactorList(texts[0]);
    ASSERT_EQ(list->factors.size(), 4);
    EXPECT_EQ(writeTerms(list->factors[0].poly), "x - 2");
    EXPECT_EQ(list->factors[0].multiplicity, 2);
    EXPECT_EQ(list->factors[3].multiplicity, 1);
    EXPECT_FALSE(list->constant);
    // -4x^3 + x is -1 times x(2x + 1)(2x - 1): the sign goes to the constant.
    EXPECT_EQ(readFactorList(texts[5])->constant, mpq_class(-1));
    const auto overGFp = readFactorList(texts[2]);
    ASSERT_EQ(overGFp->products.size(), 2);
    EXPECT_EQ(overGFp->products[0].domain, "GF(p)");
    EXPECT_EQ(writeTerms(overGFp->products[1].poly), "x^4 + 2x^3 + 2x^2 + x");
}

TEST(FactorsText, WritesAListThatReadsBackTheSame) {
    FactorList list;
    list.constant = mpq_class(-3, 7);
    list.factors = {{readTerms("x^2 + 1/2"), 3}, {readTerms("x"), 12}, {readTerms("x - 5"), 1}};
    // An empty term list is the zero polynomial, written as "0" and read back as empty. The
    // products need not match the factors, as the writer does not multiply them out.
    list.products = {{"GF(p)", readTerms("x^5 + 1")}, {"Z", {}}};
    const std::string text = writeFactorList(list);
    EXPECT_EQ(text, "Irreducible Factors = 3\nconstant: -3/7\n(x^2 + 1/2)^3\n(x)^12\nx - 5\n\n"
                    "product over GF(p):\nx^5 + 1\n\nproduct over Z:\n0\n");
    const auto read = readFactorList(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->constant, list.constant);
    ASSERT_EQ(read->factors.size(), list.factors.size());
    for (size_t i = 0; i < list.factors.size(); ++i) {
        EXPECT_EQ(writeTerms(read->factors[i].poly), writeTerms(list.factors[i].poly));
        EXPECT_EQ(read->factors[i].multiplicity, list.factors[i].multiplicity);
    }
    ASSERT_EQ(read->products.size(), 2);
    EXPECT_EQ(read->products[1].domain, "Z");
    EXPECT_TRUE(read->products[1].poly.empty());
}

// Each text is close to a valid one: a count that disagrees with the lines, an exponent of 1
// written out, a constant that is no number, or a product lacking its blank line, colon or
// polynomial.
TEST(FactorsText, ReadsNoOtherText) {
    for (const char *text :
         {"", "x + 1", "Irreducible Factors = 2\nx + 1\n",
          "Irreducible Factors = 1\nx + 1\nx - 1\n", "Irreducible Factors = \n",
          "Irreducible Factors = 1\n(x + 1)^1\n", "Irreducible Factors = 1\n(x + 1)^\n",
          "Irreducible Factors = 1\nx +\n", "Irreducible Factors = 0\nconstant: x\n",
          "Irreducible Factors = 1\nx\nproduct over Z:\nx\n",
          "Irreducible Factors = 1\nx\n\nproduct over Z\nx\n",
          "Irreducible Factors = 1\nx\n\nproduct over Z:\n"})
        EXPECT_FALSE(readFactorList(text)) << text;
}

} // namespace
