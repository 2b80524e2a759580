/*
 * Compares two factors key by key, each key deciding only when the earlier ones tie.
 */
#include "engine/detail/FactorOrder.h"

namespace {
// b is indexed by a's length, so callers must settle unequal degrees first.
bool coefficientOrderLess(const std::vector<mpq_class> &a, const std::vector<mpq_class> &b) {
    for (size_t i = a.size(); i-- > 0;) {
        if (const int c = cmp(abs(a[i]), abs(b[i]))) return c < 0;
        if (sgn(a[i]) != sgn(b[i])) return sgn(a[i]) > sgn(b[i]);
    }
    return false;
}
} // namespace

bool factorOrderLess(const BigPoly &a, long aMultiplicity, const BigPoly &b, long bMultiplicity) {
    if (a.Deg() != b.Deg()) return a.Deg() < b.Deg();
    if (aMultiplicity != bMultiplicity) return aMultiplicity > bMultiplicity;
    return coefficientOrderLess(a.coefficients(), b.coefficients());
}
