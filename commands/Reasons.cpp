/*
 * Turns numbers and byte positions into sentences a person can read. A notation fault enters
 * through misreadIn, which maps its offsets from the joined text back to the text as sent with
 * sentOffset, then lets reasonAt or reasonIn word it. Places are kept in bytes, while the wording
 * counts characters, so the two must not be mixed.
 */
#include "commands/Reasons.h"
#include <algorithm>

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The byte of `sent` that is byte `joined` of the text without line endings; the end of
// that text is just after its last byte in `sent`.
std::size_t sentOffset(std::string_view sent, std::size_t joined) {
    // In "ab\r\ncd", joined 2 gives 4, the byte of 'c'. Joined 4 runs off the end and gives 6,
    // just after 'd', even if more line endings follow.
    std::size_t end = 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (isLineEnd(sent[i])) continue;
        if (joined == 0) return i;
        --joined;
        end = i + 1;
    }
    return end;
}

// Characters, not bytes: a UTF-8 continuation byte is part of the character before it.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // A carriage return is left out of the count, so the CR of a CR LF never shifts a
        // character number.
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80 && c != '\r';
    }));
}

// The exact count of decimal digits of |v|, v != 0.
std::size_t decimalDigits(const mpz_class &v) {
    std::size_t n = mpz_sizeinbase(v.get_mpz_t(), 10); // exact or one too many
    mpz_class power;
    // The smallest number of n digits is 10^(n-1), so a smaller |v| has one digit fewer. If the
    // estimate for 999 is 4, 999 < 1000 corrects it to 3.
    mpz_ui_pow_ui(power.get_mpz_t(), 10, n - 1);
    return mpz_cmpabs(v.get_mpz_t(), power.get_mpz_t()) < 0 ? n - 1 : n;
}

// 10000000 as "10,000,000"
std::string grouped(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come are a multiple of three. The test on i keeps
        // "100000" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

bool quotable(const mpq_class &v) {
    constexpr std::size_t shownBits = 340; // about 100 digits
    return mpz_sizeinbase(v.get_num_mpz_t(), 2) + mpz_sizeinbase(v.get_den_mpz_t(), 2) <= shownBits;
}

std::string numberText(const mpq_class &v) {
    if (quotable(v)) return writeNumber(v);
    const std::size_t num = v == 0 ? 1 : decimalDigits(v.get_num());
    const std::size_t den = decimalDigits(v.get_den());
    if (den == 1) return "a number of " + grouped(num) + " digits";
    return "a fraction of " + grouped(num + den) + " digits";
}

std::string numberText(const BigInteger &v) {
    return numberText(mpq_class(v.value()));
}

const std::string &boxText(const Boxes &b, char box) {
    switch (box) {
    case 'y': return b.y;
    case 'z': return b.z;
    case 'r': return b.r;
    case 'p': return b.p;
    case 'm': return b.m;
    default: return b.x;
    }
}

FaultPlace wholeBox(char box, std::string_view sent) {
    return {box, 0, sent.size()};
}

std::string reasonIn(char box, const std::string &clause) {
    return std::string("In ") + box + ": " + clause + ".";
}

std::string reasonAt(char box, std::string_view sent, std::size_t at, const std::string &clause) {
    at = std::min(at, sent.size());
    const std::size_t lastText = sent.find_last_not_of("\r\n");
    // Only a newline with text after it makes a text of lines, so "x + 1\n" is still described by
    // character alone.
    const bool lines = lastText != std::string_view::npos && sent.find('\n') < lastText;
    std::string where = std::string("In ") + box + ", at ";
    if (lines) {
        // The search starts one byte before `at`, so a fault on a newline belongs to the line that
        // newline ends. At 0 there is no byte before, and at - 1 would wrap around.
        const std::size_t newline = at == 0 ? std::string_view::npos : sent.rfind('\n', at - 1);
        const std::size_t from = newline == std::string_view::npos ? 0 : newline + 1;
        const auto line =
            std::count(sent.begin(), sent.begin() + static_cast<long>(from), '\n') + 1;
        where += "line " + std::to_string(line) + ", character " +
                 std::to_string(characters(sent.substr(from, at - from)) + 1);
    } else {
        where += "character " + std::to_string(characters(sent.substr(0, at)) + 1);
    }
    return where + ": " + clause + ".";
}

BoxFault misreadIn(char box, std::string_view sent, const NotationFault &fault,
                   const std::string &description, bool joined) {
    const auto offset = [&](std::size_t at) { return joined ? sentOffset(sent, at) : at; };
    const std::size_t begin = offset(fault.begin);
    // The last byte of the fault is mapped and one added, since mapping fault.end itself could
    // jump over a line break. For bytes 0 to 2 of "ab\ncd" this gives 2, not 3.
    const std::size_t end = fault.end > fault.begin ? offset(fault.end - 1) + 1 : begin;
    if (!fault.pointed) return {description, reasonIn(box, fault.clause), wholeBox(box, sent)};
    return {description, reasonAt(box, sent, begin, fault.clause), {box, begin, end}};
}
