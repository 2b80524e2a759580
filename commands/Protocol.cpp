#include "commands/Protocol.h"
#include "engine/Primality.h"

std::string inMod(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

BigPoly readRegister(const std::string &text, long maxDegree) {
    return BigPoly(inMod(text), maxDegree);
}

std::vector<PolyTerm> readRegisterTerms(const std::string &text) {
    return readTerms(inMod(text));
}

bool isModular(std::int64_t p) {
    return p > 1;
}

bool isPrime(std::int64_t p) {
    return qkIsItPrime(BigInteger(p), primeTrials);
}

namespace {
Outcome notInteger(const char *name) {
    return Outcome::say(std::string(name) + " is not an integer polynomial");
}
} // namespace

std::optional<Outcome> integerTest(const BigPoly &v, const char *name) {
    if (v.isPolyInteger()) return std::nullopt;
    return notInteger(name);
}

std::optional<Outcome> integerTest(const std::vector<PolyTerm> &v, const char *name) {
    for (const auto &t : v)
        if (t.coefficient.get_den() != 1) return notInteger(name);
    return std::nullopt;
}

std::optional<Outcome> monicTest(const BigPoly &v, const char *name) {
    if (v.isPolyIntMonic()) return std::nullopt;
    return Outcome::say(std::string(name) + " is not an integer monic polynomial");
}
