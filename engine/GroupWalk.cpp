/*
 * Steps through the powers of x among the residues modulo a polynomial f with coefficients modulo
 * p. The element is a vector of digits, constant term first. The constructor sets it to 1 and
 * prepares the negated coefficients of f; timesX then changes the digits in place, while isOne,
 * index and appendText only read them.
 */
#include "engine/GroupWalk.h"
#include "engine/Notation.h"
#include <array>
#include <charconv>

GroupWalk::GroupWalk(const std::vector<std::uint64_t> &f, std::uint64_t p)
    : p_(p), negF_(f.size() - 1), digits_(f.size() - 1, 0) {
    for (size_t i = 0; i + 1 < f.size(); ++i)
        negF_[i] = f[i] ? p - f[i] : 0;
    // Needs f of degree 1 or more, or there is no digit 0. The leading coefficient of f is not
    // read: timesX takes it as 1.
    digits_[0] = 1;
    // For a small field, every lead * (-f_i) once, so a step needs no division.
    const size_t m = negF_.size();
    // In a larger field multiples_ stays empty, which tells timesX to multiply directly.
    if (p * m <= 4096) {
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
    const std::uint64_t lead = digits_[m - 1];
    // From the top down, so that no digit is overwritten before it has moved. With p = 2 and f =
    // x^3 + x + 1, x^2 is (0, 0, 1): the shift leaves (0, 0, 0), and the lead 1 adds (1, 1, 0),
    // which is x + 1.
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
    // Horner's rule in base p: with p = 3, x^2 + 2 gives 1*9 + 0*3 + 2 = 11. Elements have
    // distinct indices as long as p^m fits in 64 bits.
    std::uint64_t v = 0;
    for (size_t i = digits_.size(); i-- > 0;)
        v = v * p_ + digits_[i];
    return v;
}

void GroupWalk::appendText(std::string &out) const {
    appendResiduePoly(out, digits_, p_);
}

void appendResiduePoly(std::string &out, const std::vector<std::uint64_t> &c, std::uint64_t p) {
    // The texts of x^0 ... x^62 once: tables print millions of terms.
    static const std::array<std::string, 63> powers = [] {
        std::array<std::string, 63> texts;
        for (size_t i = 0; i < texts.size(); ++i) {
            char buffer[24];
            texts[i] = std::string(powerText(static_cast<long>(i), buffer));
        }
        return texts;
    }();
    // At most 63 terms of "- " + 20 digits + " x^" + 2 digits: one append a polynomial.
    char buffer[63 * 32];
    BufferSink sink{buffer};
    bool first = true;
    // c must hold at most 63 coefficients, the room that powers and buffer have.
    for (size_t i = c.size(); i-- > 0;) {
        if (!c[i]) continue;
        // The upper half of the residues is written as negatives: with p = 7, 5 becomes -2 and 3
        // stays 3. With p = 2, p / 2 is 1, so 1 stays positive.
        const bool negative = c[i] > p / 2;
        const std::uint64_t magnitude = negative ? p - c[i] : c[i];
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        emitTerm(sink, first, negative, std::string_view(digits, static_cast<size_t>(end - digits)),
                 magnitude == 1, false, powers[i]);
        first = false;
    }
    if (first) sink.put("0");
    out.append(buffer, sink.end);
}
