/*
 * Runs factoring, root finding and the finite-field commands: each reads its boxes, tests what it
 * needs to, and hands the values to the engine, whose answer becomes an Outcome. A failed test
 * returns its own Outcome at once, so the order of reads and tests decides which complaint the
 * user sees first. Apart from PrimPolys, the commands do their work inside guarded.
 */
#include "commands/FieldCommands.h"
#include "commands/BoxNumber.h"
#include "commands/Guarded.h"
#include "commands/Protocol.h"
#include "commands/Reasons.h"
#include "engine/Factor.h"
#include "engine/FiniteField.h"
#include "engine/PrimitivePolys.h"
#include "engine/Roots.h"

Outcome factorCommand(const Boxes &b) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        const BigPoly x = readRegister(b, 'x', limits::maxFactorDegree, "Factor");
        if (auto m = monicTest(b, 'x', x, messages::xNotMonicPoly)) return *m;
        // An empty p box reads as 0, so leaving it blank selects factoring over the integers; 1
        // and negative values do too, and never reach the prime test.
        if (p < 2) return Outcome::result(qkPolyFactorOverIntegers(x));
        if (auto m = primeTest(b, p, messages::pNotPrimeFactor)) return *m;
        return Outcome::result(qkPolyFactor(x, p));
    });
}

Outcome findRootsCommand(const Boxes &b) {
    return guarded(
        b,
        [&] {
            std::vector<FoundRoot> roots = qkFindRoots(readRegister(b, 'x'), true);
            // The text must be made before the return statement moves the roots out of the vector.
            std::string z = rootsText(roots);
            return Outcome::result(std::move(z), std::move(roots));
        },
        messages::badRootsEntry);
}

Outcome primPolysCommand(const Boxes &b) {
    const BigInteger p = readBoxNumber(b.p, "p");
    if (auto no = primeTest(b, p, messages::pNotPrime)) return *no;
    const std::int64_t m = readBoxWord(b.m, "m", "m");
    // A blank box also reads as 0, so the reason looks at the text itself to tell an empty box
    // from a typed 0.
    if (m < 1)
        return Outcome::fail(messages::mTooSmall,
                             reasonIn('m', b.m.find_first_not_of(" \t\r\n") == std::string::npos
                                               ? "the box is empty, and the degree m must be 1 "
                                                 "or more"
                                               : "m is " + std::to_string(m) +
                                                     ", and the degree m must be 1 or more"),
                             wholeBox('m', b.m));
    try {
        return Outcome::result(qkFindPrimitivePolys(m, p));
    } catch (const qkFailure &e) { // still no handler: the failure goes on, with its reason
        // By here p has passed its test, so an engine failure is laid on the whole m box. Faults
        // from reading the boxes arise before the try and keep their own place.
        throw BoxFault(e.what(), reasonIn('m', e.what()), wholeBox('m', b.m));
    }
}

namespace {

// The checks genGroup and Zech Logs share: p prime (before x is read), then x monic.
Outcome withPrimitivePoly(const Boxes &b, Outcome (*compute)(const BigPoly &, const BigInteger &)) {
    return guarded(b, [&] {
        const BigInteger p = readBoxNumber(b.p, "p");
        if (auto m = primeTest(b, p, messages::pNotPrime)) return *m;
        const BigPoly f = readRegister(b, 'x');
        if (auto m = monicTest(b, 'x', f, messages::xNotMonicPoly)) return *m;
        // compute may rely on a p that passed the prime test and a monic f; whether f is primitive
        // is not tested here.
        return compute(f, p);
    });
}

Outcome groupText(const BigPoly &f, const BigInteger &p) {
    return Outcome::result(qkgenPolyCyclicGroup(f, p));
}

Outcome zechText(const BigPoly &f, const BigInteger &p) {
    return Outcome::result(qkZechLogsText(f, p));
}

} // namespace

Outcome genGroupCommand(const Boxes &b) {
    return withPrimitivePoly(b, groupText);
}
Outcome zechLogsCommand(const Boxes &b) {
    return withPrimitivePoly(b, zechText);
}
