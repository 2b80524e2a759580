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

bool isModular(std::int64_t p) {
    return p > 1;
}

bool isPrime(std::int64_t p) {
    return qkIsItPrime(BigInteger(p), primeTrials);
}

std::optional<Outcome> integerTest(const BigPoly &v, const char *name) {
    if (v.isPolyInteger()) return std::nullopt;
    return Outcome::say(std::string(name) + " is not an integer polynomial");
}

std::optional<Outcome> monicTest(const BigPoly &v, const char *name) {
    if (v.isPolyIntMonic()) return std::nullopt;
    return Outcome::say(std::string(name) + " is not an integer monic polynomial");
}
