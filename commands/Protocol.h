#pragma once
// The steps every computing command shares: reading boxes, the mode, the
// checks with their messages, and catching failures.
#include "commands/Boxes.h"
#include "engine/BigPoly.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace messages {
inline constexpr const char *badEntry = "Bad entry";
inline constexpr const char *badRootsEntry = "Bad entry or row-column mismatch";
inline constexpr const char *pNotPrime = "p is not prime";
inline constexpr const char *pNotPrimeFactor = "p is not prime.";
inline constexpr const char *pTooSmall = "p must be > 1";
inline constexpr const char *mTooSmall = "m must be > 0";
inline constexpr const char *yZero = "y cannot = 0";
inline constexpr const char *yNotInteger = "y is not an integer";
inline constexpr const char *xNotMonicPoly = "x is not a monic integer poly";
} // namespace messages

// Removes every line ending (CR LF, lone CR, lone LF), joining the lines.
std::string inMod(std::string_view text);
BigPoly readRegister(const std::string &text);
bool isModular(std::int64_t p);
bool isPrime(std::int64_t p);

// The register tests of modular mode; each returns its message when it fails.
std::optional<Outcome> integerTest(const BigPoly &v, const char *name);
std::optional<Outcome> monicTest(const BigPoly &v, const char *name);

// Runs a command under one handler: any failure becomes the message `failure`.
Outcome guarded(const std::function<Outcome()> &command, const char *failure = messages::badEntry);
