#pragma once
// The steps every computing command shares: reading the registers, the mode,
// and the register checks with their messages and reasons.
#include "commands/Boxes.h"
#include "commands/Outcome.h"
#include "engine/BigPoly.h"
#include "engine/Limits.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Removes every line ending (CR LF, lone CR, lone LF), joining the lines.
std::string inMod(std::string_view text);
// Reads register `box` of b; a polynomial past maxDegree is refused before it is built.
// Text that cannot be read is a BoxFault with its place in the box.
BigPoly readRegister(const Boxes &b, char box, long maxDegree = limits::maxReadExponent);
// The same, as its nonzero terms: for the commands whose work follows the terms, not
// the degree (Eval, and x^yInt of a monomial).
std::vector<PolyTerm> readRegisterTerms(const Boxes &b, char box);
// Reads the raw text of a box as one number (Eval's y), a misreading placed in the box.
BigFraction readValue(const Boxes &b, char box);
bool isModular(std::int64_t p);
bool isPrime(std::int64_t p);

// The register tests; each returns its message, with the reason, when it fails. The
// integer test is modular mode's, modulo p.
std::optional<Outcome> integerTest(const Boxes &b, char box, const BigPoly &v, std::int64_t p);
std::optional<Outcome> integerTest(const Boxes &b, char box, const std::vector<PolyTerm> &v,
                                   std::int64_t p);
// `message` is the command's own wording of the failed test.
std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v,
                                 const std::string &message);
std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v);

// The prime test of p, with the command's own wording of its failure.
std::optional<Outcome> primeTest(const Boxes &b, std::int64_t p, const char *message);

// Div's checks in modular mode, and x Mod y's: the prime test of p, then the monic tests
// of x and y.
std::optional<Outcome> divisionChecks(const Boxes &b, std::int64_t p, const BigPoly &x,
                                      const BigPoly &y);
// Div's check over Q: y is not 0.
std::optional<Outcome> zeroDivisorTest(const Boxes &b, const BigPoly &y);
