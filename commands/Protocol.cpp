#include "commands/Protocol.h"
#include "engine/BigInteger.h"
#include <exception>

std::string inMod(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

BigPoly readRegister(const std::string &text) {
    return BigPoly(inMod(text));
}

bool isModular(std::int64_t p) {
    return p > 1;
}

bool isPrime(std::int64_t p) {
    return qkIsItPrime(BigInteger(p), 35);
}

std::optional<Outcome> integerTest(const BigPoly &v, const char *name) {
    if (v.isPolyInteger()) return std::nullopt;
    return Outcome::say(std::string(name) + " is not an integer polynomial");
}

std::optional<Outcome> monicTest(const BigPoly &v, const char *name) {
    if (v.isPolyIntMonic()) return std::nullopt;
    return Outcome::say(std::string(name) + " is not an integer monic polynomial");
}

Outcome guarded(const std::function<Outcome()> &command, const char *failure) {
    try {
        return command();
    } catch (const std::exception &) {
        return Outcome::say(failure);
    }
}
