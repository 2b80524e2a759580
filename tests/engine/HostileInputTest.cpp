#include "engine/Engine.h"
#include <gtest/gtest.h>

namespace {

TEST(HostileInput, MalformedTextIsAFailureNeverACrash) {
    const std::string cases[] = {
        "x^^2",         "3x+", "abc", "1/0 x",     "x^-1",  "y^2",
        "x^2 3",        "--x", "+-x", "x^",        "x^2.5", "1.5.x",
        "3x*",          "*x",  "x y", "x^4194305", "()",    std::string("x\0+1", 4),
        "\xff\xfe\x01", "1/",  "/2",  "x^2 + + 1"};
    for (const auto &text : cases)
        EXPECT_THROW(BigPoly{text}, qkFailure) << text;
}

TEST(HostileInput, HugeExponentsAreRefusedWithoutReadingThemAll) {
    EXPECT_THROW(BigPoly("x^" + std::string(1 << 20, '9')), qkBadInputException);
    EXPECT_NO_THROW(BigPoly("x^1000000"));
    // The largest degree x^yInt writes reads back.
    EXPECT_NO_THROW(readTerms("x^" + std::to_string(limits::maxPowerDegree)));
}

TEST(HostileInput, ALongCoefficientIsJustANumber) {
    // Coefficients are of unlimited length: a megabyte of digits reads, in linear memory.
    const std::string digits(1 << 20, '7');
    const BigPoly p(digits + "x + 1");
    EXPECT_EQ(p.Deg(), 1);
    EXPECT_EQ(p.GetCoeff(1).Str(), digits);
}

// Each expansion within the caps is fine; many of them in one text end at the reader's
// budget, so no text keeps the reader working without bound.
TEST(HostileInput, ManyExpansionsEndAtTheReadersBudget) {
    EXPECT_NO_THROW(readTerms("(x + 1)^3000"));
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += "+ (x + 1)^3000 ";
    EXPECT_THROW(readTerms(many), qkOverflowOrNegativeException);
    EXPECT_THROW(readTerms(std::string(1000, '(') + "x" + std::string(1000, ')')),
                 qkBadInputException);
}

TEST(HostileInput, ZeroDenominatorIsADivisionByZero) {
    EXPECT_THROW(BigPoly("x + 1/0"), qkDivideByZeroException);
}

} // namespace
