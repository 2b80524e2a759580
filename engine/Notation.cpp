/*
 * Turns polynomials and numbers into the calculator's text and back, and words some of the reasons
 * for refusing a text. The reading functions share readNotation and differ in the degree they
 * allow and in what they check afterwards. The polynomial writers first add up an upper bound on
 * the text's size, then pass the terms, highest power first, to one TermWriting that fills the
 * reserved string.
 */
#include "engine/Notation.h"
#include "engine/Failures.h"
#include "engine/detail/HugePages.h"
#include "engine/detail/NotationReader.h"
#include "engine/detail/ResultSize.h"
#include "engine/detail/TermWriter.h"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace {
// Appends |v| in decimal, written straight into the string.
void appendAbsolute(std::string &out, mpz_srcptr v) {
    // Zero has no words at all; mpz_getlimbn then gives 0, so "0" is written here.
    if (mpz_size(v) <= 1) { // one word: the common case, far cheaper than mpz_get_str
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, mpz_getlimbn(v, 0)).ptr);
        return;
    }
    const size_t start = out.size();
    // The 2 extra bytes are for a minus sign and the closing zero byte that mpz_get_str writes.
    // The size may be one digit too high, so the true end is found from that zero byte.
    out.resize(start + mpz_sizeinbase(v, 10) + 2);
    mpz_get_str(out.data() + start, 10, v);
    size_t end = out.find('\0', start);
    if (out[start] == '-') {
        // Erasing the sign moves the digits one place left, so the end moves with them.
        out.erase(start, 1);
        --end;
    }
    out.resize(end);
}

void appendMagnitude(std::string &out, const mpq_class &value) {
    appendAbsolute(out, value.get_num_mpz_t());
    if (value.get_den() != 1) {
        out += '/';
        appendAbsolute(out, value.get_den_mpz_t());
    }
}

// The most bytes a term's text takes: its magnitude's digits (mpz_sizeinbase may count
// one too many), " - ", the space before x, "x^" and the power's digits.
size_t termBytes(const mpq_class &c, size_t powerDigits) {
    // The 6 is 3 for " - ", 1 for the space and 2 for "x^". For -7/4 x^12 the sum is 1 + 6 + 2,
    // then 1 + 1 for "/4": 11 bytes, the length of " - 7/4 x^12".
    size_t n = mpz_sizeinbase(c.get_num_mpz_t(), 10) + 6 + powerDigits;
    if (c.get_den() != 1) n += mpz_sizeinbase(c.get_den_mpz_t(), 10) + 1;
    return n;
}

// A polynomial's text, its terms given highest power first, written into room made once.
class TermWriting {
  public:
    explicit TermWriting(size_t bytes) : out_(reservedText(bytes)) {}
    void add(long power, const mpq_class &c) {
        const int sign = sgn(c);
        if (sign == 0) return;
        magnitude_.clear();
        appendMagnitude(magnitude_, c);
        char buffer[24];
        emitTerm(sink_, TermText{first_, sign < 0, magnitude_, c.get_den() != 1,
                                 powerText(power, buffer)});
        first_ = false;
    }
    // Moves the string out, so call it once, after the last add. If no nonzero term was added, the
    // text is "0".
    std::string text() { return first_ ? "0" : std::move(out_); }

  private:
    // out_ must stay declared before sink_, which is built from it: members are initialised in the
    // order of declaration.
    std::string out_, magnitude_;
    StringSink sink_{out_};
    bool first_ = true;
};

} // namespace

std::string NotationFault::DegreePast::clause(std::string_view owner) const {
    const std::string whose = owner.empty() ? "the" : std::string(owner) + "'s";
    return "degree " + std::to_string(degree) + " is past " + whose + " limit of " +
           std::to_string(limit);
}

std::vector<PolyTerm> readTerms(std::string_view text, long maxDegree, double maxDigits) {
    return readNotation(text, maxDegree, true, maxDigits);
}

mpq_class readNumber(std::string_view text) {
    const std::vector<PolyTerm> terms = readNotation(text, 0, false);
    // Blank text and a number equal to zero both give no terms, so the text itself decides: "" is
    // refused, "0" is 0.
    if (terms.empty()) {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            throw Misread<qkBadInputException>(0, text.size(), "a number is missing");
        return 0;
    }
    return terms[0].coefficient;
}

mpz_class readInteger(std::string_view text) {
    mpq_class value = readNumber(text);
    // The final false marks the fault as one of the whole text, so its message names no position.
    if (value.get_den() != 1)
        throw Misread<qkBadInputException>(0, text.size(), "a whole number is expected", false);
    return value.get_num();
}

std::string writePoly(const std::vector<mpq_class> &coefficients) {
    // The count is one more than the highest power, so its digits are enough for every power's.
    const size_t powerDigits = static_cast<size_t>(digitCount(coefficients.size()));
    size_t bytes = 1;
    for (const auto &c : coefficients)
        if (sgn(c) != 0) bytes += termBytes(c, powerDigits);
    TermWriting writing(bytes);
    for (long power = static_cast<long>(coefficients.size()) - 1; power >= 0; --power)
        writing.add(power, coefficients[static_cast<size_t>(power)]);
    return writing.text();
}

std::string writeTerms(const std::vector<PolyTerm> &terms) {
    // The terms come lowest power first, so the last has the longest exponent, and the loop below
    // runs backwards to write it first.
    const size_t powerDigits = static_cast<size_t>(digitCount(
        terms.empty() ? 0 : static_cast<std::uint64_t>(std::max(0L, terms.back().power))));
    size_t bytes = 1;
    for (const auto &t : terms)
        bytes += termBytes(t.coefficient, powerDigits);
    TermWriting writing(bytes);
    for (auto t = terms.rbegin(); t != terms.rend(); ++t)
        writing.add(t->power, t->coefficient);
    return writing.text();
}

std::string writeNumber(const mpq_class &value) {
    std::string out;
    // appendMagnitude drops the sign, so it is written here: -7/4 becomes "-", then "7/4".
    if (sgn(value) < 0) out += '-';
    appendMagnitude(out, value);
    return out;
}

std::string quotedCharacter(std::string_view c) {
    // Through unsigned char, since a plain char may be signed and bytes from 0x80 up would then
    // compare as negative.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(c[i]); };
    if (c.empty()) return "the end";
    if (b(0) < 0x20 || b(0) == 0x7f || (b(0) >= 0x80 && c.size() == 1))
        return "a control character";
    if (c == "\ufeff") return "a byte-order mark (U+FEFF)";
    // The invisible formatting marks: U+200B to U+200F, U+202A to U+202E, U+2060 to U+206F
    // (zero-width spaces and joiners, direction marks and overrides, word joiners), and the
    // soft hyphen U+00AD.
    const bool invisible =
        (c.size() == 3 && b(0) == 0xe2 &&
         ((b(1) == 0x80 && ((b(2) >= 0x8b && b(2) <= 0x8f) || (b(2) >= 0xaa && b(2) <= 0xae))) ||
          (b(1) == 0x81 && b(2) >= 0xa0 && b(2) <= 0xaf))) ||
        c == "\u00ad";
    if (!invisible) return "'" + std::string(c) + "'";
    // Puts the code point together from the payload bits of its UTF-8 bytes: e2 80 ae gives 0x2000
    // + 0 + 0x2e = 0x202E. The only two-byte character that gets here is the soft hyphen.
    char32_t code =
        c.size() == 2 ? 0xad : ((b(0) & 0x0fU) << 12) | ((b(1) & 0x3fU) << 6) | (b(2) & 0x3fU);
    char name[8];
    std::snprintf(name, sizeof name, "%04X", static_cast<unsigned>(code));
    return "U+" + std::string(name) + ", an invisible formatting character";
}

std::string hexClause(std::string_view hex) {
    // Up to 20 characters are quoted whole; a longer text is cut there and "..." shows the cut.
    return "'" + std::string(hex.substr(0, 20)) + (hex.size() > 20 ? "..." : "") +
           "' is hexadecimal, which is not read here";
}
