/*
 * Turns the text of a number box into a big integer, read either as a decimal cut toward zero or
 * as a whole-number expression evaluated by recursive descent. readBoxNumber() trims the text,
 * lets isDecimal() choose the path, and turns a fault on either path into a BoxFault;
 * readBoxWord() then narrows the value to 64 bits. Fault positions are kept as offsets into the
 * untrimmed text, so that they mark the right characters in the box. The size of values and the
 * depth of nesting are both capped.
 */
#include "commands/BoxNumber.h"
#include "commands/Reasons.h"
#include "engine/Limits.h"
#include "engine/Notation.h"
#include "engine/NotationSymbol.h"
#include <cctype>
#include <optional>
#include <string>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// A plain range test, so neither the locale nor a byte of a multi-byte character can make
// something else a digit.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string pastCapClause() {
    return "the number here has more than " + std::to_string(limits::maxBoxNumberBits) +
           " bits, past the limit of a box number";
}

// The result must stay a view into the same characters: readBoxNumber() subtracts the two data
// pointers to find where the trimmed text starts.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Skips a run of digits from i; returns how many there were.
size_t skipDigits(std::string_view s, size_t &i) {
    const size_t start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i - start;
}

// Whether s is a decimal number: optional sign, digits with an optional
// fraction (or a fraction alone), optional exponent. One pass, no backtracking.
bool isDecimal(std::string_view s, bool &isWhole) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = skipDigits(s, i);
    // Set before any '.' or exponent is looked at: true for "+12", false for "12." and "1e3". It
    // means something only when the function returns true.
    isWhole = i == s.size();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += skipDigits(s, i);
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (skipDigits(s, i) == 0) return false;
    }
    // Anything left over means this is no decimal: "2^61" stops at the '^' and so goes to
    // Expression.
    return i == s.size();
}

// A whole-number expression: + - * ^ and parentheses, a sign at its start or after '(',
// the Unicode minus and the en dash, '·' and '×'. Offsets are the box text's.
class Expression {
  public:
    Expression(std::string_view text, std::size_t from, std::size_t to)
        : s_(text), pos_(from), end_(to) {}

    // Each level calls the one that binds tighter: sum(), product(), raised(), operand(), and
    // operand() returns to sum() inside parentheses. So 2+3*4^2 is 2+(3*16) = 50. Text that sum()
    // leaves unread is a fault.
    mpz_class read() {
        mpz_class v = sum();
        if (pos_ < end_) {
            if (ahead(notation::Sym::Close)) fail(pos_, pos_ + 1, "')' has no matching '('");
            following();
        }
        return v;
    }

    // The range is half open, and empty when something is missing at the end of the text.
    // readBoxNumber() catches it and adds the name of the box.
    struct Fault {
        std::size_t begin, end;
        std::string clause;
    };

  private:
    [[noreturn]] void fail(std::size_t begin, std::size_t end, std::string clause) const {
        throw Fault{begin, end, std::move(clause)};
    }

    void skipBlanks() {
        while (pos_ < end_ && isBlank(s_[pos_]))
            ++pos_;
    }
    // The symbol at pos_, as the notation reads it.
    notation::Symbol peek() const { return notation::symbolAt(s_.substr(0, end_), pos_); }
    bool ahead(notation::Sym kind) const { return peek().kind == kind; }
    // The length of the sign or operator at pos_ that is of this kind, or 0.
    std::size_t length(notation::Sym kind) const {
        const notation::Symbol s = peek();
        return s.kind == kind ? s.length : 0;
    }
    // A length rather than a yes or no, because the Unicode minus takes three bytes in UTF-8 and
    // '-' one; callers move pos_ by it.
    std::size_t minus() const { return length(notation::Sym::Minus); }
    std::size_t times() const { return length(notation::Sym::Times); }

    std::string symbolAt() const { return quotedCharacter(s_.substr(pos_, peek().length)); }

    // What stands at pos_ where an operator or the end belongs.
    [[noreturn]] void following() const {
        // Callers make sure that pos_ is before end_, so there is a character to look at.
        const char c = s_[pos_];
        if (c == '.' || c == 'e' || c == 'E')
            fail(pos_, pos_ + 1, "an expression takes whole numbers only");
        if (c == ',')
            fail(pos_, pos_ + 1, "a comma cannot stand in a number; write 1500, not 1,500");
        // In "0x1F" the 0 has been read as a number and pos_ is at the x. The last condition keeps
        // out "10x", where the 0 only ends a longer number.
        if ((c == 'x' || c == 'X') && pos_ > 0 && s_[pos_ - 1] == '0' &&
            (pos_ < 2 || !isDigit(s_[pos_ - 2]))) {
            std::size_t end = pos_ + 1;
            // The cast is needed because isxdigit() is undefined for negative values, which a byte
            // of a non-ASCII character can be.
            while (end < end_ && std::isxdigit(static_cast<unsigned char>(s_[end])))
                ++end;
            fail(pos_ - 1, end, hexClause(s_.substr(pos_ - 1, end - pos_ + 1)));
        }
        // product() stops in front of "**" without taking it, so that it is reported here.
        if (c == '*' && pos_ + 1 < end_ && s_[pos_ + 1] == '*')
            fail(pos_, pos_ + 2, "write powers with ^, as 2^61, not 2**61");
        fail(pos_, pos_ + 1, "an operator (+ - * ^) is missing before " + symbolAt());
    }

    // An operand was expected at pos_.
    [[noreturn]] void operandMissing() const {
        if (pos_ >= end_) fail(pos_, pos_, "a number is missing at the end");
        const char c = s_[pos_];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // The whole run of letters is marked, so that a word is quoted entire and not by its
            // first letter.
            std::size_t end = pos_;
            while (end < end_ &&
                   ((s_[end] >= 'a' && s_[end] <= 'z') || (s_[end] >= 'A' && s_[end] <= 'Z')))
                ++end;
            fail(pos_, end,
                 "'" + std::string(s_.substr(pos_, end - pos_)) +
                     "' cannot be read; a whole number is expected, such as 7 or 2^61 - 1");
        }
        fail(pos_, pos_ + 1, "a number is expected, not " + symbolAt());
    }

    // Takes a '+' or a minus sign at pos_, if there is one: nullopt for none, else
    // whether it was a minus.
    std::optional<bool> sign() {
        // Blanks are skipped even when no sign follows, so after sum() pos_ is at a visible
        // character or at the end.
        skipBlanks();
        if (const std::size_t n = minus()) {
            pos_ += n;
            return true;
        }
        if (!ahead(notation::Sym::Plus)) return std::nullopt;
        ++pos_;
        return false;
    }

    // A value made from `begin` to here, refused past the cap.
    mpz_class &withinCap(mpz_class &v, std::size_t begin) const {
        // Counts the bits of the magnitude, so a negative value is held to the same cap.
        if (mpz_sizeinbase(v.get_mpz_t(), 2) > limits::maxBoxNumberBits) pastCap(begin);
        return v;
    }
    [[noreturn]] void pastCap(std::size_t begin) const { fail(begin, pos_, pastCapClause()); }

    mpz_class sum() {
        const std::size_t start = pos_;
        // The leading sign applies to the whole first product, powers included: -2^2 is -(2^2) =
        // -4.
        const bool negative = sign().value_or(false);
        mpz_class v = product();
        if (negative) v = -v;
        // The loop tests whether there is a sign, its body which one. Only one is taken per term:
        // 2 + -3 fails in operand(), while 2 + (-3) is read.
        while (const auto subtract = sign()) {
            if (*subtract)
                v -= product();
            else
                v += product();
            // Checked at every step, so a long sum cannot grow far past the cap before it is
            // refused.
            withinCap(v, start);
        }
        return v;
    }

    mpz_class product() {
        const std::size_t start = pos_;
        mpz_class v = raised();
        for (;;) {
            skipBlanks();
            const std::size_t n = times();
            // Of two asterisks in a row neither is taken as a multiplication; the caller meets
            // them as unread text.
            if (n == 0 || (n == 1 && pos_ + 1 < end_ && s_[pos_ + 1] == '*')) return v;
            pos_ += n;
            // Both factors are within the cap already, so the product has at most twice its bits
            // when it is checked.
            v *= raised();
            withinCap(v, start);
        }
    }

    // A power chain, right to left: 2^3^2 is 2^9.
    mpz_class raised() {
        const std::size_t begin = pos_;
        mpz_class base = operand();
        skipBlanks();
        if (!ahead(notation::Sym::Caret)) return base;
        const std::size_t caret = pos_++;
        skipBlanks();
        // Caught before the recursion, where operand() would say only that a number is expected.
        if (minus()) fail(pos_, pos_ + minus(), "a power must be a whole number 0 or more");
        const std::size_t start = pos_;
        // A chain such as 2^2^2 recurses once for each '^', so it counts as nesting just as
        // parentheses do.
        deeper(caret);
        const mpz_class e = raised();
        --depth_;
        // A negative power can still come out of parentheses, as in 2^(1-3).
        if (e < 0) fail(start, pos_, "a power must be a whole number 0 or more");
        // These bases, and -1 below, are settled without computing a power, so their exponent may
        // be of any size within the cap. 0^0 gives 1.
        if (base == 0 || base == 1) return e == 0 ? 1 : base;
        if (base == -1) return e % 2 == 0 ? 1 : -1;
        // |base| >= 2: its power has at least e + 1 bits.
        if (e > limits::maxBoxNumberBits ||
            (mpz_sizeinbase(base.get_mpz_t(), 2) - 1) * e.get_ui() >= limits::maxBoxNumberBits)
            pastCap(begin);
        // The estimate above is a lower bound: 5 has 3 bits, so 5^10 is put at 21 bits or more and
        // really has 24. A power that gets here has fewer than twice the cap's bits, and the exact
        // check follows.
        mpz_pow_ui(base.get_mpz_t(), base.get_mpz_t(), e.get_ui());
        return withinCap(base, begin);
    }

    // One more level of nesting, within the cap.
    void deeper(std::size_t at) {
        // Each level is a recursive call, so without the cap a long run of '(' or '^' could use up
        // the stack.
        if (++depth_ > limits::maxReadNesting)
            fail(at, at + 1,
                 "the expression nests deeper than " + std::to_string(limits::maxReadNesting));
    }

    mpz_class operand() {
        skipBlanks();
        if (ahead(notation::Sym::Open)) {
            const std::size_t open = pos_++;
            deeper(open);
            mpz_class v = sum();
            skipBlanks();
            // The opening parenthesis is marked, since the missing one has no place in the text.
            if (pos_ >= end_) fail(open, open + 1, "this '(' is never closed");
            if (!ahead(notation::Sym::Close)) following();
            ++pos_;
            --depth_;
            return v;
        }
        if (!ahead(notation::Sym::Digit)) operandMissing();
        const std::size_t start = pos_;
        while (pos_ < end_ && isDigit(s_[pos_]))
            ++pos_;
        // The base is given as 10 so that a leading zero does not mean octal: "010" is 10.
        mpz_class v(std::string(s_.substr(start, pos_ - start)), 10);
        return withinCap(v, start);
    }

    // A view of the caller's text, which must outlive the Expression; pos_ and end_ are offsets
    // into it.
    std::string_view s_;
    std::size_t pos_, end_;
    long depth_ = 0;
};

} // namespace

std::string excerpt(std::string_view text) {
    constexpr size_t shown = limits::maxQuotedCharacters;
    std::string out;
    for (char c : text.substr(0, shown))
        out += c >= 0x20 && c < 0x7f ? c : '?';
    if (text.size() > shown) out += "...";
    return out;
}

BigInteger readBoxNumber(std::string_view text, const char *box) {
    const std::string_view s = trimmed(text);
    // An empty or blank box counts as 0, not as a fault.
    if (s.empty()) return 0;
    const std::size_t from = static_cast<std::size_t>(s.data() - text.data());
    bool isWhole = false;
    try {
        if (isDecimal(s, isWhole)) {
            // Judged by the length of the text, so an overlong run of digits is refused before it
            // is converted.
            if (isWhole && s.size() > limits::maxBoxNumberBits) // more digits than bits
                throw Expression::Fault{from, from + s.size(), pastCapClause()};
            // Read exactly, then truncated toward zero: "7.9" is 7, "1.7e1" 17, "1e30" 10^30.
            mpq_class value;
            try {
                value = readNumber(s);
            } catch (const NotationFault &f) {
                // The notation counts from the start of the trimmed text, so `from` is added. The
                // outer handler catches this new Fault, as the inner try lies inside the outer
                // one.
                throw Expression::Fault{from + f.begin, from + f.end, f.clause};
            }
            mpz_class whole;
            mpz_tdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
            // The length test is not enough for decimals, as a few characters of exponent can
            // stand for a very large number.
            if (mpz_sizeinbase(whole.get_mpz_t(), 2) > limits::maxBoxNumberBits)
                throw Expression::Fault{from, from + s.size(), pastCapClause()};
            return BigInteger(std::move(whole));
        }
        return BigInteger(Expression(text, from, from + s.size()).read());
    } catch (const Expression::Fault &f) {
        // The first character of `box` serves as the box's letter, so the name must not be empty.
        throw BoxFault(std::string(box) + " is not a number: \"" + excerpt(s) + "\"",
                       reasonAt(box[0], text, f.begin, f.clause), {box[0], f.begin, f.end});
    }
}

// Returns nullopt instead of cutting off high bits, so a caller has to deal with a value that does
// not fit.
std::optional<std::int64_t> wordOf(const BigInteger &v) {
    if (!mpz_fits_slong_p(v.value().get_mpz_t())) return std::nullopt;
    return static_cast<std::int64_t>(mpz_get_si(v.value().get_mpz_t()));
}

// The readBoxNumber() rules apply first: an empty box gives 0 and "3.9" gives 3. "1e19" is a valid
// number but past 2^63 - 1, so it is refused here, with `what` as the subject of the reason.
std::int64_t readBoxWord(std::string_view text, const char *box, const std::string &what) {
    if (const auto word = wordOf(readBoxNumber(text, box))) return *word;
    throw BoxFault(
        std::string(box) + " is past the 64-bit range",
        reasonIn(box[0], what + " is " + excerpt(trimmed(text)) + ", past the 64-bit range"),
        wholeBox(box[0], text));
}
