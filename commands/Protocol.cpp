#include "commands/Protocol.h"
#include "commands/Messages.h"
#include "commands/Reasons.h"
#include "engine/Primality.h"
#include <limits>

std::string inMod(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

namespace {

// Reads the register with read(joined text), a misreading placed in the box.
// Reads the register with read(text): its text through inMod, or as sent when not
// `joined`; a misreading is placed in the box.
template <class Read> auto readIn(const Boxes &b, char box, Read read, bool joined = true) {
    const std::string &sent = boxText(b, box);
    try {
        return read(joined ? inMod(sent) : sent);
    } catch (const qkFailure &e) {
        if (const auto *fault = dynamic_cast<const NotationFault *>(&e))
            throw misreadIn(box, sent, *fault, e.what(), joined);
        throw;
    }
}

// "the coefficient of x^2", "the constant term"
std::string termName(long power) {
    if (power == 0) return "the constant term";
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside std::string
    // for "^" + std::string (GCC bug 105329).
    std::string name = "the coefficient of x";
    if (power != 1) {
        name += '^';
        name += std::to_string(power);
    }
    return name;
}

// The highest term whose coefficient is not a whole number, if any.
template <class Terms> std::optional<PolyTerm> fractionalTerm(const Terms &terms) {
    for (auto t = terms.rbegin(); t != terms.rend(); ++t)
        if (t->coefficient.get_den() != 1) return *t;
    return std::nullopt;
}

std::string fractionClause(const PolyTerm &t) {
    return termName(t.power) + " is " + writeNumber(t.coefficient) + ", not a whole number";
}

template <class Terms>
std::optional<Outcome> integerTestOf(const Boxes &b, char box, const Terms &terms, std::int64_t p) {
    const auto t = fractionalTerm(terms);
    if (!t) return std::nullopt;
    return Outcome::fail(std::string(1, box) + " is not an integer polynomial",
                         reasonIn(box, fractionClause(*t) + "; working modulo " +
                                           std::to_string(p) + " takes whole numbers"),
                         wholeBox(box, boxText(b, box)));
}

// The smallest prime factor of n if it is below a bound a person would find useful.
std::optional<std::int64_t> smallFactor(std::int64_t n) {
    for (std::int64_t d = 2; d <= 100000 && d * d <= n; ++d)
        if (n % d == 0) return d;
    return std::nullopt;
}

} // namespace

BigPoly readRegister(const Boxes &b, char box, long maxDegree) {
    return readIn(b, box, [&](const std::string &text) { return BigPoly(text, maxDegree); });
}

std::vector<PolyTerm> readRegisterTerms(const Boxes &b, char box) {
    return readIn(b, box, [](const std::string &text) { return readTerms(text); });
}

BigFraction readValue(const Boxes &b, char box) {
    return readIn(
        b, box, [](const std::string &text) { return BigFraction(text); }, false);
}

bool isModular(std::int64_t p) {
    return p > 1;
}

bool isPrime(std::int64_t p) {
    return qkIsItPrime(BigInteger(p), primeTrials);
}

std::optional<Outcome> integerTest(const Boxes &b, char box, const BigPoly &v, std::int64_t p) {
    return integerTestOf(b, box, v.terms(), p);
}

std::optional<Outcome> integerTest(const Boxes &b, char box, const std::vector<PolyTerm> &v,
                                   std::int64_t p) {
    return integerTestOf(b, box, v, p);
}

std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v,
                                 const std::string &message) {
    if (v.isPolyIntMonic()) return std::nullopt;
    std::string clause;
    if (v.isZero()) {
        clause = "the polynomial is 0, and a monic polynomial's leading coefficient is 1";
    } else if (const auto t = fractionalTerm(v.terms())) {
        clause = fractionClause(*t);
    } else {
        clause = "the leading term is " + writeTerms({{v.Deg(), v.coefficients().back()}}) +
                 ", and a monic polynomial's leading coefficient is 1";
    }
    return Outcome::fail(message, reasonIn(box, clause), wholeBox(box, boxText(b, box)));
}

std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v) {
    return monicTest(b, box, v, std::string(1, box) + " is not an integer monic polynomial");
}

std::optional<Outcome> primeTest(const Boxes &b, std::int64_t p, const char *message) {
    if (isPrime(p)) return std::nullopt;
    std::string clause;
    if (b.p.find_first_not_of(" \t\r\n") == std::string::npos)
        clause = "the box is empty, and this command needs a prime p";
    else if (p == std::numeric_limits<std::int64_t>::min())
        clause = "the number is outside the 64-bit range; the largest modulus is " +
                 std::to_string(std::numeric_limits<std::int64_t>::max());
    else if (p < 2)
        clause = "p is " + std::to_string(p) + ", and a prime is 2 or more";
    else if (const auto d = smallFactor(p))
        clause = std::to_string(p) + " is not prime: it is " + std::to_string(*d) + " × " +
                 std::to_string(p / *d);
    else
        clause = std::to_string(p) + " is not prime";
    return Outcome::fail(message, reasonIn('p', clause), wholeBox('p', b.p));
}

std::optional<Outcome> divisionChecks(const Boxes &b, std::int64_t p, const BigPoly &x,
                                      const BigPoly &y) {
    if (auto m = primeTest(b, p, messages::pNotPrime)) return m;
    if (auto m = monicTest(b, 'x', x)) return m;
    return monicTest(b, 'y', y);
}

std::optional<Outcome> zeroDivisorTest(const Boxes &b, const BigPoly &y) {
    if (!y.isZero()) return std::nullopt;
    return Outcome::fail(messages::yZero,
                         reasonIn('y', "y is the zero polynomial, and no polynomial "
                                       "can be divided by 0"),
                         wholeBox('y', b.y));
}
