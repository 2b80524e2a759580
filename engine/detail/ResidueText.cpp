/*
 * Writes residue vectors as polynomial text, highest power first. The constructor prepares the
 * text of each power and, if p * m is small enough, of each possible term. write then copies those
 * slots or, when the table is empty, formats term by term; both ways rest on writeTerm, so the
 * text is the same.
 */
#include "engine/detail/ResidueText.h"
#include "engine/detail/TermWriter.h"
#include "engine/detail/Tuning.h"
#include <charconv>
#include <cstring>

ResidueText::ResidueText(std::uint64_t p, std::size_t m) : p_(p), powers_(m) {
    for (size_t i = 0; i < m; ++i) {
        char buffer[24];
        powers_[i] = std::string(powerText(static_cast<long>(i), buffer));
    }
    // In a small field a term is at most " - " + 4 digits + "x^62": it fits a slot.
    if (p > tuning::smallFieldTerms / m) return;
    // resize zeroes the slots, so those for c = 0, which the loops skip, keep size 0. With p = 3
    // and m = 4, x^2 with c = 1 is at 2 * 3 + 1 = 7 and its leading form at 19.
    terms_.resize(2 * p * m);
    const auto slot = [&](Term &term, bool leading, size_t i, std::uint64_t c) {
        char buffer[room];
        char *end = writeTerm(buffer, leading, i, c);
        term.size = static_cast<std::uint8_t>(end - buffer);
        std::memcpy(term.text, buffer, term.size);
    };
    for (size_t i = 0; i < m; ++i)
        for (std::uint64_t c = 1; c < p; ++c) {
            slot(terms_[i * p + c], false, i, c);
            slot(terms_[(m + i) * p + c], true, i, c);
        }
}

char *ResidueText::write(char *out, const std::vector<std::uint64_t> &c) const {
    bool leading = true;
    if (terms_.empty()) {
        for (size_t i = c.size(); i-- > 0;)
            if (c[i]) {
                out = writeTerm(out, leading, i, c[i]);
                leading = false;
            }
    } else {
        // No branch on the digits: a zero digit copies an empty slot.
        const Term *later = terms_.data(), *first = later + terms_.size() / 2;
        for (size_t i = c.size(); i-- > 0;) {
            // Each residue must be below p, or the index lands in another power's slots.
            const Term &term = (leading ? first : later)[i * p_ + c[i]];
            std::memcpy(out, term.text, sizeof term.text);
            out += term.size;
            leading = leading && c[i] == 0;
        }
    }
    // Still leading here means that no residue was nonzero, or that c was empty.
    if (leading) *out++ = '0';
    return out;
}

char *ResidueText::writeTerm(char *out, bool leading, std::size_t power, std::uint64_t c) const {
    // With p = 5, 3 is written as -2 while 2 stays; with p = 2, 1 is not above 1 and stays
    // positive.
    const bool negative = c > p_ / 2;
    const std::uint64_t magnitude = negative ? p_ - c : c;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    BufferSink sink{out};
    const std::string_view text(digits, static_cast<size_t>(end - digits));
    emitTerm(sink, TermText{leading, negative, text, false, powers_[power]});
    return sink.end;
}
