#pragma once
// Register texts as LaTeX, for taking results into a document: the same text in the
// window's "Copy as LaTeX" and in varnex-cli --latex.
#include <string>
#include <string_view>

// A polynomial becomes "2x^{2} - \frac{1}{2}x + 3"; Factor's text a sentence with the
// count and the product of the factors; Find Roots' text the list of its roots,
// "1.5 + 0.8660254037844386i, ..."; any other text is set verbatim in \texttt{}.
// Blank text gives an empty string.
std::string toLatex(std::string_view text);
