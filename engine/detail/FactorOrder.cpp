/*
 * Decides which of two factors is listed first, returning at the first difference found; the
 * BigPoly overload passes its coefficients to the template, so both give one order.
 */
#include "engine/detail/FactorOrder.h"

template <class Number>
bool factorOrderLess(const std::vector<Number> &a, long aMultiplicity, const std::vector<Number> &b,
                     long bMultiplicity) {
    // The degree; the zero polynomial's is 0, as a constant's.
    const auto degree = [](const std::vector<Number> &c) { return c.empty() ? 0 : c.size() - 1; };
    if (degree(a) != degree(b)) return degree(a) < degree(b);
    if (aMultiplicity != bMultiplicity) return aMultiplicity > bMultiplicity;
    for (size_t i = a.size(); i-- > 0;) {
        // x^2 - 2 precedes x^2 + 3, since 2 < 3; the sign counts only between equal magnitudes.
        if (const int c = cmp(abs(a[i]), abs(b[i]))) return c < 0;
        if (sgn(a[i]) != sgn(b[i])) return sgn(a[i]) > sgn(b[i]);
    }
    // Equal factors give false, as std::sort requires of a comparison.
    return false;
}

template bool factorOrderLess(const std::vector<mpq_class> &, long, const std::vector<mpq_class> &,
                              long);
template bool factorOrderLess(const std::vector<mpz_class> &, long, const std::vector<mpz_class> &,
                              long);

bool factorOrderLess(const BigPoly &a, long aMultiplicity, const BigPoly &b, long bMultiplicity) {
    return factorOrderLess(a.coefficients(), aMultiplicity, b.coefficients(), bMultiplicity);
}
