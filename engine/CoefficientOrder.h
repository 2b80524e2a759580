#pragma once
// The display order shared by factor lists and primitive-polynomial lists:
// lower degree first, then by coefficients from the highest power down, smaller
// magnitude first, positive before negative.
#include <cstdint>
#include <gmpxx.h>
#include <vector>

inline mpq_class magnitudeOf(const mpq_class &v) {
    return abs(v);
}
inline int signOf(const mpq_class &v) {
    return sgn(v);
}
inline std::int64_t magnitudeOf(std::int64_t v) {
    return v < 0 ? -v : v;
}
inline int signOf(std::int64_t v) {
    return (v > 0) - (v < 0);
}

template <class V> bool coefficientOrderLess(const std::vector<V> &a, const std::vector<V> &b) {
    if (a.size() != b.size()) return a.size() < b.size();
    for (size_t i = a.size(); i-- > 0;) {
        const auto ma = magnitudeOf(a[i]), mb = magnitudeOf(b[i]);
        if (ma != mb) return ma < mb;
        if (signOf(a[i]) != signOf(b[i])) return signOf(a[i]) > signOf(b[i]);
    }
    return false;
}
