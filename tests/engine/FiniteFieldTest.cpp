#include "engine/Engine.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The order of x modulo the monic f (coefficients lowest first) over GF(p),
// by walking its powers; 0 when x is not invertible or the order exceeds limit.
long orderOfX(const std::vector<long> &f, long p, long limit) {
    const size_t m = f.size() - 1;
    std::vector<long> e(m, 0);
    e[0] = 1 % p;
    for (long k = 1; k <= limit; ++k) {
        const long lead = e[m - 1];
        for (size_t i = m - 1; i > 0; --i)
            e[i] = e[i - 1];
        e[0] = 0;
        for (size_t i = 0; i < m; ++i)
            e[i] = ((e[i] - lead * f[i]) % p + p) % p;
        bool one = e[0] == 1;
        for (size_t i = 1; i < m; ++i)
            one = one && e[i] == 0;
        if (one) return k;
    }
    return 0;
}

// Every monic polynomial of degree m over GF(p) in which x has order p^m - 1.
std::set<std::string> bruteForcePrimitive(long p, long m) {
    long fieldSize = 1;
    for (long i = 0; i < m; ++i)
        fieldSize *= p;
    std::set<std::string> out;
    for (long code = 0; code < fieldSize; ++code) {
        const auto degree = static_cast<size_t>(m);
        std::vector<long> f(degree + 1, 1);
        std::vector<mpq_class> coefficients(degree + 1, 1);
        for (long c = code, i = 0; i < m; ++i, c /= p)
            coefficients[static_cast<size_t>(i)] = f[static_cast<size_t>(i)] = c % p;
        if (orderOfX(f, p, fieldSize - 1) == fieldSize - 1)
            out.insert(BigPoly(coefficients).Mod(p).Str());
    }
    return out;
}

TEST(PrimitivePolys, ListExactlyThePrimitivePolynomials) {
    for (const auto &[p, maxDegree] : {std::pair{2L, 10L}, std::pair{3L, 5L}, std::pair{7L, 3L}})
        for (long m = 1; m <= maxDegree; ++m) {
            const auto listed = linesOf(qkFindPrimitivePolys(m, p));
            EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
                      bruteForcePrimitive(p, m))
                << "p = " << p << ", m = " << m;
            EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size());
        }
}

TEST(PrimitivePolys, KnownListsInDisplayOrder) {
    EXPECT_EQ(qkFindPrimitivePolys(2, 3), "x^2 + x - 1\nx^2 - x - 1\n");
    EXPECT_EQ(qkFindPrimitivePolys(1, 3), "x + 1\n");
    EXPECT_EQ(qkFindPrimitivePolys(1, 2), "x + 1\n");
    const auto eight = linesOf(qkFindPrimitivePolys(8, 2));
    EXPECT_EQ(eight.size(), 16u);
    EXPECT_NE(std::find(eight.begin(), eight.end(), "x^8 + x^7 + x^2 + x + 1"), eight.end());
    EXPECT_NE(std::find(eight.begin(), eight.end(), "x^8 + x^4 + x^3 + x^2 + 1"), eight.end());
    EXPECT_EQ(linesOf(qkFindPrimitivePolys(3, 7)).size(), 36u); // phi(2 3^2 19) / 3
    const auto large = linesOf(qkFindPrimitivePolys(1, 5003));  // x - g, g a primitive root
    EXPECT_EQ(large.size(), 2400u);                             // phi(2 41 61)
    for (const auto &line : large)
        EXPECT_EQ(BigPoly(line).Str(), line);
}

// The count of a large table; KnownListsInDisplayOrder counts a small one of the same degree.
TEST(SlowPrimitivePolys, CountsALargeTable) {
    EXPECT_EQ(linesOf(qkFindPrimitivePolys(3, 101)).size(), 137360u); // phi(2^2 5^2 10303) / 3
}

TEST(PrimitivePolys, RefusesRequestsPastTheCaps) {
    EXPECT_THROW(qkFindPrimitivePolys(63, 2), qkFailure);
    EXPECT_THROW(qkFindPrimitivePolys(40, 2), qkFailure);
    EXPECT_THROW(qkFindPrimitivePolys(3, 2147483647), qkFailure);
    EXPECT_THROW(qkFindPrimitivePolys(2, 4), qkFailure);
    EXPECT_THROW(qkFindPrimitivePolys(0, 3), qkFailure);
}

TEST(CyclicGroup, ListsEveryMemberOfTheGroup) {
    EXPECT_EQ(qkgenPolyCyclicGroup(BigPoly("x^2 - x - 1"), 3),
              "x^0 = 1\nx^1 = x\nx^2 = x + 1\nx^3 = - x + 1\nx^4 = -1\nx^5 = - x\nx^6 = - x - "
              "1\nx^7 = x - 1\n");
    const auto lines = linesOf(qkgenPolyCyclicGroup(BigPoly("x^8 + x^7 + x^2 + x + 1"), 2));
    ASSERT_EQ(lines.size(), 255u);
    EXPECT_EQ(lines.back(), "x^254 = x^7 + x^6 + x + 1");
    EXPECT_EQ(linesOf(qkgenPolyCyclicGroup(BigPoly("x^2 + x - 1"), 3)).size(), 8u);
}

// Small fields write members from a table of term texts, large ones term by
// term: both must write x times the previous member, as the notation does.
TEST(CyclicGroup, EachMemberIsXTimesThePreviousOne) {
    for (const auto &[p, m] : {std::pair{2L, 8L}, std::pair{5L, 3L}, std::pair{47L, 2L},
                               std::pair{4093L, 1L}, std::pair{5003L, 1L}}) {
        const BigPoly f(linesOf(qkFindPrimitivePolys(m, p)).front());
        const auto lines = linesOf(qkgenPolyCyclicGroup(f, p));
        std::string expected = "1";
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i], "x^" + std::to_string(i) + " = " + expected) << "p = " << p;
            expected = qkPolyModPolyModp(BigPoly(expected) * BigPoly("x"), f, p).Str();
        }
    }
}

// x^Z(n) = x^n + 1, checked against the group table itself.
TEST(ZechLogs, SatisfyTheirDefinition) {
    for (const auto &[f, p] :
         {std::pair{"x^2 - x - 1", 3L}, std::pair{"x^8 + x^7 + x^2 + x + 1", 2L},
          std::pair{"x^3 + x^2 + 2", 5L}}) {
        std::map<std::string, long> logOf;
        std::vector<std::string> member;
        for (const auto &line : linesOf(qkgenPolyCyclicGroup(BigPoly(f), p))) {
            member.push_back(line.substr(line.find(" = ") + 3));
            logOf[member.back()] = static_cast<long>(member.size()) - 1;
        }
        const BigPoly logs = qkpolyZechLogs(BigPoly(f), p);
        std::string expectedText;
        for (size_t n = 0; n < member.size(); ++n) {
            const std::string sum = (BigPoly(member[n]) + BigPoly("1")).Mod(p).Str();
            const long expected = sum == "0" ? -1 : logOf.at(sum);
            EXPECT_EQ(logs.GetCoeff(static_cast<long>(n)).Str(), std::to_string(expected))
                << f << " n=" << n;
            expectedText += std::to_string(expected) + (n + 1 < member.size() ? ", " : "\n");
        }
        // The text is written from words on its own path (bit masks over GF(2)).
        EXPECT_EQ(qkZechLogsText(BigPoly(f), p), expectedText) << f;
    }
}

TEST(FieldTables, RefuseWhatIsNotAPrimitivePolynomial) {
    // x of too low an order (f irreducible or not), x no unit, f not monic or not integral.
    for (const auto &[f, p] :
         {std::pair{"x^2 + 1", 3L}, std::pair{"x^2 - 1", 3L}, std::pair{"x^4 + 1", 3L},
          std::pair{"x^4 + x^3 + x^2 + x + 1", 2L}, std::pair{"x^2 + 1", 2L},
          std::pair{"x^6 + x^3 + 1", 2L}, std::pair{"1", 3L}, std::pair{"2x^2 + 1", 3L},
          std::pair{"x^2 + 1/2", 3L}}) {
        EXPECT_THROW(qkgenPolyCyclicGroup(BigPoly(f), p), qkFailure) << f;
        EXPECT_THROW(qkpolyZechLogs(BigPoly(f), p), qkFailure) << f;
        EXPECT_THROW(qkZechLogsText(BigPoly(f), p), qkFailure) << f << " mod " << p;
    }
    EXPECT_THROW(qkZechLogsText(BigPoly("x^3 + x"), 2), qkFailure); // x is no unit
    EXPECT_THROW(qkgenPolyCyclicGroup(BigPoly("x^25 + x^3 + 1"), 2),
                 qkFailure); // past the group cap
    EXPECT_THROW(qkpolyZechLogs(BigPoly("x^2 - x - 1"), 4), qkFailure);
}

} // namespace
