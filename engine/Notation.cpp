/*
 * Writes polynomials and rational numbers as text, reads them back through readNotation, and words
 * the complaints about text that cannot be read. The polynomial writers share one path: an upper
 * bound for the text is summed term by term, TermWriting makes that room once at the end of the
 * caller's string, the terms go in from the highest power down, and finish() cuts off the unused
 * rest. The number readers narrow a polynomial reading of degree 0 to a single value.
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
    if (mpz_size(v) <= 1) { // one word: the common case, far cheaper than mpz_get_str
        char digits[24];
        // The limb holds the magnitude, so a minus sign is already gone; a zero has no limbs and
        // reads as 0, which gives "0".
        out.append(digits, std::to_chars(digits, digits + sizeof digits, mpz_getlimbn(v, 0)).ptr);
        return;
    }
    const size_t start = out.size();
    // The 2 is for the minus sign and the terminating NUL that mpz_get_str also writes.
    out.resize(start + mpz_sizeinbase(v, 10) + 2);
    mpz_get_str(out.data() + start, 10, v);
    // The size may have been one digit too high, so the NUL marks where the digits really end.
    size_t end = out.find('\0', start);
    if (out[start] == '-') {
        out.erase(start, 1);
        // Erasing the sign moved the digits and their end one byte left.
        --end;
    }
    out.resize(end);
}

// The denominator of a fraction; none for a whole number.
mpz_srcptr denominatorOrNone(const mpq_class &c) {
    // Relies on lowest terms: a stored 4/2 would be written with its denominator.
    return c.get_den() != 1 ? c.get_den_mpz_t() : nullptr;
}
mpz_srcptr denominatorOrNone(const mpz_class &) {
    return nullptr;
}

void appendMagnitude(std::string &out, mpz_srcptr numerator, mpz_srcptr denominator) {
    appendAbsolute(out, numerator);
    if (denominator) {
        out += '/';
        appendAbsolute(out, denominator);
    }
}

mpz_srcptr numeratorOf(const mpq_class &c) {
    return c.get_num_mpz_t();
}
mpz_srcptr numeratorOf(const mpz_class &c) {
    return c.get_mpz_t();
}

// The most bytes a term's text takes: its magnitude's digits (mpz_sizeinbase may count
// one too many), " - ", the space before x, "x^" and the power's digits.
template <class Number> size_t termBytes(const Number &c, size_t powerDigits) {
    // For -7/4 at power 4 this gives 1 + 6 + 1, then 1 + 1 for the denominator: 10 bytes, just
    // what " - 7/4 x^4" takes.
    size_t n = mpz_sizeinbase(numeratorOf(c), 10) + 6 + powerDigits;
    if (mpz_srcptr den = denominatorOrNone(c)) n += mpz_sizeinbase(den, 10) + 1;
    return n;
}

// A polynomial's text appended to out, its terms given highest power first, written in
// place into room made once for `bytes`.
class TermWriting {
  public:
    // The sink writes through a raw pointer into out, so `bytes` must cover all terms to be added,
    // and out must be left alone until finish() has run.
    TermWriting(std::string &out, size_t bytes) : out_(out) {
        const size_t needed = out.size() + bytes;
        if (needed > out.capacity()) {
            // Grown as std::string grows, its memory advised before it is written.
            std::string grown = reservedText(std::max(needed, 2 * out.capacity()));
            grown += out;
            out.swap(grown);
        }
        const size_t start = out.size();
        out.resize(needed); // cut to what is written by finish()
        // Taken only after the swap and the resize, since either may move the characters.
        sink_.end = out.data() + start;
    }
    template <class Number> void add(long power, const Number &c) {
        const int sign = sgn(c);
        // A zero leaves first_ set, so the next nonzero term still counts as the leading one.
        if (sign == 0) return;
        mpz_srcptr numerator = numeratorOf(c), denominator = denominatorOrNone(c);
        char word[24];
        std::string_view magnitude;
        if (!denominator && mpz_size(numerator) <= 1) { // the common case: no string made
            const char *end =
                std::to_chars(word, word + sizeof word, mpz_getlimbn(numerator, 0)).ptr;
            magnitude = std::string_view(word, static_cast<size_t>(end - word));
        } else {
            // Kept as a member so that its memory is reused from one long coefficient to the next.
            magnitude_.clear();
            appendMagnitude(magnitude_, numerator, denominator);
            magnitude = magnitude_;
        }
        char buffer[24];
        emitTerm(sink_, TermText{first_, sign < 0, magnitude, denominator != nullptr,
                                 powerText(power, buffer)});
        first_ = false;
    }
    void finish() {
        // No term was written, so the polynomial is zero; the callers start their byte count at 1
        // to leave room for this digit.
        if (first_) sink_.put("0");
        out_.resize(static_cast<size_t>(sink_.end - out_.data()));
    }

  private:
    std::string &out_;
    std::string magnitude_;
    BufferSink sink_{nullptr};
    bool first_ = true;
};

// Dense coefficients (mpq_class or integer mpz_class), lowest power first.
template <class Number>
void appendDense(std::string &out, const std::vector<Number> &coefficients) {
    // The size is one more than the highest power, so the width is never too small: ten
    // coefficients end at x^9 but get room for two digits.
    const size_t powerDigits = static_cast<size_t>(digitCount(coefficients.size()));
    size_t bytes = 1;
    for (const auto &c : coefficients)
        if (sgn(c) != 0) bytes += termBytes(c, powerDigits);
    TermWriting writing(out, bytes);
    // The counter is signed so that it can pass below 0 and stop; an empty vector starts at -1 and
    // adds nothing.
    for (long power = static_cast<long>(coefficients.size()) - 1; power >= 0; --power)
        writing.add(power, coefficients[static_cast<size_t>(power)]);
    writing.finish();
}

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
    // With the degree capped at 0 and one term a power, at most one term comes back, which
    // terms[0] below relies on.
    const std::vector<PolyTerm> terms = readNotation(text, 0, false);
    if (terms.empty()) {
        // Zero coefficients are not kept as terms, so "0" and blank text both come back empty;
        // only the blank one is refused.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            throw Misread<qkBadInputException>(0, text.size(), "a number is missing");
        return 0;
    }
    return terms[0].coefficient;
}

mpz_class readInteger(std::string_view text) {
    mpq_class value = readNumber(text);
    if (value.get_den() != 1)
        throw Misread<qkBadInputException>(0, text.size(), "a whole number is expected", false);
    return value.get_num();
}

void appendPolyText(std::string &out, const std::vector<mpq_class> &coefficients) {
    appendDense(out, coefficients);
}

void appendPolyText(std::string &out, const std::vector<mpz_class> &integerCoefficients) {
    appendDense(out, integerCoefficients);
}

void appendPolyText(std::string &out, const std::vector<PolyTerm> &terms) {
    // The last term has the highest power and so the widest exponent; a negative power is raised
    // to 0 before the unsigned cast, which would make it huge.
    const size_t powerDigits = static_cast<size_t>(digitCount(
        terms.empty() ? 0 : static_cast<std::uint64_t>(std::max(0L, terms.back().power))));
    size_t bytes = 1;
    for (const auto &t : terms)
        bytes += termBytes(t.coefficient, powerDigits);
    TermWriting writing(out, bytes);
    for (auto t = terms.rbegin(); t != terms.rend(); ++t)
        writing.add(t->power, t->coefficient);
    writing.finish();
}

std::string writePoly(const std::vector<mpq_class> &coefficients) {
    std::string out;
    appendPolyText(out, coefficients);
    return out;
}

std::string writeTerms(const std::vector<PolyTerm> &terms) {
    std::string out;
    appendPolyText(out, terms);
    return out;
}

std::string writeNumber(const mpq_class &value) {
    std::string out;
    // appendMagnitude drops the sign, so it is written first: -83/12 becomes "-" and then "83/12".
    if (sgn(value) < 0) out += '-';
    appendMagnitude(out, value.get_num_mpz_t(), denominatorOrNone(value));
    return out;
}

std::string quotedCharacter(std::string_view c) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(c[i]); };
    if (c.empty()) return "the end";
    // The C1 controls U+0080 to U+009F among them.
    if (b(0) < 0x20 || b(0) == 0x7f || (b(0) >= 0x80 && c.size() == 1) ||
        (c.size() == 2 && b(0) == 0xc2 && b(1) < 0xa0))
        return "a control character";
    if (c == "\ufeff") return "a byte-order mark (U+FEFF)";
    // The invisible formatting marks: U+200B to U+200F, U+2028 to U+202E, U+2060 to U+206F
    // (zero-width spaces and joiners, line and paragraph separators, direction marks and
    // overrides, word joiners), and the soft hyphen U+00AD.
    const bool invisible =
        (c.size() == 3 && b(0) == 0xe2 &&
         ((b(1) == 0x80 && ((b(2) >= 0x8b && b(2) <= 0x8f) || (b(2) >= 0xa8 && b(2) <= 0xae))) ||
          (b(1) == 0x81 && b(2) >= 0xa0 && b(2) <= 0xaf))) ||
        c == "\u00ad";
    if (!invisible) return "'" + std::string(c) + "'";
    // The only two-byte character left here is the soft hyphen. Three bytes are decoded as UTF-8:
    // E2 80 8B gives 0x2000, 0 and 0x0B, so U+200B.
    char32_t code =
        c.size() == 2 ? 0xad : ((b(0) & 0x0fU) << 12) | ((b(1) & 0x3fU) << 6) | (b(2) & 0x3fU);
    char name[8];
    std::snprintf(name, sizeof name, "%04X", static_cast<unsigned>(code));
    return "U+" + std::string(name) + ", an invisible formatting character";
}

std::string hexClause(std::string_view hex) {
    return "'" + std::string(hex.substr(0, 20)) + (hex.size() > 20 ? "..." : "") +
           "' is hexadecimal, which is not read here";
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The "<=" lets a text that is empty or ends in a newline yield a last empty line; `start`
    // then becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Only empty lines at the end go: "a\n\nb\n" splits into "a", "", "b", "" and keeps the first
    // three, so line numbers still match the text. The views point into `text`, which must outlive
    // them.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}
