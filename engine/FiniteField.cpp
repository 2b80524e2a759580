#include "engine/FiniteField.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/FieldSetup.h"
#include "engine/detail/GroupWalk.h"
#include "engine/detail/ProgressReport.h"
#include "engine/detail/ResidueText.h"
#include <algorithm>
#include <charconv>

namespace {

[[noreturn]] void notPrimitive() {
    throw qkBadInputException("the polynomial is not primitive");
}

} // namespace

std::string qkgenPolyCyclicGroup(const BigPoly &f, std::int64_t p) {
    const FieldSetup s = fieldSetup(f, p, limits::maxGroupOrder);
    const double m = static_cast<double>(s.f.size() - 1);
    // At most: "x^i = " and m + 1 terms "+ c x^k" a line.
    const double bytes = static_cast<double>(s.order) *
                         (8.0 + decimalDigits(s.order) +
                          m * (5.0 + decimalDigits(s.p / 2) + decimalDigits(s.f.size())));
    checkResultSize(bytes);
    GroupWalk walk(s.f, s.p);
    const ResidueText text(s.p, s.f.size() - 1);
    std::string out;
    out.reserve(static_cast<size_t>(bytes));
    // One line at a time in a buffer, then one append: "x^i = " + the member + newline.
    char line[32 + ResidueText::room] = {'x', '^'};
    for (std::uint64_t i = 0; i < s.order; ++i) {
        stepProgress(i, s.order);
        if (i > 0 && walk.isOne()) notPrimitive();
        char *end = std::to_chars(line + 2, line + 32, i).ptr;
        end = std::copy_n(" = ", 3, end);
        end = text.write(end, walk.element());
        *end++ = '\n';
        out.append(line, static_cast<size_t>(end - line));
        walk.timesX();
    }
    if (!walk.isOne()) notPrimitive();
    return out;
}

BigPoly qkpolyZechLogs(const BigPoly &f, std::int64_t p) {
    const FieldSetup s = fieldSetup(f, p, limits::maxGroupOrder);
    const std::uint64_t n = s.order;
    checkResultSize(static_cast<double>(n) * (2.0 + decimalDigits(n)));
    // logOf[member's index] = its exponent; the index of 0 (index 0) stays -1.
    std::vector<std::int32_t> logOf(n + 1, -1);
    std::vector<std::uint32_t> member(n);
    GroupWalk walk(s.f, s.p);
    for (std::uint64_t i = 0; i < n; ++i) {
        stepProgress(i, n);
        const std::uint64_t index = walk.index();
        if (logOf[index] != -1) notPrimitive();
        logOf[index] = static_cast<std::int32_t>(i);
        member[i] = static_cast<std::uint32_t>(index);
        walk.timesX();
    }
    if (!walk.isOne()) notPrimitive();
    std::vector<mpq_class> logs(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        // Adding 1 changes only the constant digit of the member.
        const std::uint64_t index = member[i], digit = index % s.p;
        const std::uint64_t sum = index - digit + (digit + 1) % s.p;
        logs[i] = logOf[sum];
    }
    return BigPoly(std::move(logs));
}
