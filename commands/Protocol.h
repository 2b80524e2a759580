#pragma once
// The steps every computing command shares: reading the registers, the mode,
// and the register checks with their messages.
#include "commands/Outcome.h"
#include "engine/BigPoly.h"
#include "engine/Limits.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Removes every line ending (CR LF, lone CR, lone LF), joining the lines.
std::string inMod(std::string_view text);
// Reads a register's text; a polynomial past maxDegree is refused before it is built.
BigPoly readRegister(const std::string &text, long maxDegree = limits::maxReadExponent);
// The same, as its nonzero terms: for the commands whose work follows the terms, not
// the degree (Eval, and x^yInt of a monomial).
std::vector<PolyTerm> readRegisterTerms(const std::string &text);
bool isModular(std::int64_t p);
bool isPrime(std::int64_t p);

// The register tests of modular mode; each returns its message when it fails.
std::optional<Outcome> integerTest(const BigPoly &v, const char *name);
std::optional<Outcome> integerTest(const std::vector<PolyTerm> &v, const char *name);
std::optional<Outcome> monicTest(const BigPoly &v, const char *name);
