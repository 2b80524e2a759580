/*
 * Runs the polynomial commands in-process and compares their z, r, notes, message and reason with
 * exact expected text. Rows of inputs are built with xy(), stored as Case values and fed by the
 * INSTANTIATE blocks into one parameterised test, which looks the command up by name and checks
 * either its result or its message. Plain tests cover what a row cannot hold: the help's worked
 * examples, failures that are thrown, output compared only in part, and jobs refused for their
 * size. The last group calls readBoxNumber directly, because number boxes such as p, m and an
 * exponent follow its rules on truncation, expressions and bad text. No test leaves state for
 * another, so they can run in any order.
 */
#include "commands/ArithmeticCommands.h"
#include "commands/BoxNumber.h"
#include "commands/CommandTable.h"
#include "commands/FieldCommands.h"
#include "commands/WorkedExamples.h"
#include "engine/Failures.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// One row of the parameterised suites. A row expects either z or a message: a null z selects the
// failure branch, and message is then the text compared.
struct Case {
    // Must name an entry of the command table, since the test follows the pointer from findCommand
    // directly.
    const char *command;
    Boxes in;
    const char *z;       // expected z, or nullptr when a message is expected
    const char *message; // expected message
    // Left out, it is a claim too: on success the command must then return no r at all. Only the
    // successful div rows set it, as in "20" for x^2 - 3x + 2 divided by x + 3, which is (x - 6)(x
    // + 3) + 20.
    const char *r = nullptr;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// It names a failing row by its inputs; the z and r boxes are left out because xy() gives them the
// same text in each row.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.command << " x=\"" << c.in.x << "\" y=\"" << c.in.y << "\" p=\"" << c.in.p << "\" m=\""
        << c.in.m << "\"";
}

// Every worked example of the help gives what the help shows.
TEST(WorkedExamples, EachGivesWhatTheHelpShows) {
    for (const WorkedExample &e : workedExamples()) {
        const CommandInfo *command = findCommand(e.command);
        // ASSERT rather than EXPECT, because the next line follows the pointer; an unknown command
        // therefore ends the whole loop.
        ASSERT_NE(command, nullptr) << e.id;
        const Outcome out = command->run(e.in);
        // An example may answer with notes alone, so either one counts as success. The message is
        // printed to tell why neither came.
        ASSERT_TRUE(out.z || out.notes) << e.id << ": " << out.message.value_or("");
        // The result goes through shownPart with its example first, so e.z has to hold what that
        // helper returns and not necessarily the full z.
        EXPECT_EQ(shownPart(e, out.z.value_or("")), e.z) << e.id;
        // A missing r or missing notes reads as empty text here, so an example without them keeps
        // those fields empty.
        EXPECT_EQ(out.r.value_or(""), e.r) << e.id;
        EXPECT_EQ(out.notes.value_or(""), e.notes) << e.id;
    }
}

class Commands : public testing::TestWithParam<Case> {};

TEST_P(Commands, GiveTheirResultOrTheirMessage) {
    const Case &c = GetParam();
    const Outcome out = findCommand(c.command)->run(c.in);
    if (c.z) {
        // The message is dereferenced only when the assertion fails, which is exactly when there
        // is one.
        EXPECT_FALSE(out.message) << *out.message;
        // The placeholder keeps a missing z distinct from an empty one in the comparison and in
        // the failure text.
        EXPECT_EQ(out.z.value_or("<none>"), c.z);
        if (c.r)
            EXPECT_EQ(out.r.value_or("<none>"), c.r);
        else
            EXPECT_FALSE(out.r);
    } else {
        EXPECT_EQ(out.message.value_or("<no message>"), c.message);
        // A refused command must return no partial result next to its message.
        EXPECT_FALSE(out.z);
        EXPECT_FALSE(out.r);
    }
}

// Builds the input boxes with text already standing in z and r, as after an earlier run. A command
// that passed its input z or r through would show "old z" or "old r" and fail the comparison.
Boxes xy(const std::string &x, const std::string &y, const char *p = "", const char *m = "") {
    return {x, y, "old z", "old r", p, m};
}

// Fractional coefficients serve two ends: exact rational arithmetic without p, and the "not an
// integer polynomial" refusals with one. The sum fx + fy, for instance, has -2/3 - 2 = -8/3 as its
// x coefficient.
const char *fx = "x^3 + 1/2 x^2 - 2/3 x + 7";
const char *fy = "1/2 x^2 - 2x + 1/5";
// Equals (x - 1)(x - 2)(x^2 - 3x + 3). Over GF(7) the last factor splits further into (x + 1)(x +
// 3), so the count of factors goes from 3 to 4, and its complex roots are 1.5 ± 0.866i.
const char *quartic = "x^4 - 6x^3 + 14x^2 - 15x + 6";

// A p that is empty or at most 1, negative ones included, means rational arithmetic; above 1 it is
// truncated and used as the modulus, so "7.9" is 7 and 8x + x = 9x gives 2 x. Residues are centred
// on zero: modulo 5 the 4x + 4 in a sum becomes - x - 1. A composite p is accepted here, unlike in
// division. When both inputs are fractional, the message names x.
INSTANTIATE_TEST_SUITE_P(
    AddSubMul, Commands,
    testing::Values(Case{"add", xy("x^2 - 3x + 2", "x + 3"), "x^2 - 2x + 5", nullptr},
                    Case{"sub", xy("x^2 - 3x + 2", "x + 3"), "x^2 - 4x - 1", nullptr},
                    Case{"mul", xy("x^2 - 3x + 2", "x + 3"), "x^3 - 7x + 6", nullptr},
                    Case{"add", xy(fx, fy), "x^3 + x^2 - 8/3 x + 36/5", nullptr},
                    Case{"sub", xy(fx, fy), "x^3 + 4/3 x + 34/5", nullptr},
                    Case{"mul", xy(fx, fy, "-5"),
                         "1/2 x^5 - 7/4 x^4 - 17/15 x^3 + 74/15 x^2 - 212/15 x + 7/5", nullptr},
                    Case{"add", xy(fx, fy, "0"), "x^3 + x^2 - 8/3 x + 36/5", nullptr},
                    Case{"add", xy(fx, fy, "1"), "x^3 + x^2 - 8/3 x + 36/5", nullptr},
                    Case{"add", xy(fx, "x", "7"), nullptr, "x is not an integer polynomial"},
                    Case{"mul", xy("x", fy, "7"), nullptr, "y is not an integer polynomial"},
                    Case{"mul", xy(fx, fy, "7"), nullptr, "x is not an integer polynomial"},
                    Case{"sub", xy("3x^2 + 2x - 5", "x", "2"), "x^2 + x + 1", nullptr},
                    Case{"add", xy("x^2 + 3x", "x + 4", "5"), "x^2 - x - 1", nullptr},
                    Case{"mul", xy("x + 1", "x + 1", "4"), "x^2 + 2x + 1", nullptr},
                    Case{"add", xy("8x", "x", "7.9"), "2 x", nullptr},
                    Case{"add", xy("x^2 +\n3", "0"), "x^2 + 3", nullptr},
                    Case{"add", xy("x^2 + 3\r\n", "x\r"), "x^2 + x + 3", nullptr},
                    Case{"add", xy("x^^2", "1"), nullptr, "Bad entry"},
                    Case{"add", xy("x", "1", "seven"), nullptr, "Bad entry"},
                    Case{"add", xy("x", "1", "NaN"), nullptr, "Bad entry"}));

// With p above 1, primality is checked before the polynomials: 2x^2 with p = 4 reports p although
// x is not monic either. Both inputs must then be monic, which also catches y = 0; without p a
// zero y has its own message in div and plain "Bad entry" in xmody. The run from x^2 to x^8 modulo
// x^2 - x - 1 over GF(3) first reaches 1 at x^8, the same powers that the gengroup row lists.
INSTANTIATE_TEST_SUITE_P(
    DivAndXModY, Commands,
    testing::Values(
        Case{"div", xy("x^2 - 3x + 2", "x + 3"), "x - 6", nullptr, "20"},
        Case{"div", xy(fx, fy), "2 x + 9", nullptr, "254/15 x + 26/5"},
        Case{"xmody", xy(fx, fy), "254/15 x + 26/5", nullptr},
        Case{"xmody", xy("x^2", "x^2 - x - 1", "3"), "x + 1", nullptr},
        Case{"xmody", xy("x^3", "x^2 - x - 1", "3"), "- x + 1", nullptr},
        Case{"xmody", xy("x^4", "x^2 - x - 1", "3"), "-1", nullptr},
        Case{"xmody", xy("x^5", "x^2 - x - 1", "3"), "- x", nullptr},
        Case{"xmody", xy("x^6", "x^2 - x - 1", "3"), "- x - 1", nullptr},
        Case{"xmody", xy("x^7", "x^2 - x - 1", "3"), "x - 1", nullptr},
        Case{"xmody", xy("x^8", "x^2 - x - 1", "3"), "1", nullptr},
        Case{"div", xy("x^3", "x^2 - x - 1", "3"), "x + 1", nullptr, "- x + 1"},
        Case{"div", xy("x^2", "x", "4"), nullptr, "p is not prime"},
        Case{"xmody", xy("2x^2", "x", "4"), nullptr, "p is not prime"},
        Case{"div", xy("2x^2 + 1", "x", "3"), nullptr, "x is not an integer monic polynomial"},
        Case{"xmody", xy("x^2 + 1/2", "x", "3"), nullptr, "x is not an integer monic polynomial"},
        Case{"div", xy("x^2", "2x + 1", "3"), nullptr, "y is not an integer monic polynomial"},
        Case{"div", xy("x^2", "0"), nullptr, "y cannot = 0"},
        Case{"div", xy("x^2", "0", "5"), nullptr, "y is not an integer monic polynomial"},
        Case{"xmody", xy("x^2", "0"), nullptr, "Bad entry"},
        Case{"div", xy("x + 1", "x^3"), "0", nullptr, "x + 1"},
        Case{"xmody", xy("x + 1", "x^3"), "x + 1", nullptr},
        Case{"div", xy("x^2 - 1", "x - 1", "-2"), "x + 1", nullptr, "0"},
        Case{"div", xy("x^2", "x +", "7"), nullptr, "Bad entry"}));

// The exponent is read as a number box: 2.9 is 2 and an empty box is 0, giving 1. The exponent
// 9007199254740993 is 2^53 + 1, which a double would round to an even number, turning -1 into 1.
// Modulo 7 powers of 3 repeat after 6, and 100000000000 leaves 4 modulo 6, so the result is 3^4 =
// 81, shown as -3. Unlike div, gcd accepts p = 4 as long as no step divides by a non-unit: x^2 and
// x^2 + 2x leave a remainder led by 2, which has no inverse modulo 4.
INSTANTIATE_TEST_SUITE_P(
    PowerAndGcd, Commands,
    testing::Values(
        Case{"pow", xy("x + 1", "2"), "x^2 + 2x + 1", nullptr},
        Case{"pow", xy("x + 1", "2.9"), "x^2 + 2x + 1", nullptr},
        Case{"pow", xy("x + 1", ""), "1", nullptr},
        Case{"pow", xy("x + 1", "4", "2"), "x^4 + 1", nullptr},
        Case{"pow", xy("x + 1", "2", "4"), "x^2 + 2x + 1", nullptr},
        Case{"pow", xy("1/2 x + 1", "2", "5"), nullptr, "x is not an integer polynomial"},
        Case{"pow", xy("1/2 x + 1", "2"), "1/4 x^2 + x + 1", nullptr},
        Case{"pow", xy("x + 1", " 2\n"), "x^2 + 2x + 1", nullptr},
        Case{"pow", xy("x + 1", "-1"), nullptr, "Bad entry"},
        Case{"pow", xy("x + 1", "1000000000000"), nullptr, "Bad entry"},
        Case{"pow", xy("x + 1", "x"), nullptr, "Bad entry"},
        // A monomial's power is a monomial, however large the exponent.
        Case{"pow", xy("-1", "9007199254740993"), "-1", nullptr},
        Case{"pow", xy("-1", "9007199254740992"), "1", nullptr},
        Case{"pow", xy("1", "1000000000"), "1", nullptr},
        Case{"pow", xy("x^1000", "1000"), "x^1000000", nullptr},
        Case{"pow", xy("x^1000", "4195"), nullptr, "Bad entry"},
        Case{"pow", xy("2", "1000000000"), nullptr, "Bad entry"},
        Case{"pow", xy("- 1/2 x^2", "3"), "- 1/8 x^6", nullptr},
        Case{"pow", xy("3", "100000000000", "7"), "-3", nullptr},
        Case{"pow", xy("3x^2", "500000", "7"), "2 x^1000000", nullptr},
        Case{"pow", xy("7x^2", "3", "7"), "0", nullptr},
        Case{"pow", xy("1/3 x^2", "5", "7"), nullptr, "x is not an integer polynomial"},
        Case{"pow", xy("5x", "0"), "1", nullptr}, Case{"pow", xy("x", "-1"), nullptr, "Bad entry"},
        Case{"gcd", xy("x^2 - 3x + 2", "x^2 - 4x + 3"), "x - 1", nullptr},
        Case{"gcd", xy("x^2 - 3x + 2", "x^2 - 4x + 3", "5"), "x - 1", nullptr},
        Case{"gcd", xy("x^2 - 3x + 2", "x^2 - 4x + 3", "2"), "x + 1", nullptr},
        Case{"gcd", xy("2x^2 + 1", "x", "5"), nullptr, "x is not an integer monic polynomial"},
        Case{"gcd", xy("x^2", "1/2 x + 1", "5"), nullptr, "y is not an integer monic polynomial"},
        Case{"gcd", xy("x^2 - 1", "x + 1", "4"), "x + 1", nullptr},
        Case{"gcd", xy("x^2", "x^2 + 2x", "4"), nullptr, "Bad entry"}));

// xmodp checks p before it reads x, so x^^2 with an empty p reports p. The residues run from just
// above -p/2 up to p/2 inclusive: modulo 6, 3 stays 3 and 4 becomes -2. In modular eval a
// fractional x is reported before a fractional y. The huge power is 3^1000000 modulo 7, where
// 1000000 leaves 4 modulo 6, so 3^4 gives 4 and 4 + 3 + 1 = 8 gives 1.
INSTANTIATE_TEST_SUITE_P(
    XModPAndEval, Commands,
    testing::Values(
        Case{"xmodp", xy("5", "", "2"), "1", nullptr},
        Case{"xmodp", xy("3x^2 + 2x - 5", "", "2"), "x^2 + 1", nullptr},
        Case{"xmodp", xy("2x^2 - 4x + 9", "", "5"), "2 x^2 + x - 1", nullptr},
        Case{"xmodp", xy("3", "", "6"), "3", nullptr},
        Case{"xmodp", xy("4", "", "6"), "-2", nullptr},
        Case{"xmodp", xy("9", "", "6"), "3", nullptr},
        Case{"xmodp", xy("x^^2", "", ""), nullptr, "p must be > 1"},
        Case{"xmodp", xy("x", "", "1"), nullptr, "p must be > 1"},
        Case{"xmodp", xy("x", "", "-3"), nullptr, "p must be > 1"},
        Case{"xmodp", xy("1/2 x + 1", "", "2"), nullptr, "x is not an integer polynomial"},
        Case{"xmodp", xy("x^^2", "", "2"), nullptr, "Bad entry"},
        Case{"eval", xy(fx, "1/2"), "83/12", nullptr},
        Case{"eval", xy("x^2 + 1", "-2"), "5", nullptr},
        Case{"eval", xy("x^2 + 1", "3", "5"), "0", nullptr},
        Case{"eval", xy("x^2 + 1", "1", "7"), "2", nullptr},
        Case{"eval", xy("x^2 + 1", "1/2", "5"), nullptr, "y is not an integer"},
        Case{"eval", xy("1/2 x + 1", "1/2", "5"), nullptr, "x is not an integer polynomial"},
        Case{"eval", xy("x^2 + 1", "2/3"), "13/9", nullptr},
        Case{"eval", xy("x^3", "2", "6"), "2", nullptr},
        // Sparse, of huge degree: the work follows the terms.
        Case{"eval", xy("x^1000000 + x + 1", "3", "7"), "1", nullptr},
        Case{"eval", xy("x^1000000 - x^999999 + 5", "1"), "5", nullptr},
        Case{"eval", xy("x^1000000 + x^3 + x", "-1"), "-1", nullptr},
        Case{"eval", xy("x^999999 + 2", "1/2", "7"), nullptr, "y is not an integer"},
        Case{"eval", xy("x^999999 + 1/2", "1", "7"), nullptr, "x is not an integer polynomial"}));

// The order of checks is the reverse of the finite-field commands: x is parsed first, then must be
// monic with integer coefficients, and only then is p tested for primality. With p the answer adds
// the factors multiplied back twice. Over Z they give -7x^2, which vanishes modulo 7, so the two
// products differ as text yet agree over GF(7).
INSTANTIATE_TEST_SUITE_P(
    Factor, Commands,
    testing::Values(
        Case{"factor", xy(quartic, ""), "Irreducible Factors = 3\nx - 1\nx - 2\nx^2 - 3x + 3\n",
             nullptr},
        Case{"factor", xy(quartic, "", "7.9"),
             "Irreducible Factors = 4\nx + 1\nx - 1\nx - 2\nx + 3\n\nproduct over GF(p):\n"
             "x^4 + x^3 - x - 1\n\nproduct over Z:\nx^4 + x^3 - 7x^2 - x + 6\n",
             nullptr},
        Case{"factor", xy(quartic, "", "-1"),
             "Irreducible Factors = 3\nx - 1\nx - 2\nx^2 - 3x + 3\n", nullptr},
        Case{"factor", xy("2x^2 + 1", "", "4"), nullptr, "x is not a monic integer poly"},
        Case{"factor", xy("x^2 + 1/2", ""), nullptr, "x is not a monic integer poly"},
        Case{"factor", xy(quartic, "", "4"), nullptr, "p is not prime."},
        Case{"factor", xy("x^^2", "", "4"), nullptr, "Bad entry"}));

// p is checked first, then m for primpolys or x for the other two, which give the same kind of
// answer whatever m holds. Entry n of zechlogs is the k with x^k = x^n + 1, or -1 when that sum is
// 0: over GF(3), 1 + 1 = -1 = x^4 makes the first entry 4, and x^4 + 1 = 0 makes the fifth -1. The
// polynomial must also be primitive: x^2 + 1 is irreducible over GF(3), but its x has order 4
// rather than 8 and is refused.
INSTANTIATE_TEST_SUITE_P(
    FiniteFields, Commands,
    testing::Values(
        Case{"primpolys", xy("", "", "3", "2"), "x^2 + x - 1\nx^2 - x - 1\n", nullptr},
        Case{"primpolys", xy("", "", "3", "2.7"), "x^2 + x - 1\nx^2 - x - 1\n", nullptr},
        Case{"primpolys", xy("", "", "4", "2"), nullptr, "p is not prime"},
        Case{"primpolys", xy("", "", "", ""), nullptr, "p is not prime"},
        Case{"primpolys", xy("", "", "1", "2"), nullptr, "p is not prime"},
        Case{"primpolys", xy("", "", "4", ""), nullptr, "p is not prime"},
        Case{"primpolys", xy("", "", "3", ""), nullptr, "m must be > 0"},
        Case{"primpolys", xy("", "", "3", "-2"), nullptr, "m must be > 0"},
        Case{"gengroup", xy("x^2 - x - 1", "", "3", "17"),
             "x^0 = 1\nx^1 = x\nx^2 = x + 1\nx^3 = - x + 1\nx^4 = -1\nx^5 = - x\nx^6 = - x - "
             "1\nx^7 = x - 1\n",
             nullptr},
        Case{"zechlogs", xy("x^2 - x - 1", "", "3"), "4, 2, 7, 6, -1, 3, 5, 1\n", nullptr},
        Case{"zechlogs", xy("x^2 - x - 1", "", "3", "5"), "4, 2, 7, 6, -1, 3, 5, 1\n", nullptr},
        Case{"zechlogs", xy("x + 1", "", "2"), "-1\n", nullptr},
        Case{"gengroup", xy("x^^2", "", "4"), nullptr, "p is not prime"},
        Case{"zechlogs", xy("x^^2", "", ""), nullptr, "p is not prime"},
        Case{"gengroup", xy("2x^2 + 1", "", "3"), nullptr, "x is not a monic integer poly"},
        Case{"zechlogs", xy("x^2 + 1/2", "", "3"), nullptr, "x is not a monic integer poly"},
        Case{"gengroup", xy("x^^2", "", "3"), nullptr, "Bad entry"},
        Case{"zechlogs", xy("1", "", "3"), nullptr, "Bad entry"},
        Case{"gengroup", xy("x^2 + 1", "", "3"), nullptr, "Bad entry"},
        Case{"zechlogs", xy("x^2 - 1", "", "3"), nullptr, "Bad entry"}));

TEST(Commands, FindRootsIgnoresPAndReportsItsOwnMessage) {
    const char *expected =
        "roots:\n(2,0)\n\n(1.5,0.8660254037844386)\n\n(1.5,-0.8660254037844386)\n\n(1,0)\n\n";
    // Includes a composite number and plain text, both of which other commands refuse as p.
    for (const char *p : {"", "2", "4", "text"}) {
        const Outcome out = findRootsCommand(xy(quartic, "", p));
        ASSERT_TRUE(out.z) << p;
        // Only the start is compared, since more text follows the list of roots.
        EXPECT_EQ(out.z->substr(0, std::string(expected).size()), expected);
    }
    // Fractional coefficients are accepted. The 26 characters end inside the next section, which
    // proves that no third root is listed.
    EXPECT_EQ(findRootsCommand(xy("1/2 x^2 - 2", "")).z->substr(0, 26),
              "roots:\n(2,0)\n\n(-2,0)\n\nPoly");
    EXPECT_EQ(findRootsCommand(xy("x^^2", "")).message, "Bad entry or row-column mismatch");
}

// A product whose text would pass the result cap is refused up front; in modular
// mode the register checks come first, so a fractional x is reported as such.
TEST(Commands, ModularChecksComeBeforeTheWork) {
    const std::string big = "1" + std::string(40, '0');
    std::string x, y;
    // Exponents i + 769j with both indices below 1300 cover each value from 0 to 1000230, because
    // 1300 consecutive values of i bridge the gaps of 769. The product would have about a million
    // terms with coefficients near 10^80, though each input has only 1300 terms. Only x is
    // fractional, so the modular call has to name x.
    for (int i = 0; i < 1300; ++i) {
        x += " + " + big + "/3 x^" + std::to_string(i);
        y += " + " + big + " x^" + std::to_string(769 * i);
    }
    EXPECT_EQ(mulCommand(xy(x, y)).message, "Bad entry");
    EXPECT_EQ(mulCommand(xy(x, y, "7")).message, "x is not an integer polynomial");
}

// Jobs that would run for minutes into gigabytes are refused before the polynomial is
// built, with the reason; what only looks big (terms that cancel) still runs.
TEST(Commands, HopelessJobsAreRefusedUpFront) {
    const std::pair<const char *, Boxes> hopeless[] = {
        {"factor", xy("x^1000000 + x + 1", "", "2")},
        {"factor", xy("x^1000000 - 1", "", "65537")},
        {"factor", xy("x^40000 + 1", "")},
        {"div", xy("x^1000000", "3x + 1")},
        {"div", xy("x^100000", "3x + 1")},
    };
    for (const auto &[command, boxes] : hopeless) {
        const Outcome out = findCommand(command)->run(boxes);
        EXPECT_EQ(out.message.value_or("<none>"), "Bad entry") << command << " " << boxes.x;
        // The message stays the general "Bad entry"; the reason carries the explanation and names
        // the command by its caption, looked up here so that the test follows the table.
        EXPECT_NE(out.reason.value_or("").find(
                      "past " + std::string(findCommand(command)->caption) + "'s limit"),
                  std::string::npos)
            << out.reason.value_or("<no reason>");
    }
    // Size is judged after like terms are combined: this is x^2 - 1, despite the same degree that
    // was refused above.
    EXPECT_EQ(factorCommand(xy("x^40000 - x^40000 + x^2 - 1", "", "3")).message, std::nullopt);
    // Modulo x + 1, x is -1, and an even power of it is 1.
    EXPECT_EQ(xModYCommand(xy("x^20000", "x + 1")).z, "1");
    // x Mod y powers x modulo y: only the remainder's digits count, (-1/3)^1000000 here.
    EXPECT_EQ(xModYCommand(xy("x^1000000", "3x + 1")).z.value_or("").substr(0, 2), "1/");
}

// These two commands throw where others return a message, so a caller has to handle both ways of
// failing. That is also why such inputs are not rows of the parameterised suites, whose test
// expects a returned Outcome.
TEST(Commands, EvalAndPrimPolysLetTheirFailuresThrough) {
    EXPECT_THROW(evalCommand(xy("x^^2", "1")), qkFailure);
    EXPECT_THROW(evalCommand(xy("x", "1/0")), qkFailure);
    EXPECT_THROW(evalCommand(xy("x", "1", "seven")), qkFailure);
    EXPECT_THROW(primPolysCommand(xy("", "", "2", "63")), qkFailure);
}

TEST(BoxNumber, ReadsDecimalNumbersAndTruncates) {
    // Builds expected values too large for an integer literal from their digits.
    const auto big = [](const char *digits) { return BigInteger(std::string_view(digits)); };
    // Truncation goes toward zero, so -7.9 is -7. Powers group from the right and bind tighter
    // than a leading minus: 2^3^2 is 2^9 = 512 and -2^3 is -8. The escapes are the typographic
    // minus and multiplication signs, each followed by the digit 3. Intermediate values may exceed
    // 64 bits even when the result is small, as in 2^64 - 2^64 + 5.
    const std::pair<const char *, BigInteger> cases[] = {
        {"", 0},
        {"  ", 0},
        {"7", 7},
        {"7.9", 7},
        {"-3", -3},
        {"0.5", 0},
        {"-7.9", -7},
        {" 12\n", 12},
        {"+5", 5},
        {"1e3", 1000},
        {".5", 0},
        {"5.", 5},
        {"2305843009213693951", 2305843009213693951},
        {"9223372036854775807", 9223372036854775807},
        // a whole number of any size, exactly; a decimal truncated, never through a double
        {"9223372036854775808", big("9223372036854775808")},
        {"1e30", big("1000000000000000000000000000000")},
        {"-1.5e20", big("-150000000000000000000")},
        {"1.7e1", 17},
        {"18446744073709551629.9", big("18446744073709551629")},
        // whole-number expressions, exactly
        {"2^61 - 1", 2305843009213693951},
        {"3^5", 243},
        {" 10^18 + 9\n", 1000000000000000009},
        {"(2 + 3) * 4", 20},
        {"2^3^2", 512},
        {"-2^3", -8},
        {"\u22123", -3},
        {"2\u00d73", 6},
        {"2^64 - 2^64 + 5", 5},
        {"2^63", big("9223372036854775808")},
        {"2^127 - 1", big("170141183460469231731687303715884105727")}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(readBoxNumber(text, "p"), value) << text;
    // The element type is spelled out because literals and built strings are mixed. Besides bad
    // syntax this holds refusals by size, such as a number of 2097153 digits, and 100000 open
    // brackets, which must end in a qkFailure and not exhaust the stack. Decimals stand alone: 2.5
    // is a number, but 2.5*2 is no valid expression.
    for (const std::string &bad : std::initializer_list<std::string>{
             "seven", "7,5", "0x10", "2^(2^23)", "1" + std::string(1 << 21, '0'),
             "NaN",   "inf", "1 2",  "--1",      "+-3",
             "-+3",   "++3", "-",    ".",        "1e",
             "1e+",   "e5",  "2^-1", "2^(0-1)",  "2.5*2",
             "2**3",  "(2",  "2)",   "2 ^",      std::string(100000, '(') + "1"})
        EXPECT_THROW(readBoxNumber(bad, "p"), qkFailure) << bad;
}

// Numbers far longer than any real input: read in one pass, no deep recursion.
TEST(BoxNumber, VeryLongNumbersAreReadNotCrashedOn) {
    EXPECT_EQ(readBoxNumber(std::string(300000, '1'), "p"),
              BigInteger(std::string_view(std::string(300000, '1'))));
    EXPECT_EQ(readBoxNumber("0." + std::string(300000, '0'), "p"), 0);
    EXPECT_EQ(readBoxNumber("7." + std::string(300000, '4'), "m"), 7);
    // The bad character comes last, so the failure is found only after the long run of digits.
    EXPECT_THROW(readBoxNumber(std::string(300000, '1') + "x", "p"), qkFailure);
}

// A message quotes at most a short, printable excerpt of what was typed, and names the box.
TEST(BoxNumber, MessageNamesTheBoxAndQuotesAShortExcerpt) {
    // The third text needs its explicit length of 4, or the string would end at the zero byte.
    // Each of its three unprintable bytes becomes one question mark, and the long text is cut to
    // 20 characters followed by dots.
    const std::pair<std::string, std::string> cases[] = {
        {"seven", "p is not a number: \"seven\""},
        {std::string(1 << 20, 'a'), "p is not a number: \"aaaaaaaaaaaaaaaaaaaa...\""},
        {std::string("1\0\x01\xff", 4), "p is not a number: \"1???\""},
    };
    for (const auto &[text, message] : cases) {
        // A try block instead of EXPECT_THROW, because the text of the failure is what counts.
        try {
            readBoxNumber(text, "p");
            // Reached only if nothing was thrown. The excerpt keeps the megabyte-long input out of
            // the test log.
            ADD_FAILURE() << "no failure for " << excerpt(text);
        } catch (const qkFailure &e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

} // namespace
