/*
 * Fixes both directions of the polynomial notation: which text the reader accepts, and the one
 * form in which a value is written. Two tables run through parameterised tests, one aimed at the
 * written form and one at looser input, and each row is read by BigPoly and compared with the
 * expected text. The other tests cover the sparse term list, the limits on expansion, fractions
 * and a round trip of random polynomials.
 */
#include "engine/Engine.h"
#include "tests/TestRounds.h"
#include <gtest/gtest.h>
#include <random>

namespace {

struct Written {
    const char *input;
    const char *text;
};

class NotationWrites : public testing::TestWithParam<Written> {};

TEST_P(NotationWrites, ReadsAndWritesInTheCalculatorsNotation) {
    EXPECT_EQ(BigPoly(GetParam().input).Str(), GetParam().text);
}

// A positive whole coefficient on the first term is followed by a space (2 x^2), while one after a
// sign is attached (- 2x^2, + 2x); fractions take the space in both places. A lone constant keeps
// its minus attached, as in -1. Blank text reads as zero, and 1/2x^5 means one half times x^5.
INSTANTIATE_TEST_SUITE_P(
    Notation, NotationWrites,
    testing::Values(Written{"x^2 - 3x + 2", "x^2 - 3x + 2"}, Written{"x^2-3x+2", "x^2 - 3x + 2"},
                    Written{"2 - 3x + x^2", "x^2 - 3x + 2"},
                    Written{"x^3 + 1/2 x^2 - 2/3 x + 7", "x^3 + 1/2 x^2 - 2/3 x + 7"},
                    Written{"2x^2 + x - 1", "2 x^2 + x - 1"}, Written{"2x + 9", "2 x + 9"},
                    Written{"1/2x^5 - 7/4x^4", "1/2 x^5 - 7/4 x^4"},
                    Written{"x^3 - 17/15 x^3 + 2x", "- 2/15 x^3 + 2x"},
                    Written{"x^2 - x - 1", "x^2 - x - 1"}, Written{"-x + 1", "- x + 1"},
                    Written{"- x - 1", "- x - 1"}, Written{"-2x^2 + 1", "- 2x^2 + 1"},
                    Written{"-1/2 x + 3", "- 1/2 x + 3"}, Written{"20", "20"}, Written{"-1", "-1"},
                    Written{"83/12", "83/12"}, Written{"-3", "-3"}, Written{"-1/2", "-1/2"},
                    Written{"", "0"}, Written{"  \t ", "0"}, Written{"x - x", "0"},
                    Written{"3*x^2 + 2 * x", "3 x^2 + 2x"}, Written{"x + x + x^2", "x^2 + 2x"},
                    Written{"4/6 x", "2/3 x"},
                    Written{"x^4 + 2x^3 + 2x^2 + x", "x^4 + 2x^3 + 2x^2 + x"}, Written{"+5", "5"},
                    Written{"0x^3 + 1", "1"}, Written{"x^0", "1"}));

TEST(Notation, TermsAreThePolynomialWithoutItsZeros) {
    // The two x^1000000 add up to coefficient 2, and the 3x terms cancel without leaving a zero
    // entry. The list runs from the lowest power up, while writeTerms puts the highest first.
    const auto terms = readTerms("x^1000000 + 3x - 2/4 + x^1000000 - 3x");
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].power, 0);
    EXPECT_EQ(terms[0].coefficient, mpq_class(-1, 2));
    EXPECT_EQ(terms[1].power, 1000000);
    EXPECT_EQ(terms[1].coefficient, 2);
    EXPECT_EQ(writeTerms(terms), "2 x^1000000 - 1/2");
    for (const char *text : {"0", "- x^3 + 1/2 x - 7", "x^12 - 2x^5"})
        EXPECT_EQ(writeTerms(readTerms(text)), BigPoly(text).Str()) << text;
    EXPECT_THROW(readTerms("x^4194305"), qkFailure);
}

struct Typed {
    const char *input;
    const char *polynomial; // as written back
};

class NotationReadsWhatPeopleType : public testing::TestWithParam<Typed> {};

TEST_P(NotationReadsWhatPeopleType, ToTheSamePolynomialExactly) {
    EXPECT_EQ(BigPoly(GetParam().input).Str(), GetParam().polynomial) << GetParam().input;
}

// The escapes are the minus sign, en dash, middle dot, multiplication sign, superscripts and
// no-break space. Neighbouring superscripts form one exponent, so a raised 3 and 4 give x^34.
// Decimals become exact fractions: 2.5e-3 is 25/10000 = 1/400. Powers bind before division, so
// x/2^3 is 1/8 x.
INSTANTIATE_TEST_SUITE_P(
    Notation, NotationReadsWhatPeopleType,
    testing::Values(
        Typed{"X^2 + 1", "x^2 + 1"}, Typed{"\u2212x + 1", "- x + 1"}, Typed{"x \u2013 1", "x - 1"},
        Typed{"3\u00b7x \u00d7 x", "3 x^2"}, Typed{"2*x*x", "2 x^2"},
        Typed{"x\u00b2 + x\u00b9\u2070", "x^10 + x^2"}, Typed{"x\u00b3\u2074", "x^34"},
        Typed{"0.5", "1/2"}, Typed{"-1.25x", "- 5/4 x"}, Typed{"2.5e-3", "1/400"},
        Typed{"0.1", "1/10"}, Typed{".5x + 1E2", "1/2 x + 100"}, Typed{"1.", "1"},
        Typed{"(x - 1)(x + 2)", "x^2 + x - 2"}, Typed{"2(x + 1)^3 - x", "2 x^3 + 6x^2 + 5x + 2"},
        Typed{"((x+1)^2 + 1)^2", "x^4 + 4x^3 + 8x^2 + 8x + 4"},
        Typed{"(x+1)\u00b2", "x^2 + 2x + 1"}, Typed{"x(x - 1)", "x^2 - x"},
        Typed{"(1/2 x)^3 * 4", "1/2 x^3"}, Typed{"(x + 1)/2", "1/2 x + 1/2"}, Typed{"x/3", "1/3 x"},
        Typed{"x/2^3", "1/8 x"}, Typed{"2^10 x", "1024 x"}, Typed{"(x)^0 + (x+1)^0", "2"},
        Typed{"(x^2 - x^2 + 1)(x + 1)", "x + 1"}, Typed{"-(x - 1)", "- x + 1"},
        Typed{"1\u00a0+ x", "x + 1"}, Typed{"(0)(x+1)", "0"}));

// Degree alone does not decide: x^1000000 reads as a single term, but (x+1)^1000000 would expand
// to 1000001 of them.
TEST(Notation, ExpansionsPastTheCapsAreRefusedBeforeTheyAreMade) {
    // Each would take minutes and gigabytes: the size guard of x^yInt applies first.
    for (const char *text :
         {"(x+1)^1000000", "(x^3000000 + 1)(x^3000000 - 1)", "((x+1)^1000)^1000", "(2x+3)^200000"})
        EXPECT_THROW(readTerms(text), qkOverflowOrNegativeException) << text;
    // The second argument lowers the limit, so degree 40 is refused against 32. The deep nesting
    // and the huge power of ten below count as bad input, not as overflow.
    EXPECT_THROW(readTerms("(x+1)^40", 32), qkOverflowOrNegativeException);
    EXPECT_THROW(readTerms(std::string(100000, '(') + "x"), qkBadInputException);
    EXPECT_THROW(readTerms("1e99999999"), qkBadInputException);
}

// The text may use powers, decimals and the Unicode minus but must come out constant, so x is
// refused. Two adjacent numbers, as in 1 2, are not taken as a product.
TEST(Notation, NumbersReadAndWriteInLowestTerms) {
    EXPECT_EQ(BigFraction("1/2").Str(), "1/2");
    EXPECT_EQ(BigFraction(" -6/4 ").Str(), "-3/2");
    EXPECT_EQ(BigFraction("10/5").Str(), "2");
    EXPECT_EQ(BigFraction("-3").Str(), "-3");
    EXPECT_EQ(BigFraction("\u2212 0.5").Str(), "-1/2");
    EXPECT_EQ(BigFraction("(1/2)^2").Str(), "1/4");
    EXPECT_THROW(BigFraction("1/0"), qkDivideByZeroException);
    EXPECT_THROW(BigFraction("x"), qkFailure);
    EXPECT_THROW(BigFraction("1 2"), qkFailure);
}

// Random polynomials with integer and fractional coefficients of 1 to 200
// digits, gaps, negative leading terms and constants must read back as themselves.
TEST(Notation, EveryOutputReadsBackAsTheSamePolynomial) {
    std::mt19937_64 random(12345);
    // The first digit is 1 to 9, so the number has exactly n digits and is never zero, which lets
    // it serve as a denominator.
    const auto digits = [&](int n) {
        std::string s(1, static_cast<char>('1' + random() % 9));
        for (int i = 1; i < n; ++i)
            s += static_cast<char>('0' + random() % 10);
        return mpz_class(s);
    };
    for (int round = 0; round < testRounds(400); ++round) {
        const int degree = static_cast<int>(random() % 12) - 1; // -1: the zero polynomial
        std::vector<mpq_class> c(static_cast<size_t>(degree + 1));
        for (auto &v : c) {
            // The top coefficient can be skipped too, so the vector may end in zeros and the
            // degree come out lower than drawn.
            if (random() % 4 == 0) continue; // a missing term
            mpq_class q(digits(1 + static_cast<int>(random() % 200)),
                        random() % 2 ? mpz_class(1) : digits(1 + static_cast<int>(random() % 200)));
            // GMP compares fractions correctly only in lowest terms, and the two-part constructor
            // does not reduce.
            q.canonicalize();
            v = random() % 2 ? q : mpq_class(-q);
        }
        const BigPoly p(c);
        EXPECT_EQ(BigPoly(p.Str()), p) << p.Str();
        EXPECT_EQ(BigPoly(p.Str()).Str(), p.Str());
    }
}

} // namespace
