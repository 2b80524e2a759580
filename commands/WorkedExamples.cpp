/*
 * Holds the table of worked examples, each joining a command and its filled boxes to the exact
 * text expected of it, and hands it out whole, by id, or cut to the part shown. Some entries build
 * on others: the quotient x - 6 of "div" is multiplied back in "mulBack", and "addBack" adds the
 * remainder 20 to regain the dividend. When one entry of such a chain changes, the ones after it
 * must change too.
 */
#include "commands/WorkedExamples.h"
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// This is (x - 1)(x - 2)(x^2 - 3x + 3), used by the roots example and four factor examples. The
// quadratic stays whole over Q and modulo 41, but splits modulo 31 into (x + 4)(x - 7), since -28
// is 3 modulo 31. Modulo 2 the whole polynomial is x^4 + x. Another polynomial here would change
// all five results.
const char *quartic = "x^4 - 6x^3 + 14x^2 - 15x + 6";
// Shared by the examples with fractions. At 1/2 it is 1/8 + 1/8 - 1/3 + 7 = 83/12, the result of
// "eval".
const char *fracX = "x^3 + 1/2 x^2 - 2/3 x + 7";
// The leading coefficient 1/2 shows that division over Q needs no monic divisor: fracX divided by
// this is 2x + 9 with remainder 254/15 x + 26/5, which "xModY" must repeat.
const char *fracY = "1/2 x^2 - 2x + 1/5";

// The parameters run x, y, p, m, so an example without y must still pass "" to reach p: boxes("5",
// "", "2") is x = 5 and p = 2.
Boxes boxes(const char *x, const char *y = "", const char *p = "", const char *m = "") {
    // The values are matched to the members of Boxes by position. As they are all text, a new
    // order of those members could move a value into the wrong box without a compile error.
    return {x, y, "", "", p, m};
}

// The fields follow WorkedExample: id, command, boxes, z, r, lastLineOnly, notes. Entries that
// fill only notes must therefore spell out the fields before it. Results are exact text, with
// every space and newline. Those modulo p use residues around 0, so 4 modulo 6 is written -2 and 9
// modulo 5 is -1. Some check each other: modulo 3 the powers of x close at 3^2 - 1 = 8, and modulo
// 2 with degree 8 at 2^8 - 1 = 255.
const std::vector<WorkedExample> examples{
    {"add", "add", boxes("x^2 - 3x + 2", "x + 3"), "x^2 - 2x + 5", ""},
    {"sub", "sub", boxes("x^2 - 3x + 2", "x + 3"), "x^2 - 4x - 1", ""},
    {"mul", "mul", boxes("x^2 - 3x + 2", "x + 3"), "x^3 - 7x + 6", ""},
    {"div", "div", boxes("x^2 - 3x + 2", "x + 3"), "x - 6", "20"},
    {"mulBack", "mul", boxes("x - 6", "x + 3"), "x^2 - 3x - 18", ""},
    {"addBack", "add", boxes("x^2 - 3x - 18", "20"), "x^2 - 3x + 2", ""},
    {"addFractions", "add", boxes(fracX, fracY), "x^3 + x^2 - 8/3 x + 36/5", ""},
    {"subFractions", "sub", boxes(fracX, fracY), "x^3 + 4/3 x + 34/5", ""},
    {"mulFractions", "mul", boxes(fracX, fracY),
     "1/2 x^5 - 7/4 x^4 - 17/15 x^3 + 74/15 x^2 - 212/15 x + 7/5", ""},
    {"divFractions", "div", boxes(fracX, fracY), "2 x + 9", "254/15 x + 26/5"},
    {"eval", "eval", boxes(fracX, "1/2"), "83/12", ""},
    {"xModY", "xmody", boxes(fracX, fracY), "254/15 x + 26/5", ""},
    {"power", "pow", boxes("x + 1", "2"), "x^2 + 2x + 1", ""},
    {"gcd", "gcd", boxes("x^2 - 3x + 2", "x^2 - 4x + 3"), "x - 1", ""},
    {"roots", "roots", boxes(quartic),
     "roots:\n(2,0)\n\n(1.5,0.8660254037844386)\n\n(1.5,-0.8660254037844386)\n\n(1,0)\n\n"
     "Polynomial(root):\n(0,0)\n\n(2.760565562879475e-154,5.167290034639668e-154)\n\n"
     "(2.760565562879475e-154,-5.167290034639668e-154)\n\n(-5.966672584960165e-154,0)"
     "\n\n",
     ""},
    {"factor", "factor", boxes(quartic), "Irreducible Factors = 3\nx - 1\nx - 2\nx^2 - 3x + 3\n",
     ""},
    {"factorNinth", "factor", boxes("x^9 - 4x^8 + 4x^7 - x^6 + 5x^5 - 8x^4 + 4x^3 - x^2 + 4x - 4"),
     "Irreducible Factors = 4\n(x - 2)^2\nx - 1\nx^2 + x + 1\nx^4 + 1\n", ""},
    {"xModPTwo", "xmodp", boxes("5", "", "2"), "1", ""},
    {"xModPTwoPoly", "xmodp", boxes("3x^2 + 2x - 5", "", "2"), "x^2 + 1", ""},
    {"xModPFive", "xmodp", boxes("2x^2 - 4x + 9", "", "5"), "2 x^2 + x - 1", ""},
    {"xModPSix", "xmodp", boxes("4", "", "6"), "-2", ""},
    {"addModFive", "add", boxes("x^2 + 3x", "x + 4", "5"), "x^2 - x - 1", ""},
    {"divModThree", "div", boxes("x^3", "x^2 - x - 1", "3"), "x + 1", "- x + 1"},
    {"factorGF2", "factor", boxes(quartic, "", "2"),
     "Irreducible Factors = 3\nx\nx + 1\nx^2 + x + 1\n\nproduct over GF(p):\nx^4 + x\n\n"
     "product over Z:\nx^4 + 2x^3 + 2x^2 + x\n",
     ""},
    {"factorX4GF2", "factor", boxes("x^4 + 1", "", "2"),
     "Irreducible Factors = 1\n(x + 1)^4\n\nproduct over GF(p):\nx^4 + 1\n\n"
     "product over Z:\nx^4 + 4x^3 + 6x^2 + 4x + 1\n",
     ""},
    {"factorGF31", "factor", boxes(quartic, "", "31"),
     "Irreducible Factors = 4\nx - 1\nx - 2\nx + 4\nx - 7\n\nproduct over GF(p):\n"
     "x^4 - 6x^3 + 14x^2 - 15x + 6\n\nproduct over Z:\nx^4 - 6x^3 - 17x^2 + 78x - 56\n",
     ""},
    {"factorGF41", "factor", boxes(quartic, "", "41"),
     "Irreducible Factors = 3\nx - 1\nx - 2\nx^2 - 3x + 3\n\nproduct over GF(p):\n"
     "x^4 - 6x^3 + 14x^2 - 15x + 6\n\nproduct over Z:\nx^4 - 6x^3 + 14x^2 - 15x + 6\n",
     ""},
    {"primPolys", "primpolys", boxes("", "", "3", "2"), "x^2 + x - 1\nx^2 - x - 1\n", ""},
    {"groupByHand", "xmody", boxes("x^2", "x^2 - x - 1", "3"), "x + 1", ""},
    {"groupCloses", "xmody", boxes("x^8", "x^2 - x - 1", "3"), "1", ""},
    {"genGroup", "gengroup", boxes("x^2 - x - 1", "", "3"),
     "x^0 = 1\nx^1 = x\nx^2 = x + 1\nx^3 = - x + 1\nx^4 = -1\nx^5 = - x\nx^6 = - x - 1\nx^7 = x - "
     "1\n",
     ""},
    {"zechLogs", "zechlogs", boxes("x^2 - x - 1", "", "3"), "4, 2, 7, 6, -1, 3, 5, 1\n", ""},
    {"primPolysEight", "primpolys", boxes("", "", "2", "8"),
     "x^8 + x^4 + x^3 + x^2 + 1\nx^8 + x^5 + x^3 + x + 1\nx^8 + x^5 + x^3 + x^2 + 1\n"
     "x^8 + x^6 + x^3 + x^2 + 1\nx^8 + x^6 + x^4 + x^3 + x^2 + x + 1\nx^8 + x^6 + x^5 + x + 1\n"
     "x^8 + x^6 + x^5 + x^2 + 1\nx^8 + x^6 + x^5 + x^3 + 1\nx^8 + x^6 + x^5 + x^4 + 1\n"
     "x^8 + x^7 + x^2 + x + 1\nx^8 + x^7 + x^3 + x^2 + 1\nx^8 + x^7 + x^5 + x^3 + 1\n"
     "x^8 + x^7 + x^6 + x + 1\nx^8 + x^7 + x^6 + x^3 + x^2 + x + 1\nx^8 + x^7 + x^6 + x^5 + x^2 + "
     "x + 1\n"
     "x^8 + x^7 + x^6 + x^5 + x^4 + x^2 + 1\n",
     ""},
    {"genGroupEight", "gengroup", boxes("x^8 + x^7 + x^2 + x + 1", "", "2"),
     "x^254 = x^7 + x^6 + x + 1", "", true},
    {"closesEight", "pow", boxes("x", "255", "2"), "x^255", ""},
    {"closesEightModF", "xmody", boxes("x^255", "x^8 + x^7 + x^2 + x + 1", "2"), "1", ""},
    // The Commands menu's: a record for Notes (what varnex-cli prints), and z where it has one.
    {"egcd", "egcd", boxes("x^3 - 1", "x^2 + 1"), "1", "", false,
     "g = 1\ns = 1/2 x - 1/2\nt = - 1/2 x^2 + 1/2 x + 1/2\n"},
    {"factorQ", "factorq", boxes("6x^2 + 5x + 1"), "Irreducible Factors = 2\n2 x + 1\n3 x + 1\n",
     ""},
    {"factorQConstant", "factorq", boxes("1/2 x^2 - 1/2"),
     "Irreducible Factors = 2\nconstant: 1/2\nx + 1\nx - 1\n", ""},
    {"factorQModSeven", "factorq", boxes("3x^3 - 3x", "", "7"),
     "Irreducible Factors = 3\nconstant: 3\nx\nx + 1\nx - 1\n", ""},
    {"divWorking", "div --working", boxes("x^5 - 3x^3 + 2x - 7", "x^2 + x - 1"), "", "", false,
     "Long division of x^5 - 3x^3 + 2x - 7 by x^2 + x - 1:\n"
     "\n"
     "                        x^3    - x^2 - x\n"
     "              -------------------------------\n"
     "x^2 + x - 1 ) x^5       - 3x^3       + 2x - 7\n"
     "              x^5 + x^4 - x^3\n"
     "              -------------------------------\n"
     "                  - x^4 - 2x^3       + 2x - 7\n"
     "                  - x^4 - x^3  + x^2\n"
     "              -------------------------------\n"
     "                        - x^3  - x^2 + 2x - 7\n"
     "                        - x^3  - x^2 + x\n"
     "              -------------------------------\n"
     "                                     x    - 7\n"
     "\n"
     "quotient: x^3 - x^2 - x\n"
     "remainder: x - 7\n"},
    {"gcdWorking", "gcd --working", boxes("x^2 - 3x + 2", "x^2 - 4x + 3"), "", "", false,
     "Euclid's algorithm for x^2 - 3x + 2 and x^2 - 4x + 3:\n"
     "x^2 - 3x + 2 = (1)(x^2 - 4x + 3) + (x - 1)\n"
     "x^2 - 4x + 3 = (x - 3)(x - 1) + (0)\n"
     "last nonzero remainder: x - 1\n"
     "gcd = x - 1\n"},
    {"egcdWorkingModSeven", "egcd --working", boxes("x^3 + 2", "x^2 + 3", "7"), "", "", false,
     "Euclid's algorithm for x^3 + 2 and x^2 + 3 modulo 7:\n"
     "x^3 + 2 = (x)(x^2 + 3) + (- 3x + 2)\n"
     "x^2 + 3 = (2 x - 1)(- 3x + 2) + (-2)\n"
     "- 3x + 2 = (- 2x - 1)(-2) + (0)\n"
     "last nonzero remainder: -2\n"
     "gcd = (3)(-2) = 1\n"
     "Back-substitution, each remainder as (s)(x) + (t)(y):\n"
     "x^3 + 2 = (1)(x^3 + 2) + (0)(x^2 + 3)\n"
     "x^2 + 3 = (0)(x^3 + 2) + (1)(x^2 + 3)\n"
     "- 3x + 2 = (1)(x^3 + 2) + (- x)(x^2 + 3)\n"
     "-2 = (- 2x + 1)(x^3 + 2) + (2 x^2 - x + 1)(x^2 + 3)\n"
     "1 = (x + 3)(x^3 + 2) + (- x^2 - 3x + 3)(x^2 + 3)\n"
     "g = 1\n"
     "s = x + 3\n"
     "t = - x^2 - 3x + 3\n"},
    {"inspectCrc16", "inspect", boxes("x^16 + x^12 + x^5 + 1", "", "2"),
     "degree: 16\nirreducible: no\nfactors: (x + 1)(x^15 + x^14 + x^13 + x^12 + x^4 + x^3 + x^2 + "
     "x + 1)\norder of x: 32767\nprimitive: no\np^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): 1\ncrc normal: 0x1021\ncrc reversed: 0x8408\ncrc koopman: 0x8810\n"
     "crc full: 0x11021\n",
     ""},
};

} // namespace

// The span looks into the table without copying it and stays valid while the program runs. The
// table is built during start-up, so the initializer of a global in another source file must not
// call this: the table may not exist yet.
std::span<const WorkedExample> workedExamples() {
    return examples;
}

// The reference points into the table, so the caller need not keep a copy. Ids have to be unique,
// because the search returns the first match and a later duplicate could never be reached.
const WorkedExample &workedExample(const std::string &id) {
    // The string operand makes this compare the characters of the id, not the pointers; case
    // counts.
    for (const auto &e : examples)
        if (e.id == id) return e;
    // An id that is not in the table is a mistake in the calling code, not in user input, so it
    // throws and names the id.
    throw std::logic_error("no worked example " + id);
}

// Here z is meant to be the command's full output. For "genGroupEight" the entry's own z is
// already the single last line without a newline, and passing that would cut off its final "1".
std::string shownPart(const WorkedExample &e, const std::string &z) {
    if (!e.lastLineOnly) return z;
    // The last byte is dropped without a look at it, so z has to end in a newline. Otherwise the
    // search below would find that final newline and return an empty line.
    const std::string lines = z.substr(0, z.size() - 1); // without the last newline
    // "a\nb" gives "b". With no newline left, rfind returns npos, and npos + 1 is 0, so a single
    // line comes back whole.
    return lines.substr(lines.rfind('\n') + 1);
}
