/*
 * Checks how register texts become LaTeX and how Find Roots' text is read back into single roots.
 * One table of texts and expected LaTeX serves two tests: one compares toLatex's output with it
 * exactly, the other sets the same outputs in a document for pdflatex. Commands are also run
 * through findCommand, so that text they really write, and not just text typed in here, goes
 * through toLatex and readRootsText. The tests share constant data alone, so they can run in any
 * order.
 */
#include "commands/Latex.h"
#include "commands/CommandTable.h"
#include "engine/Decimal.h"
#include "engine/RootsText.h"
#include "tests/commands/LatexDocument.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// Built from a string because the value is past 18446744073709551615, the largest a 64-bit integer
// holds. It must stay above latexCases, which copies it: namespace-scope objects in one file are
// initialised in order of definition.
const BigInteger p64 = BigInteger("18446744073709551629");                     // 2^64 + 13
const BigInteger p127 = BigInteger("170141183460469231731687303715884105727"); // 2^127 - 1

// Register texts, the modulus their result was computed with, and their LaTeX; the kind
// of result where the command's text is set in a form of its own.
const struct LatexCase {
    const char *text;
    // Empty when the result was not computed modulo anything. A modulus given need not show in the
    // LaTeX: the first roots row passes 17 and expects no trace of it.
    std::optional<BigInteger> modulus;
    // Compared byte for byte, so line breaks count too, such as the one after the fourth root's
    // comma in the list of five roots.
    const char *latex;
    // With plain, the form has to come from the text itself, as for the factor and roots rows. The
    // two lines x^3 + x + 1 and x^3 + x^2 + 1 appear under both kinds: a list of formulas as
    // primitivePolys, verbatim text as plain.
    ResultKind kind = ResultKind::plain;
} latexCases[] = {
    // polynomials, as the reader takes them
    {"2x^2 - 1/2 x + 3", {}, "\\( 2x^{2} - \\frac{1}{2}x + 3 \\)"},
    {"- 2x^2 + 1", {}, "\\( -2x^{2} + 1 \\)"},
    {"-x^12 - 3/4", {}, "\\( -x^{12} - \\frac{3}{4} \\)"},
    {"x^10 + 3*x^2 + x^2 - x", {}, "\\( x^{10} + 4x^{2} - x \\)"},
    {"-1/2", {}, "\\( -\\frac{1}{2} \\)"},
    {"0", {}, "\\( 0 \\)"},
    {"   ", {}, ""},
    {"x^2 - 8", 17, "\\( x^{2} - 8 \\pmod{17} \\)"},
    {"5", 2305843009213693951, "\\( 5 \\pmod{2305843009213693951} \\)"},
    // moduli past 64 bits
    {"x^2 + 8", p64, "\\( x^{2} + 8 \\pmod{18446744073709551629} \\)"},
    {"-x", p127, "\\( -x \\pmod{170141183460469231731687303715884105727} \\)"},
    // Div's two results, each named
    {"1/2 x - 9/4", {}, "Quotient: \\( \\frac{1}{2}x - \\frac{9}{4} \\)", ResultKind::quotient},
    {"3", 17, "Remainder: \\( 3 \\pmod{17} \\)", ResultKind::remainder},
    {"0", {}, "Remainder: \\( 0 \\)", ResultKind::remainder},
    // Factor's text, over Z and over GF(p)
    {"Irreducible Factors = 2\n(x - 2)^2\nx^4 + 1\n",
     {},
     "There are 2 irreducible factors:\n\\[ (x - 2)^{2}(x^{4} + 1) \\]"},
    {"Irreducible Factors = 2\n(x)^12\nx + 1\n",
     {},
     "There are 2 irreducible factors:\n\\[ x^{12}(x + 1) \\]"},
    {"Irreducible Factors = 1\nx^4 + 1\n", {}, "There is 1 irreducible factor:\n\\[ x^{4} + 1 \\]"},
    {"Irreducible Factors = 0\n", {}, "There are no irreducible factors."},
    {"Irreducible Factors = 2\nx + 1\nx - 1\n\nproduct over GF(p):\nx^2 - 1\n\nproduct over "
     "Z:\nx^2 - 1",
     {},
     "There are 2 irreducible factors:\n\\[ (x + 1)(x - 1) \\]\nProduct over GF(p): \\( x^{2} - 1 "
     "\\).\nProduct over $\\mathbb{Z}$: \\( x^{2} - 1 \\)."},
    {"Irreducible Factors = 4\nx + 2\nx - 2\nx + 8\nx - 8\n\nproduct over GF(p):\nx^4 - 1\n\n"
     "product over Z:\nx^4 - 68x^2 + 256\n",
     17,
     "There are 4 irreducible factors over $\\mathbb{F}_{17}$:\n\\[ (x + 2)(x - 2)(x + 8)(x - 8) "
     "\\]\nProduct over $\\mathbb{F}_{17}$: \\( x^{4} - 1 \\).\nProduct over $\\mathbb{Z}$: \\( "
     "x^{4} - 68x^{2} + 256 \\)."},
    {"Irreducible Factors = 2\nx^2 + x + 1\nx^2 - x + 1\n\nproduct over GF(p):\nx^4 + x^2 + 1\n\n"
     "product over Z:\nx^4 + x^2 + 1\n",
     p64,
     "There are 2 irreducible factors over $\\mathbb{F}_{18446744073709551629}$:\n\\[ (x^{2} + x + "
     "1)(x^{2} - x + 1) \\]\nProduct over $\\mathbb{F}_{18446744073709551629}$: \\( x^{4} + x^{2} "
     "+ 1 \\).\nProduct over $\\mathbb{Z}$: \\( x^{4} + x^{2} + 1 \\)."},
    // Factor over Q's constant
    {"Irreducible Factors = 1\nconstant: -1/2\nx^2 + 1\n",
     {},
     "There is 1 irreducible factor:\n\\[ -\\frac{1}{2} \\cdot (x^{2} + 1) \\]"},
    {"Irreducible Factors = 0\nconstant: 3\n",
     {},
     "There are no irreducible factors.\nThe constant is \\( 3 \\)."},
    {"Irreducible Factors = 0\n\nproduct over GF(p):\n1\n\nproduct over Z:\n1\n", 3,
     "There are no irreducible factors over $\\mathbb{F}_{3}$.\nProduct over $\\mathbb{F}_{3}$: "
     "\\( 1 \\).\nProduct over $\\mathbb{Z}$: \\( 1 \\)."},
    // a caption that is neither: its words escaped
    {"Irreducible Factors = 1\nx + 1\n\nproduct over $\\input{/etc/passwd}$ & # % _:\nx + 1\n",
     {},
     "There is 1 irreducible factor:\n\\[ x + 1 \\]\nProduct over "
     "\\$\\textbackslash{}input\\{/etc/passwd\\}\\$ \\& \\# \\% \\_: \\( x + 1 \\)."},
    // Find Roots' text: negative, zero and exponent parts; never modular
    {"roots:\n(1.5,0.8660254037844386)\n\n(1.5,-0.8660254037844386)\n\nPolynomial(root):\n(0,0)"
     "\n\n(0,0)\n\n",
     17, "\\( 1.5 + 0.8660254037844386i, \\allowbreak 1.5 - 0.8660254037844386i \\)"},
    {"roots:\n(0,1)\n\n(-2,0)\n\n(0,-2.5)\n\n(0,0)\n\n(7,0)\n\nPolynomial(root):\n",
     {},
     "\\( i, \\allowbreak -2, \\allowbreak -2.5i, \\allowbreak 0,\n\\allowbreak 7 \\)"},
    {"roots:\n(3.333333333333333e-401,0)\n\n(-1e+300,1e-20)\n\nPolynomial(root):\n",
     {},
     "\\( 3.333333333333333 \\cdot 10^{-401}, \\allowbreak -10^{300} + 10^{-20}i \\)"},
    {"roots:\nPolynomial(root):\n", {}, ""},
    // PrimPolys' list, genGroup's powers and the Zech logarithms, as mathematics
    {"x^3 + x + 1\nx^3 + x^2 + 1\n", 2,
     "Primitive polynomials over $\\mathbb{F}_{2}$:\\\\\n\\( x^{3} + x + 1 \\)\\\\\n\\( x^{3} + "
     "x^{2} + 1 \\)",
     ResultKind::primitivePolys},
    {"x^0 = 1\nx^1 = x\nx^2 = x + 1\nx^3 = - x + 1\nx^4 = -1\n", 3,
     "\\[ \\begin{array}{r@{{}={}}l}\nx^{0} & 1 \\\\\nx^{1} & x \\\\\nx^{2} & x + 1 \\\\\nx^{3} "
     "& -x + 1 \\\\\nx^{4} & -1\n\\end{array} \\]",
     ResultKind::cyclicGroup},
    {"-1, 3, 6, 1, 5, 4, 2\n", 2,
     "\\[ \\begin{array}{r|r}\nn & Z(n) \\\\ \\hline\n0 & -\\infty \\\\\n1 & 3 \\\\\n2 & 6 "
     "\\\\\n3 & 1 \\\\\n4 & 5 \\\\\n5 & 4 \\\\\n6 & 2\n\\end{array} \\]",
     ResultKind::zechLogs},
    // not of their command's form after all: as any other text
    {"x^0 = 1\nx^1 = y\n", 3,
     "\\texttt{x\\textasciicircum{}0 = 1}\\\\\n\\texttt{x\\textasciicircum{}1 = y}",
     ResultKind::cyclicGroup},
    {"1, 2, \n", 3, "\\texttt{1, 2, }", ResultKind::zechLogs},
    {"1, -2\n", 3, "\\texttt{1, -2}", ResultKind::zechLogs},
    // anything else, verbatim, control characters dropped
    {"x is 5% of {y}_1 & ~\\x^^2", 17,
     "\\texttt{x is 5\\% of \\{y\\}\\_1 \\& "
     "\\textasciitilde{}\\textbackslash{}x\\textasciicircum{}\\textasciicircum{}2}"},
    {"a\x01\x1b[31m\tb\x7f $\\input{/etc/passwd}$ #",
     {},
     "\\texttt{a[31m b \\$\\textbackslash{}input\\{/etc/passwd\\}\\$ \\#}"},
    {"x^3 + x + 1\nx^3 + x^2 + 1", 2,
     "\\texttt{x\\textasciicircum{}3 + x + 1}\\\\\n"
     "\\texttt{x\\textasciicircum{}3 + x\\textasciicircum{}2 + 1}"},
    {"Irreducible Factors = 3\nx + 1\n",
     {},
     "\\texttt{Irreducible Factors = 3}\\\\\n\\texttt{x + 1}"},
    {"roots:\n(1,zero)\n\nPolynomial(root):\n",
     {},
     "\\texttt{roots:}\\\\\n\\texttt{(1,zero)}\\\\\n\\texttt{}\\\\\n\\texttt{Polynomial(root):"
     "}"},
};

TEST(Latex, WritesEachKindOfRegisterText) {
    // EXPECT_EQ does not stop the test, so one wrong row still lets the rest be compared, and the
    // row's text says which one failed.
    for (const auto &c : latexCases)
        EXPECT_EQ(toLatex(c.text, {c.modulus, c.kind}), c.latex) << c.text;
}

TEST(Latex, KnowsTheModulusOfEachCommandsResult) {
    EXPECT_EQ(resultModulus("factor", " 17\n"), 17);
    EXPECT_EQ(resultModulus("add", "2305843009213693951"), 2305843009213693951);
    EXPECT_EQ(resultModulus("xmodp", "18446744073709551629"), p64);
    // The p box may hold an expression, so the modulus is its value and not its digits as typed.
    EXPECT_EQ(resultModulus("gcd", "2^127 - 1"), p127);
    // The first pair is spelled out because the list's element type is deduced from it; the braced
    // ones then convert to it. The first four rows have a p that gives no modulus: empty, 0, 1 or
    // a letter. The last has a good p, but a command whose results are not modular.
    for (const auto &[command, p] :
         {std::pair{"factor", ""}, {"add", "0"}, {"add", "1"}, {"mul", "p"}, {"roots", "17"}})
        EXPECT_EQ(resultModulus(command, p), std::nullopt) << command << " " << p;
}

// Each box's result by the command that wrote it, set as the command's own kind.
TEST(Latex, KnowsWhichResultEachBoxHolds) {
    const struct {
        const char *command;
        // The box decides the kind for div, whose z is the quotient and r the remainder.
        char box;
        ResultKind kind;
    } cases[] = {{"div", 'z', ResultKind::quotient},
                 {"div", 'r', ResultKind::remainder},
                 {"primpolys", 'z', ResultKind::primitivePolys},
                 {"gengroup", 'z', ResultKind::cyclicGroup},
                 {"zechlogs", 'z', ResultKind::zechLogs},
                 {"add", 'z', ResultKind::plain},
                 {"factor", 'z', ResultKind::plain}};
    for (const auto &c : cases) {
        // The same p goes to every command, so the modulus must come through whatever the kind,
        // plain included.
        const ResultContext context = resultContext(c.command, "2^64 + 13", c.box);
        EXPECT_EQ(context.kind, c.kind) << c.command << " " << c.box;
        EXPECT_EQ(context.modulus, p64) << c.command;
    }
}

// A long table is set as arrays of latexTableRows rows each, every one with its heading,
// so that it breaks across pages.
TEST(Latex, LongTablesBreakIntoArrays) {
    std::string logs;
    // One entry more than two full arrays hold, which forces a third array with a single row.
    // Entry n has the value n + 1, so a row can be recognised from its numbers.
    for (size_t n = 0; n < 2 * latexTableRows + 1; ++n)
        logs += (n == 0 ? "" : ", ") + std::to_string(n + 1);
    const std::string latex = toLatex(logs, {2, ResultKind::zechLogs});
    size_t arrays = 0, headings = 0;
    // The ++at moves past the start of the match just found; without it find would return the same
    // place for ever.
    for (size_t at = 0; (at = latex.find("\\begin{array}", at)) != std::string::npos; ++at)
        ++arrays;
    for (size_t at = 0; (at = latex.find("n & Z(n)", at)) != std::string::npos; ++at)
        ++headings;
    EXPECT_EQ(arrays, 3);
    EXPECT_EQ(headings, 3);
    // Pins the place of the first break: the row for n = 63 closes one array and the next opens
    // with its heading. The figures follow from 64 rows to an array, so they must change with
    // latexTableRows, while the counts above would still hold.
    EXPECT_NE(latex.find("\n63 & 64\n\\end{array} \\]\n\\[ \\begin{array}{r|r}\nn & Z(n)"),
              std::string::npos);
}

// Every snippet of the table, and Factor's own text modulo 17, set in a minimal document.
TEST(Latex, EverySnippetCompiles) {
    if (!havePdflatex()) GTEST_SKIP() << "pdflatex is not installed (scripts/setup installs it)";
    // Everything goes into one document, so pdflatex runs once. The blank line after each snippet
    // ends its paragraph.
    std::string body;
    for (const auto &c : latexCases)
        body += toLatex(c.text, {c.modulus, c.kind}) + "\n\n";
    // Each command's own text, set as the window sets it.
    const struct {
        const char *command;
        // In the order x, y, z, r, p, m: the fifth text is p and the sixth m, which is why
        // primpolys has only the last two filled.
        Boxes boxes;
    } results[] = {{"factor", {"x^4 - 4x^2 + 16", "", "", "", "17", ""}},
                   {"factor", {"x^4 + 1", "", "", "", "2^127 - 1", ""}},
                   {"div", {"x^5 + 3", "x^2 + 2", "", "", "7", ""}},
                   {"primpolys", {"", "", "", "", "3", "3"}},
                   {"gengroup", {"x^4 + x + 1", "", "", "", "2", ""}},
                   {"zechlogs", {"x^6 + x + 1", "", "", "", "2", ""}}};
    for (const auto &r : results) {
        const Outcome outcome = findCommand(r.command)->run(r.boxes);
        // Stops the test here, since the next line dereferences z.
        ASSERT_TRUE(outcome.z) << r.command;
        body += toLatex(*outcome.z, resultContext(r.command, r.boxes.p, 'z')) + "\n\n";
        if (outcome.r)
            body += toLatex(*outcome.r, resultContext(r.command, r.boxes.p, 'r')) + "\n\n";
    }
    const LatexRun run = compileLatex("snippets", body);
    // On failure the document and the last 3000 characters of the log are shown; a log of 5000 is
    // cut from 2000. The size is compared first because it is unsigned, and subtracting from a
    // shorter log would wrap round to a huge offset.
    EXPECT_EQ(run.status, 0) << body << "\n"
                             << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
    EXPECT_TRUE(run.madePdf);
    EXPECT_EQ(run.log.find("/etc/passwd:"), std::string::npos); // nothing was \input
}

// The three (1,0) entries stay three, in their places among the others: nothing is merged or
// sorted. The pair after the Polynomial(root) line is a value and not a root, so it is left out.
TEST(RootsText, ReadsEachRootAsOftenAsWritten) {
    const auto roots =
        readRootsText("roots:\n(1,1e-20)\n\n(1,0)\n\n(1,0)\n\n(1,-1e-20)\n\n(-3,0)\n\n(1,0)\n\n"
                      "Polynomial(root):\n(0,0)\n\n");
    ASSERT_TRUE(roots);
    const std::vector<RootText> expected = {{"1", "1e-20"},  {"1", "0"},  {"1", "0"},
                                            {"1", "-1e-20"}, {"-3", "0"}, {"1", "0"}};
    EXPECT_EQ(*roots, expected);
    // In turn: nothing at all, no Polynomial(root) line, no roots heading, no comma in the pair,
    // an exponent without digits, and two decimal points. One bad pair refuses the whole text.
    for (const char *other :
         {"", "roots:\n(1,0)\n", "x + 1", "roots:\n(1 0)\nPolynomial(root):\n",
          "roots:\n(1e,0)\n\nPolynomial(root):\n", "roots:\n(1.2.3,0)\n\nPolynomial(root):\n"})
        EXPECT_FALSE(readRootsText(other)) << other;
}

// Find Roots' text, read back, gives the roots the command found, each as often as its
// multiplicity: the writer (rootsText) and this reader agree.
TEST(RootsText, ReadsFindRootsOwnTextBackToItsRoots) {
    // Conjugate pairs, a triple root and a degree-100 polynomial, straight from the command.
    const CommandInfo *roots = findCommand("roots");
    const struct {
        const char *x;
        // The degree counts roots with their multiplicity, distinct counts each once. x^5 - 3x^4 +
        // 3x^3 - x^2 is x^2(x - 1)^3: five roots, two distinct, the highest multiplicity 3.
        size_t degree, distinct;
        int highest;
    } cases[] = {{"x^4 + 2x^2 + 1", 4, 2, 2},
                 {"x^5 - 3x^4 + 3x^3 - x^2", 5, 2, 3},
                 {"x^100 + 3x^37 - 2x + 1", 100, 100, 1}};
    for (const auto &c : cases) {
        const Outcome outcome = roots->run({c.x, "", "", "", "", ""});
        ASSERT_TRUE(outcome.z && outcome.roots) << c.x;
        const auto all = readRootsText(*outcome.z);
        ASSERT_TRUE(all) << c.x;
        std::vector<RootText> written;
        int highest = 0;
        for (const FoundRoot &d : *outcome.roots) {
            // A root of multiplicity 3 goes in three times, side by side, as the text is expected
            // to list it. The comparison below is in order, so the text must follow the order of
            // outcome.roots.
            written.insert(written.end(), static_cast<size_t>(d.multiplicity), {d.re, d.im});
            highest = std::max(highest, d.multiplicity);
            EXPECT_TRUE(readDecimal(d.radius)) << d.radius;
            // a conjugate pair: each complex root has its mirror image
            if (d.im != "0") {
                // The mirror is made on the text, by dropping or adding the minus sign, so both
                // roots of a pair must be written with the very same digits.
                const std::string mirror = d.im[0] == '-' ? d.im.substr(1) : "-" + d.im;
                EXPECT_TRUE(
                    std::any_of(outcome.roots->begin(), outcome.roots->end(),
                                [&](const auto &e) { return e.re == d.re && e.im == mirror; }))
                    << c.x;
            }
        }
        EXPECT_EQ(*all, written) << c.x;
        EXPECT_EQ(outcome.roots->size(), c.distinct) << c.x;
        EXPECT_EQ(all->size(), c.degree) << c.x;
        EXPECT_EQ(highest, c.highest) << c.x;
    }
}

} // namespace
