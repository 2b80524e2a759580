#pragma once
// Register texts as LaTeX, for taking results into a document: the same text in the
// window's "Copy as LaTeX" and in varnex-cli --latex. Every snippet compiles as it
// stands in the body of a minimal document that loads amsfonts.
#include "engine/Notation.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The modulus a command's result was computed with, p as the command reads it; none
// over Q or Z, for Find Roots, or when p cannot be read.
std::optional<std::int64_t> resultModulus(std::string_view command, std::string_view p);

// A polynomial's terms as LaTeX for math mode: "2x^{2} - \frac{1}{2}x + 3"; "0" for none.
std::string latexTerms(const std::vector<PolyTerm> &terms);

// A polynomial becomes "\( 2x^{2} - \frac{1}{2}x + 3 \)", with "\pmod{17}" after it when
// it was computed modulo 17; Factor's text a sentence with the count, the product of the
// factors in \[ \] and the products that check them; Find Roots' text the list of its
// roots, "\( 1.5 + 0.8660254037844386i, \allowbreak ... \)" (Factor over Q's
// constant line comes before the product); any other text is set
// verbatim in \texttt{}, every TeX special escaped and control characters dropped.
// Blank text gives an empty string.
std::string toLatex(std::string_view text, std::optional<std::int64_t> modulus = std::nullopt);
