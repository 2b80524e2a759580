// Show Working, Extended GCD and Factor over Q, read back as a reader of the working
// would: every line's identity holds, the steps chain, and the results agree with gp.
#include "commands/CommandTable.h"
#include "engine/BigPoly.h"
#include "engine/PolyOps.h"
#include "tests/commands/LatexDocument.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

// The empty text stands for Q, which modulusOf turns into 0. The last modulus is the prime 2^61 -
// 1, where the product of two residues no longer fits in 64 bits.
const char *const moduli[] = {"", "2", "7", "2305843009213693951"};

// x and y: equal degrees, a divisor of degree 0, zero operands, coprime inputs, repeated
// factors, big coefficients, and fractions (over Q only).
const std::pair<const char *, const char *> pairs[] = {
    {"x^3 - 2x^2 + x - 2", "x^3 + x^2 - 5"},
    {"x^4 + 3x - 1", "1"},
    {"x^4 + 3x - 1", "5"},
    {"0", "x^2 + 1"},
    {"x^3 - x", "0"},
    {"0", "0"},
    {"x^5 + x + 1", "x^3 + 2x + 7"},
    {"(x - 1)^3 (x + 2)^2", "(x - 1)^2 (x^2 + 1) (x + 2)"},
    {"x^4 + 123456789012345678901234567890x + 98765432109876543210",
     "x^2 - 31415926535897932384626x + 27182818284590452353602874"},
    {"(x^2 + 123456789012345678901)^2 (x - 3)", "(x^2 + 123456789012345678901) (x + 5)"},
    {"1/2 x^3 - 2/3 x + 5", "3/4 x^2 + 1/5"},
    {"6x^2 + 5x + 1", "-4x^2 + 1"},
};

// 0 stands for Q throughout these tests, so callers branch on q > 1 rather than on the text.
std::int64_t modulusOf(const std::string &p) {
    return p.empty() ? 0 : std::stoll(p);
}

// v over Q, or reduced modulo p.
BigPoly inField(const BigPoly &v, std::int64_t p) {
    // Mod throws on a fractional coefficient, so with a modulus the callers must first have
    // dropped the fractional pair, which they do by checking the command's message.
    return p > 1 ? v.Mod(p) : v;
}

// Coefficient vectors are indexed by power, so a vector of one entry is a polynomial of degree 0.
BigPoly constant(const mpq_class &c) {
    return BigPoly(std::vector<mpq_class>{c});
}

// The list fills the command's inputs by position: x, y, two left empty, the modulus fifth, one
// left empty. The lookup is dereferenced directly, so the name must be one the table holds.
Outcome run(const char *command, const char *x, const char *y, const std::string &p) {
    return findCommand(command)->run({x, y, "", "", p, ""});
}

// A final newline adds no extra entry, but an empty line in the middle is kept: "a\n\nb\n" gives
// "a", "" and "b". The division test relies on this to find where the steps end.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "A = (Q)(B) + (R)" or "R = (S)(X) + (T)(Y)": the five polynomials.
std::array<BigPoly, 5> readIdentity(const std::string &line) {
    // Each separator is searched for from the one before, so the order of the parts is checked
    // too. In "1 = (x)(x) + (-1)(x^2 - 1)" the four are found at 1, 6, 9 and 16, and the pieces
    // are cut between them by the separators' lengths 4, 2, 5 and 2.
    const size_t equals = line.find(" = (");
    const size_t mid = line.find(")(", equals);
    const size_t plus = line.find(") + (", mid);
    const size_t last = line.find(")(", plus);
    EXPECT_NE(last, std::string::npos) << line;
    const bool combination = last != std::string::npos;
    // Index of the closing parenthesis that ends the line, which must stay out of the last
    // polynomial.
    const size_t end = line.size() - 1;
    return {BigPoly(line.substr(0, equals)), BigPoly(line.substr(equals + 4, mid - equals - 4)),
            BigPoly(line.substr(mid + 2, plus - mid - 2)),
            BigPoly(line.substr(plus + 5, (combination ? last : end) - plus - 5)),
            combination ? BigPoly(line.substr(last + 2, end - last - 2)) : BigPoly()};
}

// Reads "A = (Q)(B) + (R)" into A, Q, B, R. R's length drops 6 characters beyond plus: five for
// the separator and one for the closing parenthesis. In "x^2 = (x)(x) + (0)" plus is 11 and the
// size 18, which leaves the one character "0".
std::array<BigPoly, 4> readStep(const std::string &line) {
    const size_t equals = line.find(" = (");
    const size_t mid = line.find(")(", equals);
    const size_t plus = line.find(") + (", mid);
    EXPECT_TRUE(plus != std::string::npos && line.ends_with(')')) << line;
    return {BigPoly(line.substr(0, equals)), BigPoly(line.substr(equals + 4, mid - equals - 4)),
            BigPoly(line.substr(mid + 2, plus - mid - 2)),
            BigPoly(line.substr(plus + 5, line.size() - plus - 6))};
}

// EXPECT_TRUE records a failure but goes on, so the min keeps substr from throwing when the line
// is shorter than the label.
std::string valueAfter(const std::string &line, const std::string &label) {
    EXPECT_TRUE(line.starts_with(label)) << line << " (expected " << label << ")";
    return line.substr(std::min(label.size(), line.size()));
}

// What gp answers to a script: its printed lines.
std::vector<std::string> gp(const std::string &script) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's script.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("varnex-gp-" + std::to_string(getpid()) + ".gp");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before gp reads it.
    std::ofstream(file) << script << "\nquit\n";
    std::string out;
    // gp's errors are joined to its output, so a failing script shows up as unexpected lines in
    // the answer. If the pipe cannot be opened the answer is empty, and the callers' counts then
    // fail.
    if (FILE *pipe = popen(("gp -q -f < '" + file.string() + "' 2>&1").c_str(), "r")) {
        char chunk[4096];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, n);
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return linesOf(out);
}

// The shell's own lookup gives exit status 0 only when gp can be run, so tests can skip instead of
// failing on a machine without it.
bool haveGp() {
    return std::system("command -v gp > /dev/null 2>&1") == 0;
}

// The notation's text in gp's syntax: gp needs "*" between a number and x.
std::string gpPoly(const BigPoly &v) {
    // Each term is written with its sign inside parentheses, so negative numbers and fractions
    // need no special case: -2/3 x becomes "+(-2/3)*x^1". Zero has no terms and would give an
    // empty text, hence the "0".
    std::string out;
    for (const PolyTerm &t : v.terms())
        out += "+(" + t.coefficient.get_str() + ")*x^" + std::to_string(t.power);
    return out.empty() ? "0" : out;
}

TEST(Working, DivisionLinesHoldAndChain) {
    size_t ran = 0;
    for (const auto &[xs, ys] : pairs)
        for (const std::string p : moduli) {
            const Outcome out = run("div --working", xs, ys, p);
            if (out.message) continue; // y = 0, or Div's checks modulo p
            ++ran;
            const std::int64_t q = modulusOf(p);
            const BigPoly x = inField(BigPoly(xs), q), y = inField(BigPoly(ys), q);
            // The working is given as notes and LaTeX only; z and r stay unset, unlike plain Div.
            ASSERT_TRUE(out.notes && out.latex && !out.z && !out.r);
            const auto lines = linesOf(*out.notes);
            const std::string where = std::string(xs) + " / " + ys + " p=" + p;
            ASSERT_GE(lines.size(), 8u) << where;
            // The divisor's text plus the three characters of " ) ", after which the dividend
            // starts.
            const size_t margin = y.Str().size() + 3;
            // Read before the steps, because each step takes the coefficient of its expected term
            // from here.
            const BigPoly quotient(lines[2]);
            ASSERT_EQ(lines[4].substr(0, margin), y.Str() + " ) ") << where;
            BigPoly left(lines[4].substr(margin));
            EXPECT_EQ(left, x) << where;
            size_t i = 5;
            // The empty line after the last remainder ends the loop; the bound keeps all three
            // lines of a group in range.
            for (; i + 2 < lines.size() && !lines[i].empty(); i += 3) {
                const BigPoly product(lines[i]), remainder(lines[i + 2]);
                EXPECT_EQ(lines[i + 1].find_first_not_of(" -"), std::string::npos) << where;
                // The product is the next term of the quotient times y, the term that takes
                // away the leading term of what is left.
                const long k = left.Deg() - y.Deg();
                // A negative k would mean a step was shown after the remainder had dropped below
                // y, and would turn into a huge vector size below.
                ASSERT_GE(k, 0) << where;
                const mpq_class c = quotient.GetCoeff(k).value();
                std::vector<mpq_class> term(static_cast<size_t>(k) + 1);
                term.back() = c;
                // For the first pair over Q, k = 0 and c = 1, so the product is y itself and the
                // remainder is -3x^2 + x + 3. Its degree 2 is below 3, so the steps end there.
                EXPECT_EQ(product, inField(BigPoly(term) * y, q)) << where;
                EXPECT_EQ(remainder, inField(left - product, q)) << where;
                EXPECT_TRUE(remainder.isZero() || remainder.Deg() < left.Deg()) << where;
                left = remainder;
            }
            // i rests on the empty line, so exactly two more lines must follow. This has to stop
            // the test, since both are read next.
            ASSERT_EQ(i + 3, lines.size()) << where;
            const BigPoly q2(valueAfter(lines[i + 1], "quotient: "));
            const BigPoly r(valueAfter(lines[i + 2], "remainder: "));
            EXPECT_EQ(q2, quotient) << where;
            EXPECT_EQ(r, left) << where;
            // Checks the final results on their own, without relying on the chain of steps. The
            // left side is reduced again because products of residues leave the symmetric range.
            EXPECT_EQ(inField(q2 * y + r, q), x) << where;
            EXPECT_TRUE(r.isZero() || r.Deg() < y.Deg()) << where;
            // Div itself gives the same.
            const Outcome div = run("div", xs, ys, p);
            EXPECT_EQ(div.z, q2.Str()) << where;
            EXPECT_EQ(div.r, r.Str()) << where;
        }
    // Guards against a pass in which nearly every case was refused and skipped; the pairs and
    // moduli give 48 cases.
    EXPECT_GT(ran, 25u);
}

// Euclid's lines, for GCD's working and Extended GCD's: each holds, each B is the next A
// and each R the next B, the last R is 0, and the GCD is the last nonzero remainder made
// monic. Returns the lines after the GCD.
std::vector<std::string> checkEuclid(const std::vector<std::string> &lines, const BigPoly &x,
                                     const BigPoly &y, std::int64_t p, const std::string &where) {
    // Starts at 1 to pass over the heading line.
    size_t i = 1;
    BigPoly a = x, b = y;
    if (y.isZero()) {
        // With y = 0 there is no division to show: a single sentence takes the place of the steps,
        // and a stays x.
        EXPECT_TRUE(lines[i].ends_with(" 0.") || lines[i].ends_with("made monic.")) << where;
        ++i;
    } else {
        // The steps end at the first line without ") + (". As y is nonzero, at least one step is
        // needed for b to reach 0: with x = 0 and y = x^2 + 1 it is 0 = (0)(x^2 + 1) + (0), which
        // leaves a = x^2 + 1.
        for (; lines[i].find(") + (") != std::string::npos; ++i) {
            const auto [A, Q, B, R] = readStep(lines[i]);
            EXPECT_EQ(A, a) << where << ": " << lines[i];
            EXPECT_EQ(B, b) << where << ": " << lines[i];
            EXPECT_EQ(inField(Q * B + R, p), A) << where << ": " << lines[i];
            EXPECT_TRUE(R.isZero() || R.Deg() < B.Deg()) << where << ": " << lines[i];
            a = B;
            b = R;
        }
        // Only when b has reached 0 is a the last nonzero remainder, which the lines below rely
        // on.
        EXPECT_TRUE(b.isZero()) << where;
    }
    if (a.isZero()) {
        EXPECT_EQ(lines[i], "gcd = 0") << where;
    } else {
        EXPECT_EQ(BigPoly(valueAfter(lines[i], "last nonzero remainder: ")), a) << where;
        const std::string gcd = valueAfter(lines[++i], "gcd = ");
        // The line reads "gcd = g" when the remainder is already monic, else "gcd =
        // (unit)(remainder) = g", so g is what follows the last equals sign.
        const BigPoly g(gcd.substr(gcd.rfind('=') == std::string::npos ? 0 : gcd.rfind('=') + 1));
        EXPECT_EQ(g.GetCoeff(g.Deg()).value(), 1) << where;
        if (const size_t times = gcd.find(")("); times != std::string::npos) {
            const BigPoly unit(gcd.substr(1, times - 1));
            EXPECT_EQ(unit.Deg(), 0) << where;
            // For 6x^2 + 5x + 1 and -4x^2 + 1 over Q, the last nonzero remainder is 5x + 5/2, the
            // unit 1/5 and g = x + 1/2.
            EXPECT_EQ(inField(unit * a, p), g) << where;
        } else {
            EXPECT_EQ(g, a) << where;
        }
        const BigPoly gcdOf = p > 1 ? qkGCDp(x, y, p) : qkGCD(x, y);
        EXPECT_EQ(g, gcdOf) << where;
    }
    // In both branches i is now on the "gcd = " line, so what is returned begins just after it.
    return {lines.begin() + static_cast<long>(i) + 1, lines.end()};
}

TEST(Working, EuclidLinesHoldAndChain) {
    size_t ran = 0;
    for (const auto &[xs, ys] : pairs)
        for (const std::string p : moduli) {
            const Outcome out = run("gcd --working", xs, ys, p);
            if (out.message) continue; // GCD's checks modulo p
            ++ran;
            const std::int64_t q = modulusOf(p);
            const std::string where = std::string(xs) + ", " + ys + " p=" + p;
            ASSERT_TRUE(out.notes && out.latex && !out.z) << where;
            const auto rest = checkEuclid(linesOf(*out.notes), inField(BigPoly(xs), q),
                                          inField(BigPoly(ys), q), q, where);
            // GCD's working ends with its GCD; only Extended GCD has lines after it.
            EXPECT_TRUE(rest.empty()) << where;
            const Outcome gcd = run("gcd", xs, ys, p);
            const std::string last = linesOf(*out.notes).back();
            // The "?" stands in for a result that is not there, so a GCD without z fails the
            // comparison instead of throwing.
            EXPECT_EQ(last.substr(last.rfind("= ") + 2), gcd.z.value_or("?")) << where;
        }
    EXPECT_GT(ran, 25u);
}

// s x + t y = g, g monic (0 for 0 and 0), and the smallest pair; the same as the working's
// back-substitution, whose every line holds.
TEST(Working, ExtendedGcdHoldsAndIsTheSmallestPair) {
    size_t ran = 0;
    for (const auto &[xs, ys] : pairs)
        for (const std::string p : moduli) {
            const Outcome out = run("egcd", xs, ys, p);
            const std::string where = std::string(xs) + ", " + ys + " p=" + p;
            if (out.message) { // fractions modulo p
                // Fractions modulo p are the only refusal accepted here. Zero operands and inputs
                // that are not monic must get an answer, unlike in GCD modulo p.
                EXPECT_EQ(*out.message, "x is not an integer polynomial") << where;
                continue;
            }
            ++ran;
            const std::int64_t q = modulusOf(p);
            const BigPoly x = inField(BigPoly(xs), q), y = inField(BigPoly(ys), q);
            ASSERT_TRUE(out.notes && out.z) << where;
            const auto lines = linesOf(*out.notes);
            ASSERT_EQ(lines.size(), 3u) << where;
            const BigPoly g(valueAfter(lines[0], "g = ")), s(valueAfter(lines[1], "s = ")),
                t(valueAfter(lines[2], "t = "));
            EXPECT_EQ(*out.z, g.Str()) << where;
            // Holds for many pairs, since adding a multiple of y/g to s and taking the same
            // multiple of x/g from t changes nothing. The degree bounds below single out one of
            // them.
            EXPECT_EQ(inField(s * x + t * y, q), g) << where;
            EXPECT_EQ(g, q > 1 ? qkGCDp(x, y, q) : qkGCD(x, y)) << where;
            if (x.isZero() || y.isZero()) { // the other made monic
                EXPECT_TRUE((x.isZero() ? s : t).isZero()) << where;
                EXPECT_EQ((x.isZero() ? t : s).Deg(), 0) << where;
            } else {
                // For y = 1, g is 1 and the bound is 0, so s has to be 0 and t is 1.
                EXPECT_TRUE(s.isZero() || s.Deg() < y.Deg() - g.Deg()) << where;
                // Both bounds cannot hold when x and y are constant multiples of each other.
                if (x.Deg() == g.Deg() && y.Deg() == g.Deg())
                    EXPECT_TRUE(s.isZero()) << where;
                else
                    EXPECT_TRUE(t.isZero() || t.Deg() < x.Deg() - g.Deg()) << where;
            }
            // The working ends with the same three lines, after lines that each hold.
            const Outcome working = run("egcd --working", xs, ys, p);
            ASSERT_TRUE(working.notes) << where;
            auto rest = checkEuclid(linesOf(*working.notes), x, y, q, where);
            // At least one line must stand between the GCD and the closing three.
            ASSERT_GE(rest.size(), 4u) << where;
            EXPECT_EQ(std::vector(rest.end() - 3, rest.end()), lines) << where;
            // Starts past the first line after the GCD and stops before the closing three, which
            // are labelled results and not identities.
            for (size_t i = 1; i + 3 < rest.size(); ++i) {
                const auto [R, S, X, T, Y] = readIdentity(rest[i]);
                // Each line must be written in the original x and y, not in the remainders of the
                // step it comes from.
                EXPECT_EQ(X, x) << where;
                EXPECT_EQ(Y, y) << where;
                EXPECT_EQ(inField(S * X + T * Y, q), R) << where << ": " << rest[i];
            }
        }
    EXPECT_GT(ran, 30u);
}

// The gp line that prints its smallest pair for x and y, over Q or modulo p.
std::string gpSmallestPair(const BigPoly &x, const BigPoly &y, const std::string &p) {
    // Multiplying by Mod(1,p) turns every coefficient into a residue, so gp computes in the field.
    // The second argument of show then asks for plain integers back through centerlift.
    const std::string one = p.empty() ? "1" : "Mod(1," + p + ")";
    return "show(smallest(" + one + "*(" + gpPoly(x) + ")," + one + "*(" + gpPoly(y) + "))," +
           (p.empty() ? "0" : "1") + ")\n";
}

TEST(Working, ExtendedGcdAgreesWithGp) {
    if (!haveGp()) GTEST_SKIP() << "gp is not installed (scripts/setup installs it)";
    // gcdext gives [u,v,d] with u*X + v*Y = d. The script divides by d's leading coefficient,
    // reduces s modulo Y/g to get the smallest one (0 when Y/g is constant), and gets t by exact
    // division. The result [g,s,t] is in the order of egcd's lines. Each definition stays on one
    // line, as gp reads line by line.
    std::string script =
        "smallest(X,Y)={my(e=gcdext(X,Y),d=e[3],c,g,s,h,t);if(d==0,return([0,0,0]));"
        "c=pollead(d);g=d/c;s=e[1]/c;h=Y/g;s=if(poldegree(h)>0,s%h,0*s);"
        "t=(g-s*X)/Y;[g,s,t]};\n"
        "show(v,p)={for(i=1,3,print(Str(if(p,centerlift(v[i]),v[i]))))};\n";
    // Kept in the order of the script's questions, because answers are matched to them by position
    // alone.
    std::vector<std::pair<std::string, Outcome>> asked;
    for (const auto &[xs, ys] : pairs)
        for (const std::string p : moduli) {
            const Outcome out = run("egcd", xs, ys, p);
            // gp has no answer of its own for a zero operand: those are checked above.
            if (out.message || BigPoly(xs).isZero() || BigPoly(ys).isZero()) continue;
            script += gpSmallestPair(BigPoly(xs), BigPoly(ys), p);
            asked.emplace_back(p, out);
        }
    const auto answers = gp(script);
    // Each question prints three lines. An error from gp changes the count, and the first line is
    // shown to explain it.
    ASSERT_EQ(answers.size(), 3 * asked.size()) << (answers.empty() ? "" : answers[0]);
    for (size_t i = 0; i < asked.size(); ++i) {
        const auto lines = linesOf(*asked[i].second.notes);
        const std::int64_t q = modulusOf(asked[i].first);
        // The labels "g = ", "s = " and "t = " are each 4 characters. gp's values are reduced
        // again so that both sides use the same representative of each class.
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(BigPoly(lines[k].substr(4)), inField(BigPoly(answers[3 * i + k]), q))
                << lines[k] << " against gp's " << answers[3 * i + k];
    }
}

// The factors as Factor over Q writes them, with their multiplicities, and the constant.
struct Factored {
    // Stays 1 when the text has no constant line.
    mpq_class constant = 1;
    std::map<std::string, long> factors; // by text
};

// The text "Irreducible Factors = 2\n(x)^2\nx - 1\n" gives x with 2, x - 1 with 1 and the constant
// 1. Each factor is parsed and printed again, so the keys do not depend on how it was spelled.
Factored readFactors(const std::string &text) {
    Factored out;
    const auto lines = linesOf(text);
    const size_t count = std::stoul(valueAfter(lines.at(0), "Irreducible Factors = "));
    size_t i = 1;
    if (lines.size() > 1 && lines[1].starts_with("constant: "))
        out.constant = BigPoly(lines[i++].substr(10)).GetCoeff(0).value();
    // The announced count is of distinct factors and leaves out the constant line.
    EXPECT_EQ(lines.size() - i, count) << text;
    for (; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (line.starts_with('(')) {
            const size_t close = line.rfind(")^");
            out.factors[BigPoly(line.substr(1, close - 1)).Str()] =
                std::stol(line.substr(close + 2));
        } else {
            out.factors[BigPoly(line).Str()] = 1;
        }
    }
    return out;
}

TEST(Working, FactorOverQMultipliesBackAndAgreesWithGp) {
    // Only the comparison needs gp, so the skip comes after the loop and the multiplying back is
    // checked on every machine.
    const bool withGp = haveGp();
    std::string script;
    std::vector<std::pair<Factored, std::string>> asked; // and the modulus
    for (const auto &[xs, ys] : pairs)
        for (const char *v : {xs, ys})
            for (const std::string p : moduli) {
                const Outcome out = run("factorq", v, "", p);
                const std::int64_t q = modulusOf(p);
                const std::string where = std::string(v) + " p=" + p;
                // Must come before the reduction below, which throws on fractions.
                if (q > 1 && !BigPoly(v).isPolyInteger()) {
                    EXPECT_EQ(out.message.value_or(""), "x is not an integer polynomial") << where;
                    continue;
                }
                const BigPoly x = inField(BigPoly(v), q);
                if (x.isZero()) {
                    EXPECT_EQ(out.message.value_or(""), "Bad entry") << where;
                    continue;
                }
                ASSERT_TRUE(out.z) << where;
                const Factored f = readFactors(*out.z);
                // The constant carries the sign and content that the normalised factors cannot:
                // -4x^2 + 1 is -1 times (2x - 1)(2x + 1).
                BigPoly product = constant(f.constant);
                for (const auto &[factor, k] : f.factors) {
                    const BigPoly poly(factor);
                    EXPECT_GT(poly.Deg(), 0) << where;
                    // Fixing the leading coefficient leaves one way to write each factor, which
                    // the comparison by text with gp needs.
                    if (q > 1)
                        EXPECT_EQ(poly.GetCoeff(poly.Deg()).value(), 1) << where;
                    else
                        EXPECT_GT(poly.GetCoeff(poly.Deg()).value(), 0) << where;
                    EXPECT_TRUE(poly.isPolyInteger()) << where;
                    product = inField(product * (poly ^ k), q);
                }
                EXPECT_EQ(product, x) << where;
                // gp's factors, primitive with a positive leading coefficient (monic mod p).
                const std::string one = p.empty() ? "1" : "Mod(1," + p + ")";
                // Each input prints one line per factor, the polynomial then its multiplicity, and
                // closes with "end", since the number of factors differs from input to input.
                // Constant factors are left out.
                script += "F=factor(" + one + "*(" + gpPoly(x) +
                          "));for(i=1,#F~,f=F[i,1];if(poldegree(f)>0," +
                          (p.empty() ? "f=f/content(f);if(pollead(f)<0,f=-f)" : "f=f/pollead(f)") +
                          ";print(Str(" + (p.empty() ? "f" : "centerlift(f)") +
                          "),\" \",F[i,2])));print(\"end\")\n";
                asked.emplace_back(f, p);
            }
    if (!withGp) GTEST_SKIP() << "gp is not installed (scripts/setup installs it)";
    const auto answers = gp(script);
    size_t at = 0;
    for (const auto &[f, p] : asked) {
        std::map<std::string, long> theirs;
        for (; at < answers.size() && answers[at] != "end"; ++at) {
            // The polynomial itself contains spaces, so only the last one separates the
            // multiplicity.
            const size_t space = answers[at].rfind(' ');
            theirs[inField(BigPoly(answers[at].substr(0, space)), modulusOf(p)).Str()] =
                std::stol(answers[at].substr(space + 1));
        }
        ++at;
        EXPECT_EQ(f.factors, theirs) << "p=" << p;
    }
    // Anything left over would mean gp printed more than the questions asked for.
    EXPECT_EQ(at, answers.size());
}

// Every working's LaTeX, and Extended GCD's, in one minimal document.
TEST(Working, EveryLatexCompiles) {
    if (!havePdflatex()) GTEST_SKIP() << "pdflatex is not installed (scripts/setup installs it)";
    std::string body;
    for (const auto &[xs, ys] : pairs)
        for (const std::string p : moduli)
            for (const char *command : {"div --working", "gcd --working", "egcd --working", "egcd"})
                if (const Outcome out = run(command, xs, ys, p); out.latex)
                    body += *out.latex + "\n\n";
    // From here on the name run is this result and hides the helper, so every command has to be
    // run before it.
    const LatexRun run = compileLatex("working", body);
    // TeX starts its error messages with "! " on a new line; a failure shows the log from there,
    // or from its start if there is none.
    const size_t error = run.log.find("\n! ");
    EXPECT_EQ(run.status, 0) << run.log.substr(error == std::string::npos ? 0 : error, 1500);
    EXPECT_TRUE(run.madePdf);
}

TEST(Working, RefusesWhatItCannotShow) {
    // Div's, GCD's and Extended GCD's checks, in their order.
    EXPECT_EQ(run("div --working", "x^2", "0", "").message, "y cannot = 0");
    // 2x^2 is not monic either, so this also pins that the modulus is checked first.
    EXPECT_EQ(run("div --working", "2x^2", "x", "4").message, "p is not prime");
    EXPECT_EQ(run("div --working", "2x^2", "x", "7").message,
              "x is not an integer monic polynomial");
    EXPECT_EQ(run("gcd --working", "x^2", "2x", "7").message,
              "y is not an integer monic polynomial");
    EXPECT_EQ(run("egcd --working", "x/2", "x", "4").message, "p is not prime");
    EXPECT_EQ(run("egcd", "x", "x/3", "7").message, "y is not an integer polynomial");
    // Factor over Q's message ends in a full stop, unlike the others above.
    EXPECT_EQ(run("factorq", "x", "", "4").message, "p is not prime.");
    // Past the working's cap: a reason that says so.
    const Outcome big = run("gcd --working", "x^1001 + 1", "x + 1", "");
    // The message stays the general one; the cap is named only in the reason.
    EXPECT_EQ(big.message, "Bad entry");
    EXPECT_NE(big.reason.value_or("").find("1000"), std::string::npos) << big.reason.value_or("");
    // The button Factor keeps its message for what Factor over Q takes.
    EXPECT_EQ(run("factor", "6x^2 + 5x + 1", "", "").message, "x is not a monic integer poly");
    // The count is 2 although the multiplicities add up to 3.
    EXPECT_EQ(run("factorq", "x^3 - x^2", "", "").z, "Irreducible Factors = 2\n(x)^2\nx - 1\n");
}

} // namespace
