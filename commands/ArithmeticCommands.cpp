/*
 * Each command reads the box texts into a modulus and polynomials, checks them, and returns the
 * engine's answer as text in an Outcome. isModular(p) chooses the path: the checks for a modulus
 * and arithmetic mod p, or else arithmetic over Q. A check gives back an Outcome only when it
 * refuses, and the command returns that at once, so the order of reads and checks decides which
 * fault is reported when several are present. All commands but evalCommand() run their body as a
 * lambda inside guarded().
 */
#include "commands/ArithmeticCommands.h"
#include "commands/BoxNumber.h"
#include "commands/Guarded.h"
#include "commands/Protocol.h"
#include "commands/Reasons.h"
#include "engine/PolyOps.h"

namespace {

enum class RingOp { Add, Sub, Mul };

// The operation is done on the polynomials as read, and its result is reduced once at the end:
// with p = 5, 3x + 4x is first 7x, then 2x.
Outcome ringCommand(const Boxes &b, RingOp op) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        const BigPoly x = readRegister(b, 'x');
        const BigPoly y = readRegister(b, 'y');
        if (isModular(p)) {
            if (auto m = integerTest(b, 'x', x, p)) return *m;
            if (auto m = integerTest(b, 'y', y, p)) return *m;
        }
        const BigPoly z = op == RingOp::Add ? x + y : op == RingOp::Sub ? x - y : x * y;
        return Outcome::result((isModular(p) ? z.Mod(p) : z).Str());
    });
}

// Reads x and y for Div. Over Q, y comes first: a dividend whose quotient by it
// could not fit the result cap is refused before it is built.
std::pair<BigPoly, BigPoly> readDivision(const Boxes &b, const BigInteger &p) {
    // A braced list is evaluated left to right, so x is read before y here and a fault in x is the
    // one reported.
    if (isModular(p)) return {readRegister(b, 'x'), readRegister(b, 'y')};
    BigPoly y = readRegister(b, 'y');
    // The braces also make this order sound: y gives its degree limit for reading x before it is
    // moved into the pair.
    return {readRegister(b, 'x', qkLargestDividendDegree(y), "Div"), std::move(y)};
}

} // namespace

Outcome addCommand(const Boxes &b) {
    return ringCommand(b, RingOp::Add);
}
Outcome subCommand(const Boxes &b) {
    return ringCommand(b, RingOp::Sub);
}
Outcome mulCommand(const Boxes &b) {
    return ringCommand(b, RingOp::Mul);
}

Outcome divCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        const auto [x, y] = readDivision(b, p);
        BigPoly r;
        BigPoly q;
        if (isModular(p)) {
            // The checks must come before the engine call, which gives back the quotient and fills
            // r with the remainder.
            if (auto m = divisionChecks(b, p, x, y)) return *m;
            q = qkDivEuclidp(r, x, y, p);
        } else {
            // Over Q a zero y is the only divisor refused here, as every nonzero coefficient has
            // an inverse.
            if (auto m = zeroDivisorTest(b, y, messages::yZero)) return *m;
            q = qkDivEuclid(r, x, y);
        }
        return Outcome::result(q.Str(), r.Str());
    });
}

Outcome xModYCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        if (!isModular(p)) { // x by its terms: a sparse x of huge degree is never built
            const std::vector<PolyTerm> x = readRegisterTerms(b, 'x');
            const BigPoly y = readRegister(b, 'y');
            // The same test as in divCommand(), but a zero y is reported under the badEntry
            // message here, not under yZero.
            if (auto m = zeroDivisorTest(b, y, messages::badEntry)) return *m;
            return Outcome::result(qkPolyModPoly(x, y).Str());
        }
        const BigPoly x = readRegister(b, 'x'), y = readRegister(b, 'y');
        if (auto m = divisionChecks(b, p, x, y)) return *m;
        return Outcome::result(qkPolyModPolyModp(x, y, p).Str());
    });
}

// The exponent comes from the y box as a plain number, while x stays a list of terms until it is
// known whether a full polynomial has to be built.
Outcome powerCommand(const Boxes &b) {
    return guarded(
        b,
        [&] {
            const BigInteger p = readBoxNumber(b.p, "p");
            std::vector<PolyTerm> terms = readRegisterTerms(b, 'x');
            // the raw text of y, not through inMod
            const std::int64_t n = readBoxWord(b.y, "y", "the exponent");
            if (n < 0)
                return Outcome::fail(messages::badEntry,
                                     reasonIn('y', "the exponent " + std::to_string(n) +
                                                       " is negative; x^yInt takes a whole "
                                                       "number 0 or more"),
                                     wholeBox('y', b.y));
            // With n = 4, the single term 2x^3 gives 16x^12. Any other number of terms, none
            // included, goes on to the full polynomial below.
            if (terms.size() == 1) { // a monomial's power is a monomial, whatever its degree
                if (isModular(p))
                    if (auto m = integerTest(b, 'x', terms, p)) return *m;
                return Outcome::result(writeTerms({qkMonomialPow(terms[0], n, p)}));
            }
            // The terms are moved out here, so nothing after this line may use them.
            const BigPoly x(std::move(terms));
            // For a BigPoly, ^ is raising to a power, not exclusive or.
            if (!isModular(p)) return Outcome::result((x ^ n).Str());
            if (auto m = integerTest(b, 'x', x, p)) return *m;
            return Outcome::result(qkPolyPowp(x, n, p).Str());
        },
        messages::badEntry, 'y'); // past the checks, a refusal is of the exponent's size
}

Outcome gcdCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        const BigPoly x = readRegister(b, 'x');
        const BigPoly y = readRegister(b, 'y');
        if (!isModular(p)) return Outcome::result(qkGCD(x, y).Str());
        // No prime test up front: a composite p reaches the engine, and where the engine
        // fails on it, the fault is p's.
        if (auto m = monicTest(b, 'x', x)) return *m;
        if (auto m = monicTest(b, 'y', y)) return *m;
        try {
            return Outcome::result(qkGCDp(x, y, p).Str());
        } catch (const qkFailure &) {
            // Reached only after the engine has failed: a p that does not pass is named as the
            // cause, otherwise the original failure is thrown again for guarded() to handle.
            if (auto m = primeTest(b, p, messages::badEntry)) return *m;
            throw;
        }
    });
}

Outcome xModPCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        // This also refuses an empty p box, which reads as 0. It comes before x is read, so a bad
        // p is reported even when x is bad too.
        if (p < 2)
            return Outcome::fail(
                messages::pTooSmall,
                reasonIn('p', "p is " + numberText(p) + ", and x Mod p needs 2 or more"),
                wholeBox('p', b.p));
        const BigPoly x = readRegister(b, 'x');
        if (auto m = integerTest(b, 'x', x, p)) return *m;
        return Outcome::result(x.Mod(p).Str());
    });
}

Outcome evalCommand(const Boxes &b) {
    const BigInteger p = readBoxNumber(b.p, "p");
    // The terms are enough for evaluation, so no full polynomial is built from x on either path.
    const std::vector<PolyTerm> x = readRegisterTerms(b, 'x');
    const BigFraction y = readValue(b, 'y'); // the raw text of y, read as a number
    if (isModular(p)) {
        if (auto m = integerTest(b, 'x', x, p)) return *m;
        // Modulo p, a y such as 1/2 is refused rather than turned into an inverse; over Q it is
        // taken as it is.
        if (!(y.Den() == 1))
            return Outcome::fail(messages::yNotInteger,
                                 reasonIn('y', y.Str() +
                                                   " is not a whole number; evaluating "
                                                   "modulo " +
                                                   numberText(p) + " takes one"),
                                 wholeBox('y', b.y));
    }
    // The denominator was found to be 1 above, so the numerator alone is the whole of y.
    if (isModular(p)) return Outcome::result(qkEvalModp(x, y.Num(), p).Str());
    return Outcome::result(qkEval(x, y).Str());
}
