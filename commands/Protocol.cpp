/*
 * Turns box texts into polynomials and fractions and checks them before a command computes. The
 * readers go through readIn, which throws a fault placed in the box when the text cannot be read.
 * The tests run on values already read and return an optional Outcome: nullopt means passed,
 * anything else is the finished failure for the command to return. They take the boxes as well as
 * the value so that the failure can point at the text it came from.
 */
#include "commands/Protocol.h"
#include "commands/BoxNumber.h"
#include "commands/Messages.h"
#include "commands/Reasons.h"
#include "engine/Primality.h"

// Joins a text broken over lines without putting a blank in the gap: "12", a line break and "34"
// read as 1234. Other blanks stay.
std::string inMod(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

namespace {

// Reads the register with read(text): its text through inMod, or as sent when not
// `joined`; a misreading is placed in the box, a degree past the limit named as `owner`'s.
template <class Read>
auto readIn(const Boxes &b, char box, Read read, bool joined = true, const char *owner = nullptr) {
    // The text as sent is kept beside the one that is read, because a fault is placed in what the
    // user sent; misreadIn gets `joined` to know whether the two may differ.
    const std::string &sent = boxText(b, box);
    try {
        return read(joined ? inMod(sent) : sent);
    } catch (const qkFailure &e) {
        const auto *fault = dynamic_cast<const NotationFault *>(&e);
        // Failures that are not about notation pass through with their own type.
        if (!fault) throw;
        if (!owner || !fault->degreePast) throw misreadIn(box, sent, *fault, e.what(), joined);
        // The caught fault is const, so a copy takes the clause that names the owner of the degree
        // limit. Place and message stay those of the original.
        NotationFault owned = *fault;
        owned.clause = fault->degreePast->clause(owner);
        throw misreadIn(box, sent, owned, e.what(), joined);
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
    // Walks from the back, so the terms must be in ascending order of power for the highest to be
    // found first: x^2/2 + x/3 reports the coefficient of x^2.
    for (auto t = terms.rbegin(); t != terms.rend(); ++t)
        if (t->coefficient.get_den() != 1) return *t;
    return std::nullopt;
}

std::string fractionClause(const PolyTerm &t) {
    return termName(t.power) + " is " + numberText(t.coefficient) + ", not a whole number";
}

// One body for both integerTest overloads, whose terms come from a BigPoly or straight from a
// vector.
template <class Terms>
std::optional<Outcome> integerTestOf(const Boxes &b, char box, const Terms &terms,
                                     const BigInteger &p) {
    const auto t = fractionalTerm(terms);
    if (!t) return std::nullopt;
    return Outcome::fail(std::string(1, box) + " is not an integer polynomial",
                         reasonIn(box, fractionClause(*t) + "; working modulo " + numberText(p) +
                                           " takes whole numbers"),
                         wholeBox(box, boxText(b, box)));
}

} // namespace

BigPoly readRegister(const Boxes &b, char box, long maxDegree, const char *owner) {
    return readIn(
        b, box, [&](const std::string &text) { return BigPoly(text, maxDegree); }, true, owner);
}

std::vector<PolyTerm> readRegisterTerms(const Boxes &b, char box) {
    return readIn(b, box, [](const std::string &text) { return readTerms(text); });
}

// Unlike the polynomial readers, this one passes the text on with its line breaks, so a number
// split over two lines is not joined.
BigFraction readValue(const Boxes &b, char box) {
    return readIn(
        b, box, [](const std::string &text) { return BigFraction(text); }, false);
}

// Any p of 1 or less, 0 and negatives included, means the command does not work modulo p.
bool isModular(const BigInteger &p) {
    return p > 1;
}

std::optional<Outcome> integerTest(const Boxes &b, char box, const BigPoly &v,
                                   const BigInteger &p) {
    return integerTestOf(b, box, v.terms(), p);
}

std::optional<Outcome> integerTest(const Boxes &b, char box, const std::vector<PolyTerm> &v,
                                   const BigInteger &p) {
    return integerTestOf(b, box, v, p);
}

std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v,
                                 const std::string &message) {
    if (v.isPolyIntMonic()) return std::nullopt;
    std::string clause;
    // Zero is settled first, since the later branches look at the last coefficient. A fraction in
    // any term then goes before the leading coefficient: 3x^2 + 1/2 is reported for its constant
    // term, 3x^2 + 1 for its leading 3.
    if (v.isZero()) {
        clause = "the polynomial is 0, and a monic polynomial's leading coefficient is 1";
    } else if (const auto t = fractionalTerm(v.terms())) {
        // The leading term is written out only when its coefficient is quotable; otherwise
        // numberText puts the number into the clause.
        clause = fractionClause(*t);
    } else if (!quotable(v.coefficients().back())) {
        clause = "the leading coefficient, " + numberText(v.coefficients().back()) + ", is not 1";
    } else {
        clause = "the leading term is " + writeTerms({{v.Deg(), v.coefficients().back()}}) +
                 ", and a monic polynomial's leading coefficient is 1";
    }
    return Outcome::fail(message, reasonIn(box, clause), wholeBox(box, boxText(b, box)));
}

std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v) {
    return monicTest(b, box, v, std::string(1, box) + " is not an integer monic polynomial");
}

// The branches run from cheap to costly, and the one that returns nullopt is the pass; each of the
// others only sets the clause for the failure at the end. b.p serves to detect an empty box and to
// place the fault, while the number tested is p.
std::optional<Outcome> primeTest(const Boxes &b, const BigInteger &p, const char *message) {
    std::string clause;
    if (b.p.find_first_not_of(" \t\r\n") == std::string::npos) {
        clause = "the box is empty, and this command needs a prime p";
    } else if (p < 2) {
        // Keeps 0, 1 and negatives away from the size and prime tests below.
        clause = "p is " + numberText(p) + ", and a prime is 2 or more";
    } else if (mpz_sizeinbase(p.value().get_mpz_t(), 2) > limits::maxPrimeTestBits) {
        clause = "p is " + numberText(p) + ", past the " +
                 std::to_string(limits::maxPrimeTestBits) + " bits a prime test here takes on";
    } else if (qkIsItPrime(p, primeTrials)) {
        // A factor is sought only once p has failed the test, to give a reason that can be checked
        // by hand: for 91 a found 7 gives 7 × 13. Without one, the clause names the failed test
        // instead.
        return std::nullopt;
    } else if (const auto d = qkCheapFactor(p)) {
        clause = numberText(p) + " is not prime: it is " + numberText(*d) + " × " +
                 numberText(BigInteger(mpz_class(p.value() / d->value())));
    } else {
        clause = numberText(p) + " is not prime: it fails a strong probable-prime test";
    }
    return Outcome::fail(message, reasonIn('p', clause), wholeBox('p', b.p));
}

// Reports one failure at a time, p before x before y. A zero y is caught by monicTest, which has a
// clause for it.
std::optional<Outcome> divisionChecks(const Boxes &b, const BigInteger &p, const BigPoly &x,
                                      const BigPoly &y) {
    if (auto m = primeTest(b, p, messages::pNotPrime)) return m;
    if (auto m = monicTest(b, 'x', x)) return m;
    return monicTest(b, 'y', y);
}

// For commands where y need not be monic, only nonzero; the caller chooses the message, the reason
// is fixed.
std::optional<Outcome> zeroDivisorTest(const Boxes &b, const BigPoly &y, const char *message) {
    if (!y.isZero()) return std::nullopt;
    return Outcome::fail(message,
                         reasonIn('y', "y is the zero polynomial, and no polynomial "
                                       "can be divided by 0"),
                         wholeBox('y', b.y));
}
