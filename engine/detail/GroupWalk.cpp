/*
 * Steps through the powers of x modulo f by shifting a vector of base-p digits and folding the
 * digit pushed out back in through the negated coefficients of f. The modulus and the tables are
 * fixed at construction; a step changes the digits alone.
 */
#include "engine/detail/GroupWalk.h"
#include "engine/detail/Tuning.h"

GroupWalk::GroupWalk(const std::vector<std::uint64_t> &f, std::uint64_t p)
    : p_(p), negF_(f.size() - 1), digits_(f.size() - 1, 0) {
    for (size_t i = 0; i + 1 < f.size(); ++i)
        negF_[i] = f[i] ? p - f[i] : 0;
    digits_[0] = 1;
    // For a small field, every lead * (-f_i) once, so a step needs no division.
    const size_t m = negF_.size();
    // Dividing here avoids the overflow p * m could have.
    if (p <= tuning::smallFieldTerms / m) {
        multiples_.resize(p * m);
        for (std::uint64_t lead = 0; lead < p; ++lead)
            for (size_t i = 0; i < m; ++i)
                multiples_[lead * m + i] = mulMod(lead, negF_[i], p);
    }
}

bool GroupWalk::isOne() const {
    if (digits_[0] != 1) return false;
    for (size_t i = 1; i < digits_.size(); ++i)
        if (digits_[i]) return false;
    return true;
}

void GroupWalk::timesX() {
    // x * (c_0 + ... + c_{m-1} x^{m-1}), with x^m replaced by -(f_0 + ... + f_{m-1} x^{m-1}).
    const size_t m = digits_.size();
    // With p = 2 and f = x^3 + x + 1, digits 0,0,1 shift to 0,0,0 with lead 1, then gain 1,1,0:
    // x^3 = x + 1.
    const std::uint64_t lead = digits_[m - 1];
    for (size_t i = m - 1; i > 0; --i)
        digits_[i] = digits_[i - 1];
    digits_[0] = 0;
    if (lead == 0) return;
    const std::uint64_t *multiples = multiples_.empty() ? nullptr : &multiples_[lead * m];
    for (size_t i = 0; i < m; ++i) {
        if (!negF_[i]) continue;
        const std::uint64_t t = multiples   ? multiples[i]
                                : lead == 1 ? negF_[i]
                                            : mulMod(lead, negF_[i], p_);
        const std::uint64_t s = digits_[i] + t; // no overflow: both < p <= 2^63
        digits_[i] = s >= p_ ? s - p_ : s;
    }
}

std::uint64_t GroupWalk::index() const {
    std::uint64_t v = 0;
    // Digits 1,1,0 with p = 2 give 3.
    for (size_t i = digits_.size(); i-- > 0;)
        v = v * p_ + digits_[i];
    return v;
}
