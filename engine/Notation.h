#pragma once
// The calculator's text notation for polynomials and numbers: "x^2 - 3x + 2",
// "1/2 x^5 - 7/4 x^4", "83/12".
#include "engine/Limits.h"
#include <gmpxx.h>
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

// Reads a polynomial, its terms added up power by power.
// Blank text is the zero polynomial. Anything else that is not the notation
// raises qkBadInputException (qkDivideByZeroException for a zero denominator);
// a polynomial of degree past maxDegree raises qkOverflowOrNegativeException.
std::vector<PolyTerm> readTerms(std::string_view text, long maxDegree = limits::maxReadExponent);
// Reads one rational number: an integer or a/b, with an optional sign.
mpq_class readNumber(std::string_view text);
// Reads one integer with an optional sign.
mpz_class readInteger(std::string_view text);

std::string writePoly(const std::vector<mpq_class> &coefficients);
std::string writeTerms(const std::vector<PolyTerm> &terms);
std::string writeNumber(const mpq_class &value);
