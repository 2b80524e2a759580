#include "engine/FiniteField.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/FieldSetup.h"
#include "engine/detail/GroupWalk.h"
#include "engine/detail/HugePages.h"
#include "engine/detail/ProgressReport.h"
#include "engine/detail/ResidueText.h"
#include <algorithm>
#include <charconv>
#include <string>

namespace {

[[noreturn]] void notPrimitive(std::uint64_t p) {
    throw qkBadInputException("the polynomial is not primitive over GF(" + std::to_string(p) + ")");
}

} // namespace

std::string qkgenPolyCyclicGroup(const BigPoly &f, const BigInteger &p) {
    const FieldSetup s = fieldSetup(f, p, limits::maxGroupOrder);
    const double m = static_cast<double>(s.f.size() - 1);
    // At most: "x^i = " and m + 1 terms "+ c x^k" a line.
    const double bytes =
        static_cast<double>(s.order) *
        (8.0 + digitCount(s.order) + m * (5.0 + digitCount(s.p / 2) + digitCount(s.f.size())));
    checkResultSize(bytes);
    GroupWalk walk(s.f, s.p);
    const ResidueText text(s.p, s.f.size() - 1);
    std::string out = reservedText(static_cast<size_t>(bytes));
    // One line at a time in a buffer, then one append: "x^i = " + the member + newline.
    char line[32 + ResidueText::room] = {'x', '^'};
    for (std::uint64_t i = 0; i < s.order; ++i) {
        stepProgress(i, s.order);
        if (i > 0 && walk.isOne()) notPrimitive(s.p);
        char *end = std::to_chars(line + 2, line + 32, i).ptr;
        end = std::copy_n(" = ", 3, end);
        end = text.write(end, walk.element());
        *end++ = '\n';
        out.append(line, static_cast<size_t>(end - line));
        walk.timesX();
    }
    if (!walk.isOne()) notPrimitive(s.p);
    return out;
}

namespace {

// Calls visit(i, index) for each member x^i, i = 0 ... p^m - 2 in order, its index being
// its digits as one number in base p. f is primitive when x first comes back to 1 at
// p^m - 1: fewer would repeat members, and x^(p^m - 1) = 1 needs x to be a unit.
// Over GF(2) a member is a bit mask, and a step is a shift and at most one xor.
template <class Visit> void walkMembers(const FieldSetup &s, Visit visit) {
    const std::uint64_t n = s.order;
    if (s.p == 2) {
        const size_t m = s.f.size() - 1;
        std::uint64_t low = 0; // f - x^m as a mask
        for (size_t i = 0; i < m; ++i)
            low |= s.f[i] << i;
        std::uint64_t e = 1;
        for (std::uint64_t i = 0; i < n; ++i) {
            if (i > 0 && e == 1) notPrimitive(s.p);
            visit(i, e);
            e <<= 1;
            if (e >> m) e = (e ^ (std::uint64_t{1} << m)) ^ low;
        }
        if (e != 1) notPrimitive(s.p);
        return;
    }
    GroupWalk walk(s.f, s.p);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t index = walk.index();
        if (i > 0 && index == 1) notPrimitive(s.p);
        visit(i, index);
        walk.timesX();
    }
    if (!walk.isOne()) notPrimitive(s.p);
}

// Calls emit(Z(i)) for i = 0 ... p^m - 2 in order, -1 where x^i + 1 = 0. Two walks, the
// first recording each member's exponent, so that one table is all that is kept.
template <class Emit> void zechLogs(const FieldSetup &s, Emit emit) {
    const std::uint64_t n = s.order;
    // logOf[member's index] = its exponent; the index of 0 (index 0) stays -1.
    std::vector<std::int32_t> logOf = hugeVector<std::int32_t>(n + 1, -1);
    walkMembers(s, [&](std::uint64_t i, std::uint64_t index) {
        stepProgress(i, 2 * n);
        logOf[index] = static_cast<std::int32_t>(i);
    });
    // The second walk looks its entries up a few steps after asking the cache for them:
    // the table is larger than the cache, and the lookups land anywhere in it.
    constexpr std::uint64_t ahead = 16;
    std::uint64_t pending[ahead];
    walkMembers(s, [&](std::uint64_t i, std::uint64_t index) {
        stepProgress(n + i, 2 * n);
        // Adding 1 changes only the constant digit of the member.
        const std::uint64_t digit = index % s.p, plusOne = index - digit + (digit + 1) % s.p;
        __builtin_prefetch(&logOf[plusOne]);
        if (i >= ahead) emit(logOf[pending[i % ahead]]);
        pending[i % ahead] = plusOne;
    });
    for (std::uint64_t i = n - std::min(n, ahead); i < n; ++i)
        emit(logOf[pending[i % ahead]]);
}

// The most bytes of the text: each number at most as long as p^m - 2 or "-1", and ", ".
double zechTextBytes(std::uint64_t order) {
    return static_cast<double>(order) * (2.0 + std::max(2, digitCount(order))) + 1;
}

FieldSetup zechSetup(const BigPoly &f, const BigInteger &p) {
    FieldSetup s = fieldSetup(f, p, limits::maxGroupOrder);
    checkResultSize(zechTextBytes(s.order));
    return s;
}

} // namespace

std::string qkZechLogsText(const BigPoly &f, const BigInteger &p) {
    const FieldSetup s = zechSetup(f, p);
    // Written once, in place: the bound made room for, the tail past the text dropped.
    std::string out = reservedText(static_cast<size_t>(zechTextBytes(s.order)));
    out.resize(out.capacity());
    char *at = out.data();
    zechLogs(s, [&](std::int32_t z) {
        at = std::to_chars(at, at + 12, z).ptr;
        *at++ = ',';
        *at++ = ' ';
    });
    at[-2] = '\n';
    out.resize(static_cast<size_t>(at - 1 - out.data()));
    return out;
}

BigPoly qkpolyZechLogs(const BigPoly &f, const BigInteger &p) {
    const FieldSetup s = zechSetup(f, p);
    std::vector<mpq_class> logs;
    logs.reserve(s.order);
    zechLogs(s, [&](std::int32_t z) { logs.emplace_back(z); });
    return BigPoly(std::move(logs));
}
