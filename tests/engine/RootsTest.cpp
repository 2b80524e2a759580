#include "engine/Decimal.h"
#include "engine/Engine.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "tests/ScopedThreads.h"
#include "tests/TestRounds.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

struct Root {
    double re, im;
};

// The value of a part Find Roots writes.
double valueOf(const std::string &part) {
    const auto d = readDecimal(part);
    EXPECT_TRUE(d) << part;
    return d ? d->value() : 0;
}

// log10 of the size of a part Find Roots writes.
double log10Of(const std::string &part) {
    const auto d = readDecimal(part);
    EXPECT_TRUE(d) << part;
    return d ? d->log10Magnitude() : 0;
}

std::vector<Root> rootsOf(const std::string &text) {
    std::vector<Root> out;
    std::istringstream in(text.substr(0, text.find("Polynomial(root):")));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '(') continue;
        const auto comma = line.find(',');
        out.push_back({valueOf(line.substr(1, comma - 1)),
                       valueOf(line.substr(comma + 1, line.size() - comma - 2))});
    }
    return out;
}

// As varnex-cli does at start-up: MPSolve with one thread.
class OneMpsolveThread : public testing::Environment {
    void SetUp() override { setenv("MPS_JOBS", "1", 1); }
};
const testing::Environment *const oneMpsolveThread =
    testing::AddGlobalTestEnvironment(new OneMpsolveThread);

class Roots : public testing::Test {
  protected:
    std::string roots(const char *x) { return qkFindNullex2(BigPoly(x), true); }
    // The text up to "Polynomial(root):".
    static std::string rootLines(const std::string &text) {
        return text.substr(0, text.find("Polynomial"));
    }
};

TEST_F(Roots, WorkedExampleLayout) {
    const std::string text = roots("x^4 - 6x^3 + 14x^2 - 15x + 6");
    const std::string head =
        "roots:\n(2,0)\n\n(1.5,0.8660254037844386)\n\n(1.5,-0.8660254037844386)\n\n(1,0)\n\n"
        "Polynomial(root):\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    std::istringstream values(text.substr(head.size()));
    std::string line;
    int count = 0;
    while (std::getline(values, line)) {
        if (line.empty()) continue;
        ++count;
        const auto comma = line.find(',');
        for (const auto &part :
             {line.substr(1, comma - 1), line.substr(comma + 1, line.size() - comma - 2)})
            EXPECT_LT(log10Of(part), -144) << line;
    }
    EXPECT_EQ(count, 4);
}

TEST_F(Roots, RepeatedRootsAppearOncePerMultiplicity) {
    // (x - 1)^3 (x^2 + 1)
    const std::string text = roots("x^5 - 3x^4 + 4x^3 - 4x^2 + 3x - 1");
    EXPECT_EQ(rootLines(text), "roots:\n(1,0)\n\n(1,0)\n\n(1,0)\n\n(0,1)\n\n(0,-1)\n\n");
}

TEST_F(Roots, WilkinsonPolynomialGivesItsIntegersExactly) {
    BigPoly w("1");
    for (int k = 1; k <= 20; ++k)
        w = w * BigPoly("x - " + std::to_string(k));
    const auto found = rootsOf(qkFindNullex2(w, true));
    ASSERT_EQ(found.size(), 20u);
    for (size_t k = 0; k < 20; ++k) {
        EXPECT_EQ(found[k].re, static_cast<double>(20 - k));
        EXPECT_EQ(found[k].im, 0);
    }
}

TEST_F(Roots, RootsTenToTheMinusFortyApartAreBothCorrect) {
    const std::string text =
        qkFindNullex2(BigPoly("x - 1") * BigPoly("10000000000000000000000000000000000000000x - "
                                                 "10000000000000000000000000000000000000001"),
                      true);
    EXPECT_EQ(rootLines(text), "roots:\n(1,0)\n\n(1,0)\n\n");
    const std::string close =
        qkFindNullex2(BigPoly("x^2 - 2x + 1") -
                          BigPoly("1/"
                                  "1000000000000000000000000000000000000000000000000000000000000000"
                                  "0000000000000000000000000000000000000000000000000000000000000000"
                                  "0000000000000000000000000000000000000000000000000000000000000"),
                      true);
    EXPECT_EQ(rootLines(close), "roots:\n(1,0)\n\n(1,0)\n\n");
}

TEST_F(Roots, FractionalAndTinyRoots) {
    const std::string text = roots("1/2 x^2 - 1/8");
    EXPECT_EQ(rootLines(text), "roots:\n(0.5,0)\n\n(-0.5,0)\n\n");
    const std::string tiny =
        qkFindNullex2(BigPoly("1" + std::string(71, '0') + "x - 313624911945264"), true);
    EXPECT_EQ(rootLines(tiny), "roots:\n(3.13624911945264e-57,0)\n\n");
    EXPECT_EQ(rootLines(roots("x^2 + 1")), "roots:\n(0,1)\n\n(0,-1)\n\n");
    EXPECT_EQ(roots("5"), "roots:\nPolynomial(root):\n");
    EXPECT_EQ(rootLines(roots("x")), "roots:\n(0,0)\n\n");
}

TEST_F(Roots, AnyPrintedRootIsWithinTenToTheMinusFifteen) {
    // x^3 - 2: the real root 2^(1/3) and its two complex companions.
    const auto found = rootsOf(roots("x^3 - 2"));
    ASSERT_EQ(found.size(), 3u);
    const double cubeRoot = 1.259921049894873164767;
    EXPECT_NEAR(found[0].re, cubeRoot, 1e-15 * cubeRoot);
    EXPECT_NEAR(found[1].re, -cubeRoot / 2, 1e-15);
    EXPECT_NEAR(found[1].im, cubeRoot * 0.8660254037844386467637, 1e-15);
}

// Every part of every value below "Polynomial(root):" is below 10^log10Bound.
void expectValuesBelow(const std::string &text, double log10Bound, const std::string &x) {
    std::istringstream values(text.substr(text.find("Polynomial(root):\n") + 18));
    for (std::string line; std::getline(values, line);) {
        if (line.empty()) continue;
        const auto comma = line.find(',');
        for (const std::string &part :
             {line.substr(1, comma - 1), line.substr(comma + 1, line.size() - comma - 2)})
            EXPECT_LT(log10Of(part), log10Bound) << x << ": " << line;
    }
}

// 10^-n as the notation writes it.
std::string tenToMinus(int n) {
    return "1/1" + std::string(static_cast<size_t>(n), '0');
}

// Clusters, tiny and huge roots, equal real parts: each root right to the 16 digits
// shown, in order, and every printed value of the polynomial below 1e-100.
TEST_F(Roots, HardInputsAreRightToTheDigitsShown) {
    const std::pair<std::string, std::string> cases[] = {
        // (x - 1)((x - 1)^2 - 10^-152): roots 1 and 1 +- 10^-76.
        {"x^3 - 3x^2 + 3x - 1 - " + tenToMinus(152) + " x + " + tenToMinus(152),
         "(1,0)\n\n(1,0)\n\n(1,0)\n\n"},
        // (x - 1)((x - 1)^2 + 10^-40) and (x - 1)((x - 1)^2 + 10^-200): equal real parts.
        {"x^3 - 3x^2 + 3x - 1 + " + tenToMinus(40) + " x - " + tenToMinus(40),
         "(1,1e-20)\n\n(1,0)\n\n(1,-1e-20)\n\n"},
        {"x^3 - 3x^2 + 3x - 1 + " + tenToMinus(200) + " x - " + tenToMinus(200),
         "(1,1e-100)\n\n(1,0)\n\n(1,-1e-100)\n\n"},
        // MPSolve leaves one of these three behind, at 1 - 6e-77 i, with a tiny radius.
        {"x^3 - 3x^2 + 3x - 1 + " + tenToMinus(100) + " x - " + tenToMinus(100),
         "(1,1e-50)\n\n(1,0)\n\n(1,-1e-50)\n\n"},
        // kam3_3 of MPSolve's tests: near-double roots at +-sqrt(3) 10^-70, a complex pair
        // 7e-315 apart and a real pair.
        {"10^140 x^9 + 10^280 x^4 - 6*10^140 x^2 + 9",
         "(8.090169943749474e+27,5.877852522924731e+27)\n\n"
         "(8.090169943749474e+27,-5.877852522924731e+27)\n\n"
         "(1.732050807568877e-70,3.419260585432166e-315)\n\n"
         "(1.732050807568877e-70,-3.419260585432166e-315)\n\n"
         "(-1.732050807568877e-70,0)\n\n(-1.732050807568877e-70,0)\n\n"
         "(-3.090169943749474e+27,9.510565162951536e+27)\n\n"
         "(-3.090169943749474e+27,-9.510565162951536e+27)\n\n(-1e+28,0)\n\n"},
        {"x^2 - " + tenToMinus(310), "(1e-155,0)\n\n(-1e-155,0)\n\n"},
        {"x^2 - 3x + " + tenToMinus(400), "(3,0)\n\n(3.333333333333333e-401,0)\n\n"},
        {"x^3 - x^2 + " + tenToMinus(200) + " x", "(1,0)\n\n(1e-200,0)\n\n(0,0)\n\n"},
        {"1" + std::string(400, '0') + " x^2 + 1", "(0,1e-200)\n\n(0,-1e-200)\n\n"},
        {"x^2 + " + tenToMinus(3000), "(0,1e-1500)\n\n(0,-1e-1500)\n\n"},
        // (x - 1)^2 -+ 10^-400: a pair closer than the first precision tells apart, real or not.
        {"x^2 - 2x + 1 - " + tenToMinus(400), "(1,0)\n\n(1,0)\n\n"},
        {"x^2 - 2x + 1 + " + tenToMinus(400), "(1,1e-200)\n\n(1,-1e-200)\n\n"},
    };
    for (const auto &[x, expected] : cases) {
        const std::string text = roots(x.c_str());
        EXPECT_EQ(rootLines(text), "roots:\n" + expected) << x;
        expectValuesBelow(text, -100, x);
    }
}

// Mignotte polynomials x^n - 2(a x - 1)^2: two real roots about 1/a, far closer together
// than the digits shown (10^-153 and 10^-2020 apart), both real, each printed once.
TEST_F(Roots, MignottePairsAreRealAndRight) {
    const struct {
        const char *x, *pair;
    } cases[] = {
        {"x^100 - 2000000x^2 + 4000x - 2", "(0.001,0)\n"},
        {"x^200 - 20000000000000000000000000000000000000000x^2 + 400000000000000000000x - 2",
         "(1e-20,0)\n"}};
    for (const auto &c : cases) {
        const std::string text = roots(c.x), lines = rootLines(text);
        size_t count = 0;
        for (size_t at = lines.find(c.pair); at != std::string::npos;
             at = lines.find(c.pair, at + 1))
            ++count;
        EXPECT_EQ(count, 2u) << c.x;
        expectValuesBelow(text, -100, c.x);
    }
}

// The roots as data are those of the text, each distinct root once with its multiplicity,
// and each with a certified radius far below its digits shown.
TEST_F(Roots, DataGiveTheTextAndTheRadii) {
    for (const char *x :
         {"x^4 - 6x^3 + 14x^2 - 15x + 6", "x^5 - 3x^4 + 4x^3 - 4x^2 + 3x - 1", "x^3 - 2", "x^2"}) {
        const std::vector<FoundRoot> found = qkFindRoots(BigPoly(x), true);
        EXPECT_EQ(rootsText(found), roots(x)) << x;
        for (const FoundRoot &root : found) {
            if (root.radius == "0") continue; // x = 0, split off exactly
            const double size = std::max(log10Of(root.re), log10Of(root.im));
            EXPECT_LT(log10Of(root.radius), size - 16) << x << ": " << root.radius;
        }
    }
    const std::vector<FoundRoot> triple =
        qkFindRoots(BigPoly("x^5 - 3x^4 + 4x^3 - 4x^2 + 3x - 1"), true);
    ASSERT_EQ(triple.size(), 3u);
    EXPECT_EQ(triple[0].multiplicity, 3);
    const FoundRoot zero = qkFindRoots(BigPoly("x^2"), true).at(0);
    EXPECT_EQ(zero, (FoundRoot{"0", "0", "0", "0", 2, "0"}));
}

// The classic families by their recurrences: Chebyshev T_n, Legendre P_n, Hermite H_n,
// Laguerre L_n (n from 1).
std::string ratio(int a, int b) {
    std::string text = std::to_string(a);
    text += '/';
    text += std::to_string(b);
    return text;
}

BigPoly family(char name, int n) {
    BigPoly previous("1"), current(name == 'H' ? "2x" : name == 'L' ? "1 - x" : "x");
    for (int k = 1; k < n; ++k) {
        const BigPoly back(ratio(k, k + 1));
        BigPoly following =
            name == 'T'   ? BigPoly("2x") * current - previous
            : name == 'H' ? BigPoly("2x") * current - BigPoly(std::to_string(2 * k)) * previous
            : name == 'P'
                ? BigPoly(ratio(2 * k + 1, k + 1) + " x") * current - back * previous
                : (BigPoly(ratio(2 * k + 1, k + 1)) - BigPoly(ratio(1, k + 1) + " x")) * current -
                      back * previous;
        previous = current;
        current = following;
    }
    return current;
}

// The exponential's Taylor polynomial of degree n: 1 + x (1 + x/2 (1 + ... (1 + x/n))).
BigPoly truncatedExponential(int n) {
    BigPoly sum("1");
    for (int k = n; k >= 1; --k)
        sum = BigPoly("1") + BigPoly(ratio(1, k) + " x") * sum;
    return sum;
}

// One member of each classic hard family: its extreme roots right to the digits shown,
// every root once, real roots shown as real (imaginary part exactly 0), and the values
// at the roots tiny.
TEST_F(Roots, ClassicFamiliesAreRightAndRealWhereReal) {
    BigPoly wilkinson("1");
    for (int k = 1; k <= 40; ++k)
        wilkinson = wilkinson * BigPoly("x - " + std::to_string(k));
    const struct {
        const char *name;
        BigPoly x;
        const char *someRoot, *otherRoot; // two root lines the text must hold
        size_t real;
    } cases[] = {
        {"T_40", family('T', 40), "(0.9992290362407229,0)", "(-0.9992290362407229,0)", 40},
        {"P_30", family('P', 30), "(0.9968934840746495,0)", "(-0.9968934840746495,0)", 30},
        {"H_30", family('H', 30), "(6.863345293529892,0)", "(-6.863345293529892,0)", 30},
        {"L_30", family('L', 30), "(104.1575244310589,0)", "(0.04740718054080485,0)", 30},
        {"Wilkinson 40", wilkinson, "(40,0)", "(1,0)", 40},
        {"x^60 - 1", BigPoly("x^60 - 1"), "(1,0)", "(-1,0)", 2},
        {"Mignotte x^30 + (10x + 1)^7", BigPoly("x^30") + (BigPoly("10x + 1") ^ 7),
         "(-0.1000051806247592,0)", "(-1.983861967267701,0)", 2},
        {"x^60 + x + 1", BigPoly("x^60 + x + 1"), nullptr, nullptr, 0},
        // Cancels near its roots, and Descartes' rule leaves room for all to be real: the
        // search of the real line finds none.
        {"Taylor polynomial of exp, degree 50", truncatedExponential(50),
         "(35.77467537969905,16.4674095878544)", "(-14.88520341566544,-0.7126124286024209)", 0},
        // Sparse: evaluated term by term, the roots above the axis mirrored below.
        {"x^301 + x + 1", BigPoly("x^301 + x + 1"), "(-0.9859338146709603,0)", nullptr, 1},
        // A polynomial in x^15: the 15th roots of the roots of y^2 - 3y + 1.
        {"x^30 - 3x^15 + 1", BigPoly("x^30 - 3x^15 + 1"), "(1.066264668343126,0)",
         "(0.9378534520457332,0)", 2},
    };
    for (const auto &c : cases) {
        const std::string text = qkFindNullex2(c.x, true);
        std::vector<std::string> lines;
        std::istringstream in(rootLines(text));
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '(') lines.push_back(line);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.x.Deg())) << c.name;
        for (const char *root : {c.someRoot, c.otherRoot}) {
            if (!root) continue;
            EXPECT_TRUE(std::find(lines.begin(), lines.end(), root) != lines.end())
                << c.name << ": " << root;
        }
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string &l) { return l.ends_with(",0)"); }),
                  static_cast<long>(c.real))
            << c.name;
        expectValuesBelow(text, -100, c.name);
    }
}

// Random products of factors with known roots, some repeated: the multiplicities add up
// to the degree, and each disc holds as many of the known roots as its multiplicity.
TEST_F(Roots, DiscsHoldTheRootsWithTheirMultiplicities) {
    std::mt19937 random(20261214);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int round = 0; round < testRounds(20); ++round) {
        std::string text;
        std::vector<std::pair<Root, int>> known; // each root with its multiplicity
        int degree = 0;
        // Distinct roots: rationals k/q with k spread apart, and +-i sqrt(c), c apart.
        for (int factor = 0, factors = pick(1, 4); factor < factors; ++factor) {
            const int multiplicity = pick(1, 3);
            const std::string power = "^" + std::to_string(multiplicity);
            if (pick(0, 1) == 0) {
                const int k = 7 * factor + pick(1, 6) - 14, q = pick(1, 5);
                text += "(" + std::to_string(q) + "x " + (k < 0 ? "+ " : "- ") +
                        std::to_string(std::abs(k)) + ")" + power;
                known.push_back({{static_cast<double>(k) / q, 0}, multiplicity});
                degree += multiplicity;
            } else {
                const int c = 9 * factor + pick(1, 8);
                text += "(x^2 + " + std::to_string(c) + ")" + power;
                const double y = std::sqrt(static_cast<double>(c));
                known.push_back({{0, y}, multiplicity});
                known.push_back({{0, -y}, multiplicity});
                degree += 2 * multiplicity;
            }
        }
        const std::vector<FoundRoot> found = qkFindRoots(BigPoly(text.c_str()), true);
        int count = 0;
        for (const FoundRoot &root : found) {
            count += root.multiplicity;
            const double re = valueOf(root.re), im = valueOf(root.im);
            // The known roots are doubles: the disc is widened by their rounding.
            const double radius = std::max(valueOf(root.radius), 1e-12 * std::hypot(re, im));
            int inside = 0;
            for (const auto &[z, multiplicity] : known)
                if (std::hypot(z.re - re, z.im - im) <= radius) inside += multiplicity;
            EXPECT_EQ(inside, root.multiplicity)
                << text << ": (" << root.re << "," << root.im << ")";
        }
        EXPECT_EQ(count, degree) << text;
    }
}

// Inputs large enough that Find Roots splits its work across threads, each along another
// path: MPSolve's isolated roots and Newton's discs, PARI's roots and Weierstrass's discs
// (Legendre's, in x^2), MPSolve's roots polished inside its discs (Mignotte's pair).
// Split or not, the text is the same to the byte.
TEST_F(Roots, ThreadsGiveTheTextOfOneThread) {
    std::mt19937 random(20270104);
    std::string dense = "x^200";
    for (int k = 199; k >= 0; --k) {
        const long c = std::uniform_int_distribution<long>(-9999999999, 9999999999)(random);
        dense += (c < 0 ? " - " : " + ") + std::to_string(std::labs(c)) + "x^" + std::to_string(k);
    }
    for (const BigPoly &x :
         {BigPoly(dense), family('P', 320), BigPoly("x^100 - 2000000x^2 + 4000x - 2")}) {
        std::string texts[2];
        for (const unsigned threads : {1u, 4u}) {
            const ScopedThreads set(threads);
            texts[threads == 4] = qkFindNullex2(x, true);
        }
        EXPECT_EQ(texts[1], texts[0]) << x.Deg();
    }
}

// The degree searched (a power of x split off first) is refused past the limit, and taken
// at it.
TEST_F(Roots, DegreesPastTheLimitAreRefused) {
    const std::string n = std::to_string(limits::maxRootsDegree);
    const std::string past = std::to_string(limits::maxRootsDegree + 1);
    EXPECT_THROW(qkFindRoots(BigPoly(("x^" + past + " + 1").c_str()), true),
                 qkOverflowOrNegativeException);
    EXPECT_EQ(qkFindRoots(BigPoly(("x^" + n + " - 1").c_str()), true).size(),
              static_cast<std::size_t>(limits::maxRootsDegree));
    EXPECT_EQ(qkFindRoots(BigPoly(("x^" + past + " - x").c_str()), true).size(),
              static_cast<std::size_t>(limits::maxRootsDegree) + 1);
}

// A root of huge multiplicity at 0 is split off exactly, not searched for.
TEST_F(Roots, APowerOfXIsSplitOffExactly) {
    const std::string text = roots("x^100000");
    EXPECT_EQ(text.substr(0, 14), "roots:\n(0,0)\n\n");
    EXPECT_EQ(text.size(), std::string("roots:\nPolynomial(root):\n").size() + size_t{100000} * 14);
}

} // namespace
