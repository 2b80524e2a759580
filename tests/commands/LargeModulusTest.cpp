// A p of any size, exact: every command that reads p, modulo three primes past a word and
// two composites. The expected values are gp's (centerlift of the result modulo p).
#include "commands/CommandTable.h"
#include "engine/BigPoly.h"
#include <gtest/gtest.h>

namespace {

// Both numbers are longer than a 64-bit word. They exceed 2^64 + 13 but stay far below 2^127 - 1,
// so the first prime reduces them while the other two leave them as typed.
const std::string a = "123456789012345678901234567890", b = "98765432109876543210987654321";
// Put together from a and b, which must be defined first: globals in one file are initialized in
// the order they appear.
const std::string X = a + "x^3 + 5", Y = "x^2 - " + b;
// Degree 5 by degree 2, so division must give a quotient of degree 3 and leave a remainder below
// degree 2.
const std::string D = "x^5 + 3x + 1", E = "x^2 + " + a + "x + 7";

struct Expected {
    const char *p; // as typed: an expression
    // Results for the operands used in the prime test below. The remainder serves both div, where
    // it arrives in r, and xmody, where it arrives in z.
    const char *add, *sub, *mul, *quotient, *remainder, *power, *gcd, *modP, *value;
    // Listed in the order the factor command prints them, which the test compares as text.
    const char *factors[2]; // of x^4 + 1
};

// Some entries can be verified by hand. Modulo 2^127 - 1, 2^300 = 2^(300 - 254) = 2^46, so 2^300 +
// 1 is 70368744177665. There too (2^64)^2 = 2^128 = 2, and therefore (x^2 + 2^64 x + 1)(x^2 - 2^64
// x + 1) has no x^2 term and equals x^4 + 1.
const Expected primes[] = {
    {"2^64 + 13",
     "-4362896386876163257*x^3 + x^2 + 2079001785139771",
     "-4362896386876163257*x^3 - x^2 - 2079001785139761",
     "-4362896386876163257*x^5 - 8036232474447438340*x^3 + 5*x^2 + 10395008925698830",
     "x^3 + 4362896386876163257*x^2 - 202808347182448354*x + 4858123736357853168",
     "-4642908473969769747*x + 2886621992914131083",
     "8747377128906601977*x^7 - 1550513404191112567*x^6 - 4749765739134133552*x^5 + "
     "2028717485020899683*x^4 - 2010551128150903185*x^3 - 4258975290831415287*x^2 + "
     "6353213439285960459*x + 1",
     "x + 2079001785139766",
     "502450425614565377*x + 7",
     "2550720050767753339",
     {"x^2 + 2370518075556110396", "x^2 - 2370518075556110396"}},
    {"2^127 - 1",
     "123456789012345678901234567890*x^3 + x^2 - 98765432109876543210987654316",
     "123456789012345678901234567890*x^3 - x^2 + 98765432109876543210987654326",
     "123456789012345678901234567890*x^5 - 82544020355360328516762341607148724078*x^3 + 5*x^2 "
     "- 493827160549382716054938271605",
     "x^3 - 123456789012345678901234567890*x^2 + 76266579520188412428754099219286390381*x - "
     "3742065135437038679784916135168823963",
     "-49442370992702426732802485707166703432*x + 26194455948059270758494412946181767742",
     "55161607264778881514451093284284576883*x^7 - 32786817727678108595039138639925438448*x^6 - "
     "3722462113481439157394398734390741917*x^5 + 50415438704213277077926041057632586327*x^4 - "
     "39168843226346261889832577380037000922*x^3 + 70327518779733575418650350162057246605*x^2 + "
     "864197523086419752308641975230*x + 1",
     "x - 98765432109876543210987654321",
     "70368744177665*x + 7",
     "2596594091516118135258487073014007",
     {"x^2 + 18446744073709551616x + 1", "x^2 - 18446744073709551616x + 1"}},
    {"2^255 - 19",
     "123456789012345678901234567890*x^3 + x^2 - 98765432109876543210987654316",
     "123456789012345678901234567890*x^3 - x^2 + 98765432109876543210987654326",
     "123456789012345678901234567890*x^5 - "
     "12193263113702179522618503273362292333223746380111126352690*x^3 + 5*x^2 - "
     "493827160549382716054938271605",
     "x^3 - 123456789012345678901234567890*x^2 + "
     "15241578753238836750495351562536198787501905199875019052093*x + "
     "24913268429493383144004127189237168279836376736274404894893960267923424021024",
     "-20810897184714714657661657412987602029120985692138650245288997328675290730730*x - "
     "704745150479388872672412811628316178949660155459988205071345863594273687320",
     "-11093584400937944761317278603473875838185945047839083427032913137530769215989*x^7 + "
     "21047500309952267301672778260015014498198647722646808555169380234844819738657*x^6 + "
     "13113336606264608709316971050245797060907619551074080540827884525572522258047*x^5 + "
     "24267178577540268437613776732450341641103799565917016485259711455939170375467*x^4 - "
     "3523725752396944363362064058141580894748300716806114409307346656366430170505*x^3 + "
     "320073153818015571760402382813260174537540009197375400094100*x^2 + "
     "864197523086419752308641975230*x + 1",
     "x - 98765432109876543210987654321",
     "668503069687809*x + 7",
     "378712625541744232990089073955540622973311997190385811329734698725034426615",
     {"x^2 + 19681161376707505956807079304988542015446066515923890162744021073123829784752",
      "x^2 - 19681161376707505956807079304988542015446066515923890162744021073123829784752"}},
};

Outcome run(const char *command, const std::string &x, const std::string &y, const char *p,
            const std::string &m = "") {
    // The command must be a name the table knows, because the lookup is dereferenced directly. The
    // z and r boxes hold text that is no polynomial, standing for leftovers of an earlier result,
    // and must not affect the outcome.
    return runCommand(*findCommand(command), {x, y, "old z", "old r", p, m});
}

// z read back as a polynomial equals gp's.
void expectPoly(const Outcome &out, const char *expected, const char *what, const char *p) {
    ASSERT_TRUE(out.z) << what << " modulo " << p << ": " << out.reason.value_or("");
    // Parsing both sides makes spelling such as "*" irrelevant. Nothing is reduced modulo p here,
    // so a coefficient that is right only up to a multiple of p still fails.
    EXPECT_EQ(BigPoly(*out.z), BigPoly(expected)) << what << " modulo " << p << ": " << *out.z;
}

TEST(LargeModulus, EveryCommandIsExactModuloPrimesPastAWord) {
    for (const Expected &e : primes) {
        expectPoly(run("add", X, Y, e.p), e.add, "add", e.p);
        expectPoly(run("sub", X, Y, e.p), e.sub, "sub", e.p);
        expectPoly(run("mul", X, Y, e.p), e.mul, "mul", e.p);
        const Outcome div = run("div", D, E, e.p);
        expectPoly(div, e.quotient, "div", e.p);
        // A missing r is read as an empty string, so the comparison can still be made and
        // reported.
        EXPECT_EQ(BigPoly(div.r.value_or("")), BigPoly(e.remainder)) << e.p;
        expectPoly(run("xmody", D, E, e.p), e.remainder, "xmody", e.p);
        // The exponent goes in y. The coefficient of x in the result is 7a, which appears
        // unreduced for the two larger primes.
        expectPoly(run("pow", a + "x + 1", "7", e.p), e.power, "pow", e.p);
        // The operands share just the factor x - b, so the answer shows b reduced modulo p.
        expectPoly(run("gcd", "(x - 1)(x - " + b + ")", "(x - " + b + ")(x + 2)", e.p), e.gcd,
                   "gcd", e.p);
        expectPoly(run("xmodp", "(2^300 + 1)x + 7", "", e.p), e.modP, "xmodp", e.p);
        // The point of evaluation is typed in y as an expression far larger than the first two
        // primes.
        expectPoly(run("eval", "x^5 + x + 1", "2^200 + 3", e.p), e.value, "eval", e.p);
        const Outcome factor = run("factor", "x^4 + 1", "", e.p);
        ASSERT_TRUE(factor.z) << e.p << ": " << factor.reason.value_or("");
        // The text up to the first blank line holds the count and the factors. The expected
        // factors pass through Str(), so the output must use the same notation and order.
        EXPECT_EQ(factor.z->substr(0, factor.z->find("\n\n")),
                  "Irreducible Factors = 2\n" + BigPoly(e.factors[0]).Str() + "\n" +
                      BigPoly(e.factors[1]).Str())
            << e.p;
        // The output also multiplies the factors back together, and that product must be the
        // polynomial that was entered.
        EXPECT_NE(factor.z->find("product over GF(p):\nx^4 + 1\n"), std::string::npos) << e.p;
        // Fields past the tables' caps are refused with their reason, in x as before.
        for (const char *table : {"gengroup", "zechlogs"})
            EXPECT_NE(run(table, "x^2 + 1", "", e.p).reason.value_or("").find("is too large"),
                      std::string::npos)
                << table << " " << e.p;
        // This command works from m, not from x, so x and y stay empty. With no reason given the
        // search runs on an empty string and the check fails.
        EXPECT_NE(run("primpolys", "", "", e.p, "2").reason.value_or("").find("is too large"),
                  std::string::npos)
            << e.p;
    }
    // 2^255 - 19 = 1 mod 12: x^12 - 1 splits into 12 linear factors, as gp's polrootsmod says.
    EXPECT_TRUE(run("factor", "x^12 - 1", "", "2^255 - 19")
                    .z.value_or("")
                    .starts_with("Irreducible Factors = 12\n"));
}

// A composite p of any size: the commands that need a prime refuse it in p, with a factor;
// the others work modulo it, as they do modulo a small composite.
TEST(LargeModulus, CompositesAreRefusedInPWithAFactor) {
    const std::vector<const char *> all = {"div",      "xmody",    "factor",
                                           "gengroup", "zechlogs", "primpolys"};
    const struct {
        // The complete message is compared, including both factors and their order. The first
        // number is 2^101 - 1, whose smaller factor already has 13 digits, while the second has
        // the factor 3; the message quotes the value of p, not the expression typed.
        const char *p, *reason;
        std::vector<const char *> commands; // ECM's factor costs a moment: fewer commands
    } composites[] = {
        {"2535301200456458802993406410751",
         "In p: 2535301200456458802993406410751 is not prime: it is 7432339208719 \u00d7 "
         "341117531003194129.",
         {"div", "factor"}},
        {"3*(2^127 - 1)",
         "In p: 510423550381407695195061911147652317181 is not prime: it is 3 \u00d7 "
         "170141183460469231731687303715884105727.",
         all},
    };
    for (const auto &c : composites) {
        for (const char *command :
             {"div", "xmody", "factor", "gengroup", "zechlogs", "primpolys"}) {
            // The same boxes suit the whole list: x and y for the division commands, and 2 in m
            // for primpolys.
            const Outcome out = run(command, "x^2 + 1", "x + 1", c.p, "2");
            EXPECT_EQ(out.reason.value_or("<none>"), c.reason) << command << " " << c.p;
            // The place spans p as typed, not its value: "3*(2^127 - 1)" gives 0 to 13, although
            // the number has 39 digits.
            EXPECT_EQ(out.place, (FaultPlace{'p', 0, std::string_view(c.p).size()})) << command;
        }
        // Addition needs no inverses, so a composite p is no obstacle. Both composites are more
        // than twice as large as the coefficients, which therefore come out unreduced, and one
        // expected text serves for both.
        expectPoly(run("add", X, Y, c.p),
                   "123456789012345678901234567890*x^3 + x^2 - 98765432109876543210987654316",
                   "add", c.p);
    }
}

} // namespace
