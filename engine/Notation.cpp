#include "engine/Notation.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/TermWriter.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class Reader {
  public:
    explicit Reader(std::string_view text) : s_(text) {}

    void skipBlanks() {
        while (pos_ < s_.size() && isBlank(s_[pos_]))
            ++pos_;
    }
    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }
    bool accept(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    [[noreturn]] void fail(const char *what) const {
        throw qkBadInputException(std::string(what) + " at position " + std::to_string(pos_ + 1));
    }

    mpz_class unsignedInteger() {
        const size_t start = pos_;
        while (pos_ < s_.size() && isDigit(s_[pos_]))
            ++pos_;
        if (pos_ == start) fail("number expected");
        return mpz_class(std::string(s_.substr(start, pos_ - start)), 10);
    }

    // An integer or a/b with no sign; blanks allowed around the slash.
    mpq_class unsignedNumber() {
        mpq_class value(unsignedInteger());
        const size_t save = pos_;
        skipBlanks();
        if (accept('/')) {
            skipBlanks();
            mpz_class den = unsignedInteger();
            if (den == 0) throw qkDivideByZeroException("zero denominator");
            value = mpq_class(value.get_num(), den);
            value.canonicalize();
        } else {
            pos_ = save;
        }
        return value;
    }

    long exponent() {
        const size_t start = pos_;
        long value = 0;
        while (pos_ < s_.size() && isDigit(s_[pos_])) {
            value = value * 10 + (s_[pos_] - '0');
            if (value > limits::maxReadExponent) fail("exponent too large");
            ++pos_;
        }
        if (pos_ == start) fail("exponent expected");
        return value;
    }

  private:
    std::string_view s_;
    size_t pos_ = 0;
};

// The terms as written, added up power by power, lowest power first.
std::vector<PolyTerm> collect(std::vector<PolyTerm> terms, long maxDegree) {
    std::stable_sort(terms.begin(), terms.end(),
                     [](const PolyTerm &a, const PolyTerm &b) { return a.power < b.power; });
    std::vector<PolyTerm> sums; // one a power, none zero
    for (PolyTerm &t : terms) {
        if (sums.empty() || sums.back().power != t.power)
            sums.push_back(std::move(t));
        else
            sums.back().coefficient += t.coefficient;
        if (sums.back().coefficient == 0) sums.pop_back();
    }
    const long degree = sums.empty() ? 0 : sums.back().power;
    if (degree > maxDegree)
        throw qkOverflowOrNegativeException("degree " + std::to_string(degree) +
                                            " is past this command's limit of " +
                                            std::to_string(maxDegree));
    return sums;
}

// Appends |v| in decimal, written straight into the string.
void appendAbsolute(std::string &out, mpz_srcptr v) {
    if (mpz_size(v) <= 1) { // one word: the common case, far cheaper than mpz_get_str
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, mpz_getlimbn(v, 0)).ptr);
        return;
    }
    const size_t start = out.size();
    out.resize(start + mpz_sizeinbase(v, 10) + 2);
    mpz_get_str(out.data() + start, 10, v);
    size_t end = out.find('\0', start);
    if (out[start] == '-') {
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

// A polynomial's text, its terms given highest power first.
class TermWriting {
  public:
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
    std::string text() { return first_ ? "0" : std::move(out_); }

  private:
    std::string out_, magnitude_;
    StringSink sink_{out_};
    bool first_ = true;
};

} // namespace

std::vector<PolyTerm> readTerms(std::string_view text, long maxDegree) {
    Reader in(text);
    std::vector<PolyTerm> terms;
    in.skipBlanks();
    bool first = true;
    while (!in.atEnd()) {
        bool negative = false;
        if (in.accept('-'))
            negative = true;
        else if (!in.accept('+') && !first)
            in.fail("'+' or '-' expected");
        first = false;
        in.skipBlanks();

        mpq_class coefficient = 1;
        const bool hasCoefficient = isDigit(in.peek());
        if (hasCoefficient) {
            coefficient = in.unsignedNumber();
            in.skipBlanks();
            if (in.accept('*')) {
                in.skipBlanks();
                if (in.peek() != 'x') in.fail("'x' expected");
            }
        }
        long power = 0;
        if (in.accept('x')) {
            power = 1;
            in.skipBlanks();
            if (in.accept('^')) {
                in.skipBlanks();
                power = in.exponent();
            }
        } else if (!hasCoefficient) {
            in.fail("term expected");
        }
        terms.push_back({power, negative ? mpq_class(-coefficient) : coefficient});
        in.skipBlanks();
    }
    return collect(std::move(terms), maxDegree);
}

mpq_class readNumber(std::string_view text) {
    Reader in(text);
    in.skipBlanks();
    const bool negative = in.accept('-');
    if (!negative) in.accept('+');
    in.skipBlanks();
    mpq_class value = in.unsignedNumber();
    in.skipBlanks();
    if (!in.atEnd()) in.fail("end of number expected");
    return negative ? mpq_class(-value) : value;
}

mpz_class readInteger(std::string_view text) {
    mpq_class value = readNumber(text);
    if (value.get_den() != 1) throw qkBadInputException("integer expected");
    return value.get_num();
}

std::string writePoly(const std::vector<mpq_class> &coefficients) {
    TermWriting writing;
    for (long power = static_cast<long>(coefficients.size()) - 1; power >= 0; --power)
        writing.add(power, coefficients[static_cast<std::size_t>(power)]);
    return writing.text();
}

std::string writeTerms(const std::vector<PolyTerm> &terms) {
    TermWriting writing;
    for (auto t = terms.rbegin(); t != terms.rend(); ++t)
        writing.add(t->power, t->coefficient);
    return writing.text();
}

std::string writeNumber(const mpq_class &value) {
    std::string out;
    if (sgn(value) < 0) out += '-';
    appendMagnitude(out, value);
    return out;
}
