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
// Reads register `box` of b; a polynomial past maxDegree is refused before it is built,
// as past `owner`'s limit ("Factor's limit") when the command gives its caption.
// Text that cannot be read is a BoxFault with its place in the box.
BigPoly readRegister(const Boxes &b, char box, long maxDegree = limits::maxReadExponent,
                     const char *owner = nullptr);
// The same, as its nonzero terms: for the commands whose work follows the terms, not
// the degree (Eval, and x^yInt of a monomial).
std::vector<PolyTerm> readRegisterTerms(const Boxes &b, char box);
// Reads the raw text of a box as one number (Eval's y), a misreading placed in the box.
BigFraction readValue(const Boxes &b, char box);
bool isModular(const BigInteger &p);

// The register tests; each returns its message, with the reason, when it fails. The
// integer test is modular mode's, modulo p.
std::optional<Outcome> integerTest(const Boxes &b, char box, const BigPoly &v, const BigInteger &p);
std::optional<Outcome> integerTest(const Boxes &b, char box, const std::vector<PolyTerm> &v,
                                   const BigInteger &p);
// `message` is the command's own wording of the failed test.
std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v,
                                 const std::string &message);
std::optional<Outcome> monicTest(const Boxes &b, char box, const BigPoly &v);

// The prime test of p, with the command's own wording of its failure; the reason gives a
// factor of a composite p when one turns up cheaply.
std::optional<Outcome> primeTest(const Boxes &b, const BigInteger &p, const char *message);

// Div's checks in modular mode, and x Mod y's: the prime test of p, then the monic tests
// of x and y.
std::optional<Outcome> divisionChecks(const Boxes &b, const BigInteger &p, const BigPoly &x,
                                      const BigPoly &y);
// A y of 0 divides nothing: the fault is y's, in one wording for Div and x Mod y, each
// with its own message.
std::optional<Outcome> zeroDivisorTest(const Boxes &b, const BigPoly &y, const char *message);
