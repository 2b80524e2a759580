#include "commands/FieldCommands.h"
#include "commands/BoxNumber.h"
#include "commands/Guarded.h"
#include "commands/Protocol.h"
#include "engine/Factor.h"
#include "engine/FiniteField.h"
#include "engine/PrimitivePolys.h"
#include "engine/Roots.h"

Outcome factorCommand(const Boxes &b) {
    return guarded([&] {
        const std::int64_t p = readBoxNumber(b.p, "p");
        const BigPoly x = readRegister(b.x, limits::maxFactorDegree);
        if (!x.isPolyIntMonic()) return Outcome::say(messages::xNotMonicPoly);
        if (p < 2) return Outcome::result(qkPolyFactorOverIntegers(x));
        if (!isPrime(p)) return Outcome::say(messages::pNotPrimeFactor);
        return Outcome::result(qkPolyFactor(x, p));
    });
}

Outcome findRootsCommand(const Boxes &b) {
    return guarded(
        [&] {
            std::vector<FoundRoot> roots = qkFindRoots(readRegister(b.x), true);
            std::string z = rootsText(roots);
            return Outcome::result(std::move(z), std::move(roots));
        },
        messages::badRootsEntry);
}

Outcome primPolysCommand(const Boxes &b) {
    const std::int64_t p = readBoxNumber(b.p, "p");
    if (!isPrime(p)) return Outcome::say(messages::pNotPrime);
    const std::int64_t m = readBoxNumber(b.m, "m");
    if (m < 1) return Outcome::say(messages::mTooSmall);
    return Outcome::result(qkFindPrimitivePolys(m, p));
}

namespace {

// The checks genGroup and Zech Logs share: p prime (before x is read), then x monic.
Outcome withPrimitivePoly(const Boxes &b, Outcome (*compute)(const BigPoly &, std::int64_t)) {
    return guarded([&] {
        const std::int64_t p = readBoxNumber(b.p, "p");
        if (!isPrime(p)) return Outcome::say(messages::pNotPrime);
        const BigPoly f = readRegister(b.x);
        if (!f.isPolyIntMonic()) return Outcome::say(messages::xNotMonicPoly);
        return compute(f, p);
    });
}

Outcome groupText(const BigPoly &f, std::int64_t p) {
    return Outcome::result(qkgenPolyCyclicGroup(f, p));
}

Outcome zechText(const BigPoly &f, std::int64_t p) {
    return Outcome::result(qkZechLogsText(f, p));
}

} // namespace

Outcome genGroupCommand(const Boxes &b) {
    return withPrimitivePoly(b, groupText);
}
Outcome zechLogsCommand(const Boxes &b) {
    return withPrimitivePoly(b, zechText);
}
