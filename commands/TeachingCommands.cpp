/*
 * Runs the commands that show working, compute an extended GCD or factor over Q. Each reads p,
 * then its registers, then makes its checks, and only then calls the engine, all inside guarded.
 * The first failed check is returned as the outcome, so the order of the checks decides which
 * message the user sees.
 */
#include "commands/TeachingCommands.h"
#include "commands/BoxNumber.h"
#include "commands/Guarded.h"
#include "commands/Protocol.h"
#include "commands/Working.h"
#include "engine/Factor.h"

namespace {

Outcome recordOf(const Working &w) {
    return Outcome::record(w.text, w.latex);
}

// Extended GCD's checks: modulo p, p prime (every remainder's leading coefficient is
// inverted), then x and y integer polynomials.
std::optional<Outcome> extendedChecks(const Boxes &b, const BigInteger &p, const BigPoly &x,
                                      const BigPoly &y) {
    // Over Q every nonzero leading coefficient has an inverse and fractions are allowed, so
    // nothing is checked.
    if (!isModular(p)) return std::nullopt;
    if (auto m = primeTest(b, p, messages::pNotPrime)) return m;
    if (auto m = integerTest(b, 'x', x, p)) return m;
    return integerTest(b, 'y', y, p);
}

} // namespace

Outcome divWorkingCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        // Working has its own degree limit, given to readRegister so that a polynomial past it is
        // refused before it is built.
        const BigPoly x = readRegister(b, 'x', limits::maxWorkingDegree);
        const BigPoly y = readRegister(b, 'y', limits::maxWorkingDegree);
        // divisionChecks runs only modulo p, where it asks for monic x and y. Over Q any divisor
        // but 0 will do.
        if (auto m =
                isModular(p) ? divisionChecks(b, p, x, y) : zeroDivisorTest(b, y, messages::yZero))
            return *m;
        return recordOf(divisionWorking(x, y, p));
    });
}

Outcome gcdWorkingCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        const BigPoly x = readRegister(b, 'x', limits::maxWorkingDegree);
        const BigPoly y = readRegister(b, 'y', limits::maxWorkingDegree);
        if (isModular(p)) { // GCD's own checks
            if (auto m = monicTest(b, 'x', x)) return *m;
            if (auto m = monicTest(b, 'y', y)) return *m;
        }
        // The last argument leaves out the back-substitution, which egcdWorkingCommand asks for
        // with true.
        return recordOf(euclidWorking(x, y, p, false));
    });
}

Outcome egcdWorkingCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        const BigPoly x = readRegister(b, 'x', limits::maxWorkingDegree);
        const BigPoly y = readRegister(b, 'y', limits::maxWorkingDegree);
        if (auto m = extendedChecks(b, p, x, y)) return *m;
        return recordOf(euclidWorking(x, y, p, true));
    });
}

Outcome egcdCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        // No working is written here, so the registers are read with readRegister's default limit
        // instead of maxWorkingDegree.
        const BigPoly x = readRegister(b, 'x');
        const BigPoly y = readRegister(b, 'y');
        if (auto m = extendedChecks(b, p, x, y)) return *m;
        // A p that is not modular goes on as 0, both here and to extendedGcdText, so the
        // computation and its text agree on the mode.
        const ExtendedGcd e = qkExtendedGCD(x, y, isModular(p) ? p : 0);
        const Working w = extendedGcdText(e, isModular(p) ? p : 0);
        // The third argument is g alone, the part that goes into z; the record holds g, s and t.
        return Outcome::record(w.text, w.latex, e.g.Str());
    });
}

Outcome factorOverQCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        const BigPoly x = readRegister(b, 'x', limits::maxFactorDegree);
        if (isModular(p)) {
            if (auto m = primeTest(b, p, messages::pNotPrimeFactor)) return *m;
            // The integer test applies only modulo p; over Q, x may have fractions, as in 1/2 x^2
            // - 1/2.
            if (auto m = integerTest(b, 'x', x, p)) return *m;
        }
        return Outcome::result(qkPolyFactorAny(x, isModular(p) ? p : 0));
    });
}
