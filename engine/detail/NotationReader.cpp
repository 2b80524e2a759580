/*
 * Turns typed notation for a polynomial or a number into exact rational terms, lowest power first
 * and none zero, in one left-to-right recursive descent. readNotation gives the text to a fresh
 * Reader, where sum splits it at signs, product gathers the factors of one term, and parenthesised
 * calls sum again for a group. They share the cursor pos_, so each method starts where the one
 * before it stopped. Work that can outgrow the text (powers of ten, powers, products of groups) is
 * charged to a digit budget before it is done. Like powers are merged by collect, and a fault is
 * thrown with the byte range it concerns.
 */
#include "engine/detail/NotationReader.h"
#include "engine/BigPoly.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/NotationSymbol.h"
#include "engine/detail/ResultSize.h"
#include "engine/detail/Tuning.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace {

// ASCII digits only, whatever the locale, and defined for negative char values too, which
// std::isdigit is not.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// char may be signed: the bytes of a multi-byte character must be made unsigned before they are
// masked, compared with 0x81 or handed to std::isxdigit.
unsigned char byte(char c) {
    return static_cast<unsigned char>(c);
}

using notation::Sym;
using notation::Symbol;
using Terms = std::vector<PolyTerm>;

// Digits of each coefficient of g^n, at most.
double coefficientDigits(const Terms &g, long n) {
    return powerDigits(g, denominatorOf(g), n);
}

// 0 for an empty list. multiply uses it to price a product worked out pair by pair.
double largestNumberDigits(const Terms &terms) {
    double most = 0;
    for (const auto &t : terms)
        most = std::max(most, numberDigits(t.coefficient));
    return most;
}

// Serves one text, once: pos_ and the budget are not reset, and after a fault depth_ is left as it
// was. It keeps a view, so the text must outlive it.
class Reader {
  public:
    // budget_ starts full and runs down; maxDigits_ keeps the whole allowance, for the test of a
    // single expansion and for the messages.
    Reader(std::string_view text, long maxDegree, bool allowX, double maxDigits)
        : s_(text), maxDegree_(maxDegree), allowX_(allowX), budget_(maxDigits),
          maxDigits_(maxDigits) {}

    // The whole text as one sum; blank text is zero.
    Terms readAll() {
        skipBlanks();
        if (peek().kind == Sym::End) return {};
        Terms terms = sum();
        // sum stops at a ')' without judging it. Inside a group parenthesised takes it; here no
        // group is open, so it is one too many.
        if (peek().kind == Sym::Close) fail(pos_, pos_ + 1, "')' has no matching '('");
        return collect(std::move(terms), 0, s_.size(), false);
    }

  private:
    // ---- characters

    void skipBlanks() {
        // A blank may be several bytes long: blankAt gives its length, and 0 ends the loop.
        while (const std::size_t n = notation::blankAt(s_, pos_))
            pos_ += n;
    }

    // Past the end it gives 0, so a look ahead needs no length check of its own.
    unsigned char at(std::size_t ahead) const {
        return pos_ + ahead < s_.size() ? byte(s_[pos_ + ahead]) : 0;
    }

    // Does not move pos_, and decodes afresh at each call: a Symbol taken earlier no longer
    // describes the text at pos_ once pos_ has moved.
    Symbol peek() const { return notation::symbolAt(s_, pos_); }

    bool accept(Sym kind) {
        const Symbol s = peek();
        if (s.kind != kind) return false;
        pos_ += s.length;
        return true;
    }

    // ---- faults

    template <class Failure = qkBadInputException>
    [[noreturn]] void fail(std::size_t begin, std::size_t end, const std::string &clause) const {
        // Callers may pass an end one past the text, as pos_ + 1 at its end; it is cut back here.
        // The exception type tells bad input from a passed limit or a zero divisor.
        throw Misread<Failure>(begin, std::min(end, s_.size()), clause);
    }

    // The text of the last symbol before pos_, for "a term is missing after '+'".
    std::string previousSymbol() const {
        std::size_t i = pos_;
        while (const std::size_t n = notation::blankBefore(s_, i))
            i -= n;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) and then over the lead byte, so a
        // sign such as '·' is quoted whole. At the start of the text the result is empty, which
        // termMissing tests for.
        std::size_t start = i;
        while (start > 0 && (byte(s_[start - 1]) & 0xc0) == 0x80)
            --start;
        if (start > 0) --start;
        return std::string(s_.substr(start, i - start));
    }

    // The character at pos_ quoted for a person, or a description of it.
    std::string quoted(const Symbol &s) const { return quotedCharacter(s_.substr(pos_, s.length)); }

    // A character no term can hold: name the usual slips.
    [[noreturn]] void stray(const Symbol &s) const {
        const char c = s_[pos_];
        if (c == ',')
            fail(pos_, pos_ + 1,
                 std::string("a comma cannot stand in a ") + (allowX_ ? "polynomial" : "number") +
                     "; write decimals with a point (1.5) and numbers without separators "
                     "(1500)");
        if (isLetter(c)) {
            std::size_t end = pos_;
            while (end < s_.size() && isLetter(s_[end]))
                ++end;
            // A long word is cut to this many characters, and its replacement text already holds
            // the closing quote, so the message below adds one only for a word shown whole.
            constexpr std::size_t shown = limits::maxQuotedCharacters;
            const std::size_t letters = end - pos_;
            const std::string word = letters <= shown ? std::string(s_.substr(pos_, letters))
                                                      : std::string(s_.substr(pos_, shown)) +
                                                            "...' (a word of " +
                                                            std::to_string(letters) + " letters)";
            fail(pos_, end,
                 (letters == 1 ? "'" + word + "' is not the variable"
                               : "'" + word + (letters <= shown ? "'" : "") + " cannot be read") +
                     std::string(allowX_ ? "; polynomials here are in x alone"
                                         : "; a number is expected here"));
        }
        if (s.length == 3 && at(1) == 0x81 && at(2) == 0xbb) // ⁻
            fail(pos_, pos_ + s.length, "a power must be a whole number 0 or more");
        fail(pos_, pos_ + s.length, quoted(s) + " cannot stand here");
    }

    // A term was expected at pos_.
    [[noreturn]] void termMissing(const Symbol &s) const {
        // stray and fail do not return, so no case runs into the next. x gets here only when a
        // plain number is being read.
        switch (s.kind) {
        case Sym::Other: stray(s);
        case Sym::X: fail(pos_, pos_ + 1, "a number is expected here, not x");
        case Sym::Super: fail(pos_, pos_ + s.length, "a power needs something to raise");
        default: break;
        }
        // For "3 +" this says a term is missing after '+', for "()" after '('. Only when nothing
        // but blanks comes before is there no symbol to name.
        const std::string before = previousSymbol();
        if (before.empty()) fail(pos_, pos_ + s.length, quoted(s) + " cannot start a term");
        fail(pos_, pos_ + s.length, "a term is missing after '" + before + "'");
    }

    // A term ended and the next one does not start with '+' or '-'.
    [[noreturn]] void joinMissing(const Symbol &s) const {
        if (s.kind == Sym::Other) stray(s);
        // "x2" comes here because nextFactor does not take a digit as a factor by juxtaposition.
        // The range starts at the x, hence pos_ - 1; with a blank between, as in "x 2", the
        // general message below is given.
        if (s.kind == Sym::Digit && pos_ > 0 && (s_[pos_ - 1] == 'x' || s_[pos_ - 1] == 'X')) {
            std::size_t end = pos_;
            while (end < s_.size() && isDigit(s_[end]))
                ++end;
            const std::string n(s_.substr(pos_, std::min(end - pos_, limits::maxQuotedCharacters)));
            fail(pos_ - 1, end, "write x^" + n + " for a power of x");
        }
        // Each factor has already been offered an exponent, so a '^' met here follows a power
        // already taken, as in x^2^3.
        if (s.kind == Sym::Caret)
            fail(pos_, pos_ + 1, "a power cannot be raised again; write (x^2)^3 or x^6");
        if (s.kind == Sym::Super)
            fail(pos_, pos_ + s.length, "a power cannot be raised again; write (x^2)^3 or x^6");
        fail(pos_, pos_ + s.length, "a '+' or '-' is missing before " + quoted(s));
    }

    // ---- budget: what the text builds beyond its own characters

    // Takes digits from the budget; `what` names an expansion that alone is past it.
    void charge(double digits, std::size_t begin, const char *what = nullptr) {
        // Tested against the whole allowance, not what is left, so that an expansion hopeless by
        // itself is named. With a limit of 1000 digits, a power of 1500 fails here; two of 600
        // each pass, and the second fails below on the running total.
        if (what && digits > maxDigits_)
            fail<qkOverflowOrNegativeException>(
                begin, pos_,
                std::string("this ") + what + " is too large to expand: about " + count(digits) +
                    " digits, at most " + count(maxDigits_));
        // Nothing is given back when a value is dropped or cancels: the budget measures work asked
        // for, not the size of the result. Spending it to exactly 0 is allowed.
        budget_ -= digits;
        if (budget_ < 0)
            fail<qkOverflowOrNegativeException>(
                begin, pos_,
                "the numbers and expansions in this text pass the limit of " + count(maxDigits_) +
                    " digits");
    }

    // "67 million", "3000"
    static std::string count(double n) {
        // The cap at 9e24 keeps the quotient at 9e18, within a long long, so that llround is
        // defined even for an enormous or infinite estimate.
        if (n < 1e6) return std::to_string(std::llround(n));
        return std::to_string(std::llround(std::min(n, 9e24) / 1e6)) + " million";
    }

    // ---- grammar

    // Terms joined by '+' and '-', up to the end or a ')'; added up power by power.
    Terms sum() {
        // Room is reserved at depth 0 only, since the count runs to the end of the text and each
        // nested sum would count that rest again. Signs inside groups or exponents are counted
        // too, which costs only spare room.
        Terms terms;
        // Room for the terms of a plain sum, one a sign: growing copies each coefficient.
        if (depth_ == 0)
            terms.reserve(1 + static_cast<std::size_t>(std::count_if(
                                  s_.begin() + static_cast<std::ptrdiff_t>(pos_), s_.end(),
                                  [](char c) { return c == '+' || c == '-'; })));
        for (bool first = true;; first = false) {
            skipBlanks();
            const Symbol s = peek();
            if (s.kind == Sym::End || s.kind == Sym::Close) {
                // Catches "()" and a bare "("; a sign with nothing after it, as in "3 +", is
                // caught by product instead.
                if (first) termMissing(s);
                return terms;
            }
            bool negative = false;
            if (s.kind == Sym::Minus || s.kind == Sym::Plus) {
                // One sign at most is taken. In "3 + -x" product then meets the '-' and reports a
                // term missing after '+'.
                negative = s.kind == Sym::Minus;
                pos_ += s.length;
            } else if (!first) {
                joinMissing(s);
            }
            skipBlanks();
            product(negative, terms);
        }
    }

    // One term: factors multiplied, each a number, a power of x or a parenthesised sum.
    // A term without parentheses is one monomial, kept as it is; with them, expanded.
    void product(bool negative, Terms &terms) {
        // Kept for faults, which mark the term from its first factor.
        const std::size_t start = pos_;
        mpq_class coefficient(1); // the sign is put on last: a copy costs less than a product
        bool unit = true;         // coefficient is still 1
        long power = 0;
        // No group at all means a monomial. A group that is set but empty is zero, as from "(x -
        // x)", and makes the term add nothing.
        std::optional<Terms> group;
        std::optional<std::size_t> lastX; // where the factor just read began, if it is x
        for (;;) {
            const Symbol s = peek();
            if (s.kind != Sym::X) lastX.reset();
            if (s.kind == Sym::Digit || s.kind == Sym::Point) {
                const std::size_t numberStart = pos_;
                refuseHex();
                mpq_class n = number();
                // The power belongs to this number alone: "2^3x" is 8x.
                if (const auto e = exponent()) n = numberPower(n, *e, numberStart);
                if (unit)
                    coefficient = std::move(n);
                else
                    coefficient *= n;
                unit = false;
            } else if (s.kind == Sym::X) {
                if (!allowX_) termMissing(s);
                // lastX is still set only if the factor just before was x, with or without a
                // power, and timesSeen_ is false only if no operator came between. So "xx" and
                // "x^2 x" are refused, while "x·x" and "x(x + 1)x" are read.
                if (lastX && !timesSeen_)
                    fail(*lastX, pos_ + 1, "two x stand side by side; write x^2 or x·x");
                lastX = pos_;
                ++pos_;
                // A bare x counts as power 1. The test after each addition keeps the running power
                // from growing beyond twice the limit, however many factors follow.
                power += exponent().value_or(1);
                if (power > limits::maxReadExponent)
                    fail(start, pos_,
                         "the power of x here is past the limit of " +
                             std::to_string(limits::maxReadExponent));
            } else if (s.kind == Sym::Open) {
                Terms g = parenthesised();
                // Groups are multiplied left to right as they are met; plain numbers and powers of
                // x are held aside and applied once at the end.
                group = group ? multiply(*group, g, start) : std::move(g);
            } else {
                termMissing(s);
            }
            if (!nextFactor(coefficient, unit)) break;
        }
        // The sign comes after the powers, so "-2^2" is -4, not 4.
        if (negative) mpq_neg(coefficient.get_mpq_t(), coefficient.get_mpq_t());
        if (!group) {
            // The degree limit is not tested here but in collect, after like powers are added, so
            // a high power that cancels out is no fault.
            terms.emplace_back();
            terms.back().power = power;
            mpq_swap(terms.back().coefficient.get_mpq_t(), coefficient.get_mpq_t());
            return;
        }
        // The group comes from collect or an expansion, lowest power first, so its last term holds
        // the degree.
        if (!group->empty() && group->back().power + power > maxDegree_)
            degreePast(group->back().power + power, start);
        // "-3x(x + 2)" has coefficient -3, power 1 and the group 2 + x, and yields -6x and -3x^2.
        // When the coefficient is still 1 the multiplication is skipped.
        for (auto &t : *group) {
            t.power += power;
            if (!unit || negative) t.coefficient *= coefficient;
            terms.push_back(std::move(t));
        }
    }

    // After a factor: moves to the next factor of the same term and says whether there
    // is one. A divisor ("/ 3") is taken in passing into the coefficient.
    bool nextFactor(mpq_class &coefficient, bool &unit) {
        timesSeen_ = false;
        for (;;) {
            skipBlanks();
            const Symbol s = peek();
            if (s.kind == Sym::Times) {
                timesSeen_ = true;
                const std::size_t star = pos_;
                pos_ += s.length;
                skipBlanks();
                // Only two '*' with nothing between are taken for a power sign; "x * * 2" goes on
                // to product, which reports a missing term.
                if (s_[star] == '*' && pos_ == star + 1 && peek().kind == Sym::Times)
                    fail(star, star + 2, "write powers with ^, as x^2, not x**2");
                return true;
            }
            // Side by side, only x or '(' continues a term, as in "2x" or "2(x + 1)". A digit does
            // not, so "(x + 1)2" ends the term and sum asks for a sign.
            if (s.kind == Sym::X || s.kind == Sym::Open) return true;
            if (s.kind != Sym::Slash) return false;
            // Divisors apply one after another and the loop goes on: "1/2/5" is 1/10, and "1/2x"
            // is x/2, not 1/(2x).
            ++pos_;
            timesSeen_ = true; // "x / 2 x" is x times x, written so
            skipBlanks();
            const Symbol d = peek();
            if (d.kind != Sym::Digit && d.kind != Sym::Point) {
                if (d.kind == Sym::End) fail(pos_, pos_, "a number is missing after '/'");
                fail(pos_, pos_ + d.length, "only a number can follow '/'");
            }
            const std::size_t start = pos_;
            mpq_class divisor = number();
            // The divisor takes its own power first: "x/2^2" is x/4.
            if (const auto e = exponent()) divisor = numberPower(divisor, *e, start);
            // Must come before the division: GMP does not throw on a zero divisor but stops the
            // program. It also catches "0.0" and "0^3".
            if (divisor == 0) fail<qkDivideByZeroException>(start, pos_, "the denominator is zero");
            coefficient /= divisor;
            unit = false;
        }
    }

    // "0x1021", a CRC written in hexadecimal, is refused as such, not read as 0·x and a
    // stray 1021.
    void refuseHex() const {
        if (s_[pos_] != '0' || pos_ + 2 >= s_.size() ||
            (s_[pos_ + 1] != 'x' && s_[pos_ + 1] != 'X'))
            return;
        std::size_t end = pos_ + 2;
        while (end < s_.size() && std::isxdigit(byte(s_[end])))
            ++end;
        // With no hexadecimal digit after the x, as in "0x + 1" or "0x^2", it is an ordinary zero
        // times a power of x and is read as such.
        if (end > pos_ + 2)
            fail(pos_, end,
                 hexClause(s_.substr(pos_, end - pos_)) +
                     "; the Field Inspector (Commands menu, or varnex-cli inspect) reads a CRC's "
                     "0x… form when p = 2");
    }

    // "(" sum ")" and its power, expanded.
    Terms parenthesised() {
        const std::size_t open = pos_;
        // Each level is another round of sum, product and parenthesised on the call stack, so this
        // limit bounds the recursion. The count goes down again only on success, since a fault
        // ends the reading.
        if (++depth_ > limits::maxReadNesting)
            fail(open, open + 1,
                 "parentheses nest deeper than " + std::to_string(limits::maxReadNesting));
        ++pos_;
        Terms g = collect(sum(), open, pos_, true);
        if (peek().kind != Sym::Close) {
            // Marks the opening '(' rather than the end of the text, where there would be nothing
            // to show.
            if (peek().kind == Sym::End) fail(open, open + 1, "this '(' is never closed");
            joinMissing(peek());
        }
        ++pos_;
        --depth_;
        if (const auto e = exponent()) return groupPower(std::move(g), *e, open);
        return g;
    }

    // An exponent after '^' or in superscript digits, if one follows.
    std::optional<long> exponent() {
        // Without an exponent the cursor goes back before the blanks, so a fault range ending at
        // pos_ stops at the factor itself.
        const std::size_t save = pos_;
        skipBlanks();
        Symbol s = peek();
        if (s.kind == Sym::Super) {
            const std::size_t start = pos_;
            long value = 0;
            for (; s.kind == Sym::Super; s = peek()) {
                // Held at one past the limit: a run of digits of any length cannot overflow, yet
                // still fails in checkedExponent. "x¹²" gives 1, then 12.
                value = std::min(value * 10 + s.digit, limits::maxReadExponent + 1);
                pos_ += s.length;
            }
            return checkedExponent(value, start);
        }
        if (s.kind != Sym::Caret) {
            pos_ = save;
            return std::nullopt;
        }
        ++pos_;
        skipBlanks();
        s = peek();
        if (s.kind == Sym::Minus)
            fail(pos_, pos_ + s.length, "a power must be a whole number 0 or more");
        if (s.kind != Sym::Digit) {
            if (s.kind == Sym::End) fail(pos_, pos_, "an exponent is missing after '^'");
            fail(pos_, pos_ + s.length, "an exponent is missing after '^'");
        }
        const std::size_t start = pos_;
        long value = 0;
        while (pos_ < s_.size() && isDigit(s_[pos_])) {
            value = std::min(value * 10 + (s_[pos_] - '0'), limits::maxReadExponent + 1);
            ++pos_;
        }
        // "x^2.5" is refused here as a whole; otherwise the 2 would be taken as the exponent and
        // the fault would fall on the ".5".
        if (peek().kind == Sym::Point && pos_ + 1 < s_.size() && isDigit(s_[pos_ + 1]))
            fail(start, pos_ + 2, "a power must be a whole number");
        return checkedExponent(value, start);
    }

    // The value may have been held at limit + 1, so the message names the limit and not the
    // exponent typed.
    long checkedExponent(long value, std::size_t start) const {
        if (value > limits::maxReadExponent)
            fail(start, pos_,
                 "the exponent is past the limit of " + std::to_string(limits::maxReadExponent));
        return value;
    }

    // A decimal number, read exactly: digits, an optional fraction, an optional exponent
    // ("2.5e-3" is 1/400).
    mpq_class number() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isDigit(s_[pos_]))
            ++pos_;
        const std::size_t wholeEnd = pos_;
        // A plain whole number needs no scaling and nothing from the budget: it has no more digits
        // than the text.
        if (pos_ == s_.size() || (s_[pos_] != '.' && s_[pos_] != 'e' && s_[pos_] != 'E'))
            return mpq_class(mpz_class(std::string(s_.substr(start, wholeEnd - start)), 10));
        // The digits are joined without the point and the scale counts the places: "2.5e-3" gives
        // 25 and -1 - 3 = -4, so 25/10^4 = 1/400. "5." and ".5" both pass; a point with no digit
        // on either side does not.
        std::string mantissa(s_.substr(start, wholeEnd - start));
        long scale = 0;
        if (s_[pos_] == '.') {
            ++pos_;
            const std::size_t fraction = pos_;
            while (pos_ < s_.size() && isDigit(s_[pos_]))
                ++pos_;
            mantissa.append(s_.substr(fraction, pos_ - fraction));
            scale = -static_cast<long>(pos_ - fraction);
            if (mantissa.empty()) fail(start, pos_, "a digit is missing in this number");
        }
        scale += decimalExponent(start);
        mpq_class value(mpz_class(mantissa, 10));
        if (scale != 0) {
            // Charged before the power of ten is built, since a few characters such as "1e5000"
            // ask for thousands of digits.
            charge(static_cast<double>(std::labs(scale)), start);
            mpz_class ten;
            mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(scale)));
            if (scale > 0)
                value *= ten;
            else
                value /= ten;
        }
        return value;
    }

    // The "e-3" of a decimal, if one follows: 'e' or 'E', a sign, digits.
    long decimalExponent(std::size_t numberStart) {
        if (pos_ >= s_.size() || (s_[pos_] != 'e' && s_[pos_] != 'E')) return 0;
        std::size_t i = pos_ + 1;
        const bool negative = i < s_.size() && s_[i] == '-';
        if (i < s_.size() && (s_[i] == '-' || s_[i] == '+')) ++i;
        // pos_ has not moved yet, so the number ends before the 'e', which the caller then meets
        // as the next symbol.
        if (i >= s_.size() || !isDigit(s_[i])) return 0; // not an exponent: 'e' is left
        long value = 0;
        for (; i < s_.size() && isDigit(s_[i]); ++i)
            value = std::min(value * 10 + (s_[i] - '0'), limits::maxReadExponent + 1);
        // Moved before the limit is tested, so that the fault covers the whole exponent.
        pos_ = i;
        if (value > limits::maxReadExponent)
            fail(numberStart, pos_,
                 "the exponent of this number is past the limit of " +
                     std::to_string(limits::maxReadExponent));
        return negative ? -value : value;
    }

    // e must be 0 or more, which checkedExponent's callers ensure by refusing a minus. Numerator
    // and denominator share no factor, so neither do their powers, and no reduction is needed:
    // 0.4^2 is (2/5)^2 = 4/25. Power 0 gives 1, for zero too.
    mpq_class numberPower(const mpq_class &n, long e, std::size_t begin) {
        charge(numberDigits(n) * static_cast<double>(e), begin);
        mpq_class out;
        mpz_pow_ui(out.get_num_mpz_t(), n.get_num_mpz_t(), static_cast<unsigned long>(e));
        mpz_pow_ui(out.get_den_mpz_t(), n.get_den_mpz_t(), static_cast<unsigned long>(e));
        return out;
    }

    // For a degree known before the expansion is worked out: the range runs from begin to where
    // reading has got to.
    [[noreturn]] void degreePast(long degree, std::size_t begin) const {
        throwDegreePast(degree, begin, pos_, true);
    }

    // "degree 60000 is past the limit of 32768", with the two numbers as data.
    [[noreturn]] void throwDegreePast(long degree, std::size_t begin, std::size_t end,
                                      bool pointed) const {
        const NotationFault::DegreePast past{degree, maxDegree_};
        Misread<qkOverflowOrNegativeException> fault(begin, std::min(end, s_.size()), past.clause(),
                                                     pointed);
        fault.degreePast = past;
        throw fault;
    }

    // Runs an expansion in the engine; its refusal becomes a fault at the expansion.
    template <class Expand> Terms expanded(Expand expand, const char *what, std::size_t begin) {
        // Both the operation and the reading of its terms run inside the try, so a size refusal
        // from either is given a place in the text. Other exceptions pass through unchanged.
        Terms out;
        try {
            out = expand().terms();
        } catch (const ResultTooLarge &e) {
            fail<qkOverflowOrNegativeException>(begin, pos_,
                                                std::string("this ") + what +
                                                    " is too large to expand: " + e.clause());
        } catch (const qkOverflowOrNegativeException &e) {
            fail<qkOverflowOrNegativeException>(begin, pos_,
                                                std::string("this ") + what +
                                                    " is too large to expand (" + e.what() + ")");
        }
        return out;
    }

    // Both factors must be lowest power first with no zero terms. Then the last terms give the
    // degree exactly, their product cannot cancel, and a degree past the limit is refused before
    // any work.
    Terms multiply(const Terms &a, const Terms &b, std::size_t begin) {
        if (a.empty() || b.empty()) return {};
        const long degree = a.back().power + b.back().power;
        if (degree > maxDegree_) degreePast(degree, begin);
        // Few pairs are multiplied directly, so the cost follows the terms written and not the
        // degree: (x^30000 + 1)(x + 1) is 4 pairs, not 30002 coefficients. collect then merges
        // equal powers, as the two x terms of (x + 1)(x - 1), which cancel.
        if (a.size() * b.size() <= tuning::sparseProductPairs) {
            charge(static_cast<double>(a.size() * b.size()) *
                       (largestNumberDigits(a) + largestNumberDigits(b)),
                   begin);
            Terms out;
            out.reserve(a.size() * b.size());
            for (const auto &s : a)
                for (const auto &t : b)
                    out.push_back({s.power + t.power, s.coefficient * t.coefficient});
            return collect(std::move(out), begin, pos_, true);
        }
        // Priced as if every power up to the degree were present, each coefficient with the digits
        // of both factors together.
        charge(static_cast<double>(degree + 1) *
                   (coefficientDigits(a, 1) + coefficientDigits(b, 1)),
               begin, "product");
        return expanded([&] { return BigPoly(a) * BigPoly(b); }, "product", begin);
    }

    Terms groupPower(Terms g, long n, std::size_t begin) {
        // Comes before the test for an empty group, so "(x - x)^0" is 1, as 0^0 is in numberPower.
        if (n == 0) return {{0, mpq_class(1)}};
        if (g.empty() || n == 1) return g;
        // Dividing the limit avoids a product that might overflow. With a limit of 32768 and n = 3
        // the quotient is 10922, so x^10923 is refused: its cube has degree 32769.
        if (g.back().power > maxDegree_ / n) degreePast(g.back().power * n, begin);
        // A single term needs no expansion: (2x^3)^4 is 16x^12, and only the coefficient's digits
        // are charged.
        if (g.size() == 1) return {{g[0].power * n, numberPower(g[0].coefficient, n, begin)}};
        charge(static_cast<double>(g.back().power * n + 1) * coefficientDigits(g, n), begin,
               "power");
        return expanded([&] { return BigPoly(g) ^ n; }, "power", begin);
    }

    // The terms added up power by power, lowest power first, none zero; a degree past
    // the limit is a fault of the text from begin to end.
    // Summed in place, and swapped rather than moved: moving a coefficient allocates.
    Terms collect(Terms terms, std::size_t begin, std::size_t end, bool pointed) const {
        const auto lower = [](const PolyTerm &a, const PolyTerm &b) { return a.power < b.power; };
        const auto higher = [](const PolyTerm &a, const PolyTerm &b) { return a.power > b.power; };
        // Written highest power first, as people write, they are only turned round.
        if (std::is_sorted(terms.begin(), terms.end(), higher)) {
            for (std::size_t i = 0, j = terms.size(); i + 1 < j--; ++i)
                swapTerms(terms[i], terms[j]);
        } else if (!std::is_sorted(terms.begin(), terms.end(), lower)) {
            std::stable_sort(terms.begin(), terms.end(), lower);
        }
        std::size_t sums = 0; // terms[0, sums): one a power, none zero
        // Equal powers are now neighbours. "x - x + 2", turned round, is 2, -x, x: the 2 is kept,
        // -x is kept, then x is added to it, the sum is zero and its slot is given up for the next
        // power.
        for (std::size_t i = 0; i < terms.size(); ++i) {
            if (sums == 0 || terms[sums - 1].power != terms[i].power)
                swapTerms(terms[sums++], terms[i]);
            else
                terms[sums - 1].coefficient += terms[i].coefficient;
            // Also drops terms written with a zero coefficient, such as 0x^5, so they do not count
            // towards the degree tested below.
            if (terms[sums - 1].coefficient == 0) --sums;
        }
        terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(sums), terms.end());
        const long degree = terms.empty() ? 0 : terms.back().power;
        if (degree > maxDegree_) throwDegreePast(degree, begin, end, pointed);
        return terms;
    }

    // a and b may be the same term, as in collect until the first merge; both swaps then change
    // nothing.
    static void swapTerms(PolyTerm &a, PolyTerm &b) {
        std::swap(a.power, b.power);
        mpq_swap(a.coefficient.get_mpq_t(), b.coefficient.get_mpq_t());
    }

    std::string_view s_;
    // A byte offset into s_, not a count of characters; fault ranges use the same unit.
    std::size_t pos_ = 0;
    long maxDegree_;
    bool allowX_;
    // Parentheses now open; 0 also tells sum that it is reading the outermost sum.
    long depth_ = 0;
    bool timesSeen_ = false; // the last factor was joined by an operator, not side by side
    // Digits still to be spent, and the whole allowance. They are doubles because estimates can
    // exceed any integer type.
    double budget_, maxDigits_;
};

} // namespace

std::vector<PolyTerm> readNotation(std::string_view text, long maxDegree, bool allowX,
                                   double maxDigits) {
    // A new Reader for each call, so each text has its full budget. Faults leave here as
    // exceptions, with no partial result.
    return Reader(text, maxDegree, allowX, maxDigits).readAll();
}
