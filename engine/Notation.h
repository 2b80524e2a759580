#pragma once
// The calculator's text notation for polynomials and numbers: "x^2 - 3x + 2",
// "1/2 x^5 - 7/4 x^4", "83/12".
#include "engine/Failures.h"
#include "engine/Limits.h"
#include <cstddef>
#include <gmpxx.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A polynomial as its nonzero terms, lowest power first, one a power: the form
// for a sparse polynomial of huge degree, whose zero coefficients cost nothing.
// BigPoly holds every coefficient; it is built from these terms.
struct PolyTerm {
    long power;
    mpq_class coefficient;
};

// Why and where a text cannot be read: a clause for a person ("a term is missing after
// '+'") and the bytes [begin, end) of the text read that it is about. A fault of the whole
// text (its degree) is not `pointed` at one place.
class NotationFault {
  public:
    NotationFault(std::size_t from, std::size_t to, std::string why, bool atPlace)
        : begin(from), end(to), clause(std::move(why)), pointed(atPlace) {}
    virtual ~NotationFault() = default;

    std::size_t begin, end;
    std::string clause;
    bool pointed;
    // For a degree past the reader's cap, the degree and the cap: the caller whose cap it
    // is says so in its own words.
    struct DegreePast {
        long degree, limit;
        // "degree 60000 is past the limit of 32768", or past `owner`'s ("Factor's limit").
        std::string clause(std::string_view owner = {}) const;
    };
    std::optional<DegreePast> degreePast;
};

// A reading failure of the class Failure, with its NotationFault; the description is the
// clause and, when pointed, the 1-based byte position.
template <class Failure> class Misread : public Failure, public NotationFault {
  public:
    Misread(std::size_t from, std::size_t to, const std::string &why, bool atPlace = true)
        : Failure(atPlace ? why + " at position " + std::to_string(from + 1) : why),
          NotationFault(from, to, why, atPlace) {}
};

// Reads a polynomial, its terms added up power by power: sums of terms such as "3x^2",
// "1/2 x", "0.25", and what people type besides (X, the Unicode minus and the en dash,
// "*", "·" and "×" for products, superscript powers, decimals read exactly, and
// parenthesised sums multiplied and raised to whole powers, expanded exactly).
// Blank text is the zero polynomial. Anything else that is not the notation raises a
// Misread<qkBadInputException> (qkDivideByZeroException for a zero denominator); a
// polynomial of degree past maxDegree, or an expansion past the size caps, a
// Misread<qkOverflowOrNegativeException>. Each is checked before the work it refuses.
// maxDigits caps what the numbers and expansions of one text may build, estimated before
// each is made.
std::vector<PolyTerm> readTerms(std::string_view text, long maxDegree = limits::maxReadExponent,
                                double maxDigits = limits::maxResultBytes);
// Reads one rational number: the notation without x ("1/2", "-0.25", "3^4").
mpq_class readNumber(std::string_view text);
// Reads one integer with an optional sign.
mpz_class readInteger(std::string_view text);

// One character of a text (its UTF-8 bytes) as a reason names it: "'+'" when it shows,
// else what it is ("a control character", "U+202E, an invisible formatting character",
// "a byte-order mark (U+FEFF)"), so that no reason is shown reversed or quotes nothing.
std::string quotedCharacter(std::string_view character);
// The clause for hexadecimal such as "0x1021": it is not read, and nothing else is offered.
std::string hexClause(std::string_view hex);

std::string writePoly(const std::vector<mpq_class> &coefficients);
std::string writeTerms(const std::vector<PolyTerm> &terms);
// The same texts appended to out; also of integer coefficients, lowest power first.
void appendPolyText(std::string &out, const std::vector<mpq_class> &coefficients);
void appendPolyText(std::string &out, const std::vector<mpz_class> &integerCoefficients);
void appendPolyText(std::string &out, const std::vector<PolyTerm> &terms);
std::string writeNumber(const mpq_class &value);

// The lines of a text, without their "\n", trailing empty lines left out.
std::vector<std::string_view> linesOf(std::string_view text);
