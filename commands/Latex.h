#pragma once
// Register texts as LaTeX, for taking results into a document: the same text in the
// window's "Copy as LaTeX" and in varnex-cli --latex. Every snippet compiles as it
// stands in the body of a minimal document that loads amsfonts.
#include "engine/BigInteger.h"
#include "engine/Notation.h"
#include <optional>
#include <string>
#include <string_view>

// Which result of its command a text is, where that decides how it is set.
enum class ResultKind { plain, quotient, remainder, primitivePolys, cyclicGroup, zechLogs };

// What a register text is the result of: the modulus it was computed with (none over Q or
// Z, for Find Roots, or when p cannot be read) and its kind.
struct ResultContext {
    std::optional<BigInteger> modulus;
    ResultKind kind = ResultKind::plain;
};

// The modulus a command's result was computed with, p as the command reads it.
std::optional<BigInteger> resultModulus(std::string_view command, std::string_view p);
// The context of what the command wrote into box 'z' or 'r', p as the command read it.
ResultContext resultContext(std::string_view command, std::string_view p, char box);

// The most rows of one array in a table: about a page.
inline constexpr size_t latexTableRows = 32;

// A polynomial's terms as LaTeX for math mode: "2x^{2} - \frac{1}{2}x + 3"; "0" for none.
std::string latexTerms(const std::vector<PolyTerm> &terms);

// A polynomial becomes "\( 2x^{2} - \frac{1}{2}x + 3 \)", with "\pmod{17}" after it when
// it was computed modulo 17, and "Quotient: " or "Remainder: " before it for Div's;
// Factor's text a sentence with the count, the product of the factors in \[ \] and the
// products that check them (Factor over Q's constant comes before the product); Find
// Roots' text the list of its roots, "\( 1.5 + 0.8660254037844386i, \allowbreak ... \)";
// PrimPolys' list one polynomial a line, genGroup's powers and the Zech logarithms as
// tables (arrays of at most latexTableRows rows, so that a long table breaks across
// pages). Any other text is set verbatim in \texttt{}, every TeX special escaped and
// control characters dropped. Blank text gives an empty string.
std::string toLatex(std::string_view text, const ResultContext &context = {});
