/*
 * Converts between polynomials over GF(2) and their hex forms, with an mpz_class as the middle
 * step. Writing goes from bitsOf through the choice of form to hexText; reading goes from readHex
 * through the restored term to polynomialOf. A full form carries its own degree, while the others
 * leave out one term, so reading them needs the width.
 */
#include "commands/CrcForms.h"
#include "engine/Failures.h"
#include <cctype>
#include <gmpxx.h>

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Bit i of the result is the coefficient of x^i (taken modulo 2).
mpz_class bitsOf(const BigPoly &f) {
    mpz_class bits;
    const auto &c = f.coefficients();
    for (size_t i = 0; i < c.size(); ++i)
        if (mpz_odd_p(c[i].get_num_mpz_t())) mpz_setbit(bits.get_mpz_t(), i);
    return bits;
}

BigPoly polynomialOf(const mpz_class &bits) {
    // mpz_sizeinbase gives the bit length, 17 for 0x11021, so there is one coefficient for each
    // power up to the degree.
    std::vector<mpq_class> c(mpz_sizeinbase(bits.get_mpz_t(), 2));
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = mpz_tstbit(bits.get_mpz_t(), i);
    return BigPoly(std::move(c));
}

// Bit i moves to width - 1 - i: at width 16, 0x1021 has bits 0, 5 and 12, which go to 15, 10 and
// 3, giving 0x8408. Within the width it undoes itself, so writing and reading share it.
mpz_class mirrored(const mpz_class &bits, long width) {
    mpz_class out;
    for (long i = 0; i < width; ++i)
        if (mpz_tstbit(bits.get_mpz_t(), static_cast<mp_bitcnt_t>(i)))
            mpz_setbit(out.get_mpz_t(), static_cast<mp_bitcnt_t>(width - 1 - i));
    return out;
}

std::string hexText(const mpz_class &bits, long widthBits) {
    std::string digits = bits.get_str(16);
    for (char &c : digits)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Rounds up to whole digits, so 17 bits need 5; get_str drops leading zeros, and they are put
    // back here.
    const auto wanted = static_cast<size_t>((widthBits + 3) / 4);
    if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
    return "0x" + digits;
}

mpz_class readHex(std::string_view text) {
    std::string_view s = trimmed(text);
    if (s.starts_with("0x") || s.starts_with("0X")) s.remove_prefix(2);
    if (s.empty()) throw qkBadInputException("hex digits are missing after 0x");
    // GMP skips white space inside a number's text, so the digits are checked one by one to refuse
    // "10 21".
    for (const char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw qkBadInputException(std::string("'") + c + "' is not a hex digit");
    return mpz_class(std::string(s), 16);
}

} // namespace

bool isHexForm(std::string_view text) {
    const std::string_view s = trimmed(text);
    return s.starts_with("0x") || s.starts_with("0X");
}

std::string crcFormText(const BigPoly &f, CrcForm form) {
    const mpz_class bits = bitsOf(f);
    const long w = f.Deg();
    mpz_class low = bits;
    mpz_clrbit(low.get_mpz_t(), static_cast<mp_bitcnt_t>(w));
    switch (form) {
    case CrcForm::Full: return hexText(bits, w + 1);
    case CrcForm::Normal: return hexText(low, w);
    case CrcForm::Reversed: return hexText(mirrored(low, w), w);
    case CrcForm::Koopman: return hexText(bits >> 1, w);
    }
    return {};
}

BigPoly crcPolynomial(std::string_view hex, CrcForm form, long width) {
    const mpz_class bits = readHex(hex);
    if (form == CrcForm::Full) {
        if (bits == 0) throw qkBadInputException("the full form 0x0 is the zero polynomial");
        return polynomialOf(bits);
    }
    if (width < 1) throw qkBadInputException("a width of at least 1 is needed for this form");
    const auto w = static_cast<mp_bitcnt_t>(width);
    if (mpz_sizeinbase(bits.get_mpz_t(), 2) > w && bits != 0)
        throw qkBadInputException("the form has more than " + std::to_string(width) + " bits");
    mpz_class full;
    switch (form) {
    case CrcForm::Normal: full = bits; break;
    case CrcForm::Reversed: full = mirrored(bits, width); break;
    case CrcForm::Koopman:
        // Leaving out the term 1 shifts x^width down to bit width - 1, so a clear bit there means
        // a lower degree than stated. Shifting back and adding 1 restores the polynomial: 0x8810
        // becomes 0x11021.
        if (!mpz_tstbit(bits.get_mpz_t(), w - 1))
            throw qkBadInputException("a Koopman form of width " + std::to_string(width) +
                                      " has its top bit set (it stands for x^" +
                                      std::to_string(width) + ")");
        return polynomialOf((bits << 1) + 1);
    case CrcForm::Full: break;
    }
    // Normal and reversed forms lack x^width; at width 16, setting bit 16 turns 0x1021 into
    // 0x11021.
    mpz_setbit(full.get_mpz_t(), w);
    return polynomialOf(full);
}

std::string fullCrcForm(std::string_view hex, CrcForm form, long width) {
    return crcFormText(crcPolynomial(hex, form, width), CrcForm::Full);
}
