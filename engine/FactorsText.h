#pragma once
// Factor's text, written by the engine and read back by Copy as LaTeX, in one place:
// "Irreducible Factors = N", then "constant: C" when there is a constant, then one factor
// a line ("(f)^k" for multiplicity k > 1), then for each product that checks the factors
// a blank line, "product over D:" and the product. Every line ends with "\n".
#include "engine/Notation.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Each polynomial as Poly: its nonzero terms (std::vector<PolyTerm>) as the text reads
// back, or the engine's integer coefficients, lowest power first (std::vector<mpz_class>),
// written as they come.
template <class Poly> struct BasicFactorList {
    struct Factor {
        Poly poly;
        long multiplicity = 1;
    };
    struct Product {
        std::string domain; // "GF(p)", "Z"
        Poly poly;
    };
    std::optional<mpq_class> constant;
    std::vector<Factor> factors;
    std::vector<Product> products;
};
using FactorList = BasicFactorList<std::vector<PolyTerm>>;
using IntegerFactorList = BasicFactorList<std::vector<mpz_class>>;

std::string writeFactorList(const FactorList &list);
std::string writeFactorList(const IntegerFactorList &list);
// The list a text of that form holds; none for any other text (a count that is not the
// number of factors, a line that is not a polynomial, a constant that is not a number).
std::optional<FactorList> readFactorList(std::string_view text);
