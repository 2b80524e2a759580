#include "engine/FiniteField.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/FieldSetup.h"
#include "engine/detail/GroupWalk.h"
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
    std::string out;
    out.reserve(static_cast<size_t>(bytes));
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

// The index of each member x^0, x^1, ... (its digits as one number in base p), in
// order. Over GF(2) a member is a bit mask, and a step is a shift and at most one xor.
std::vector<std::int32_t> memberIndices(const FieldSetup &s) {
    const std::uint64_t n = s.order;
    std::vector<std::int32_t> out;
    out.reserve(n);
    if (s.p == 2) {
        const size_t m = s.f.size() - 1;
        std::uint64_t low = 0; // f - x^m as a mask
        for (size_t i = 0; i < m; ++i)
            low |= s.f[i] << i;
        std::uint64_t e = 1;
        for (std::uint64_t i = 0; i < n; ++i) {
            stepProgress(i, n);
            out.push_back(static_cast<std::int32_t>(e));
            e <<= 1;
            if (e >> m) e = (e ^ (std::uint64_t{1} << m)) ^ low;
        }
        if (e != 1) notPrimitive(s.p);
        return out;
    }
    GroupWalk walk(s.f, s.p);
    for (std::uint64_t i = 0; i < n; ++i) {
        stepProgress(i, n);
        out.push_back(static_cast<std::int32_t>(walk.index()));
        walk.timesX();
    }
    if (!walk.isOne()) notPrimitive(s.p);
    return out;
}

// Z(n) for n = 0 ... p^m - 2 as words, -1 where x^n + 1 = 0: two words a member.
std::vector<std::int32_t> zechTable(const FieldSetup &s) {
    // First the index of x^i, then, in place, Z(i).
    std::vector<std::int32_t> table = memberIndices(s);
    // logOf[member's index] = its exponent; the index of 0 (index 0) stays -1.
    std::vector<std::int32_t> logOf(s.order + 1, -1);
    for (size_t i = 0; i < table.size(); ++i) {
        if (logOf[static_cast<size_t>(table[i])] != -1) notPrimitive(s.p);
        logOf[static_cast<size_t>(table[i])] = static_cast<std::int32_t>(i);
    }
    for (auto &entry : table) {
        // Adding 1 changes only the constant digit of the member.
        const auto index = static_cast<std::uint64_t>(entry), digit = index % s.p;
        entry = logOf[index - digit + (digit + 1) % s.p];
    }
    return table;
}

FieldSetup zechSetup(const BigPoly &f, const BigInteger &p) {
    FieldSetup s = fieldSetup(f, p, limits::maxGroupOrder);
    checkResultSize(static_cast<double>(s.order) * (2.0 + digitCount(s.order)));
    return s;
}

} // namespace

std::string qkZechLogsText(const BigPoly &f, const BigInteger &p) {
    const std::vector<std::int32_t> table = zechTable(zechSetup(f, p));
    std::string out;
    out.reserve(table.size() * 10);
    // Written a chunk at a time: "-1" or up to 8 digits, then ", " (the last one "\n").
    char chunk[1 << 14];
    char *at = chunk;
    for (size_t i = 0; i < table.size(); ++i) {
        if (at > chunk + sizeof chunk - 16) {
            out.append(chunk, static_cast<size_t>(at - chunk));
            at = chunk;
        }
        at = std::to_chars(at, at + 12, table[i]).ptr;
        if (i + 1 < table.size()) {
            *at++ = ',';
            *at++ = ' ';
        }
    }
    *at++ = '\n';
    out.append(chunk, static_cast<size_t>(at - chunk));
    return out;
}

BigPoly qkpolyZechLogs(const BigPoly &f, const BigInteger &p) {
    const std::vector<std::int32_t> table = zechTable(zechSetup(f, p));
    return BigPoly(std::vector<mpq_class>(table.begin(), table.end()));
}
