/*
 * Turns a factor list into display text and parses such text back. Both writer overloads share one
 * template, so terms and integer coefficients come out in the same layout. The reader walks the
 * lines once with a single index: count, optional constant, factors up to a blank line, then
 * products in groups of three lines. Any mismatch yields an empty optional, never a partial list.
 */
#include "engine/FactorsText.h"
#include <charconv>

namespace {

constexpr std::string_view countHeading = "Irreducible Factors = ";
constexpr std::string_view constantHeading = "constant: ";
constexpr std::string_view productHeading = "product over ";

// Digits only: the check up front refuses a sign, which from_chars would accept as "-5". A number
// too large for long gives none, as does an empty text.
std::optional<long> wholeNumber(std::string_view digits) {
    long value = 0;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Turns the reader's exceptions into an empty optional, so that callers have one kind of failure
// to test.
std::optional<std::vector<PolyTerm>> termsOf(std::string_view text) {
    try {
        return readTerms(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// "x + 1", or "(x - 2)^2" for a factor of multiplicity 2.
std::optional<FactorList::Factor> factorOf(std::string_view line) {
    long multiplicity = 1;
    if (line.starts_with('(')) {
        // The last ")^" is the one that closes the factor. In "(x - 2)^2" it is at 6, so the power
        // is read from 8 and the polynomial is the 5 characters from 1, "x - 2".
        const size_t close = line.rfind(")^");
        if (close == std::string_view::npos) return std::nullopt;
        const auto power = wholeNumber(line.substr(close + 2));
        // The writer puts parentheses only around multiplicities above 1, so "(f)^1" is refused.
        if (!power || *power < 2) return std::nullopt;
        multiplicity = *power;
        line = line.substr(1, close - 1);
    }
    auto terms = termsOf(line);
    if (!terms) return std::nullopt;
    return FactorList::Factor{std::move(*terms), multiplicity};
}

template <class Poly> std::string writeList(const BasicFactorList<Poly> &list) {
    std::string out(countHeading);
    // Room for any 64-bit number, at most 20 characters with its sign; to_chars adds no
    // terminating zero, hence the append up to ptr.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, list.factors.size()).ptr);
    out += '\n';
    if (list.constant) {
        out += constantHeading;
        out += writeNumber(*list.constant);
        out += '\n';
    }
    for (const auto &f : list.factors) {
        if (f.multiplicity > 1) out += '(';
        appendPolyText(out, f.poly);
        if (f.multiplicity > 1) {
            out += ")^";
            out.append(digits, std::to_chars(digits, digits + sizeof digits, f.multiplicity).ptr);
        }
        out += '\n';
    }
    for (const auto &p : list.products) {
        out += '\n';
        out += productHeading;
        out += p.domain;
        out += ":\n";
        appendPolyText(out, p.poly);
        out += '\n';
    }
    return out;
}

} // namespace

std::string writeFactorList(const FactorList &list) {
    return writeList(list);
}

std::string writeFactorList(const IntegerFactorList &list) {
    return writeList(list);
}

std::optional<FactorList> readFactorList(std::string_view text) {
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty() || !lines[0].starts_with(countHeading)) return std::nullopt;
    const auto count = wholeNumber(lines[0].substr(countHeading.size()));
    if (!count) return std::nullopt;
    FactorList list;
    size_t i = 1;
    if (i < lines.size() && lines[i].starts_with(constantHeading)) {
        const auto c = termsOf(lines[i].substr(constantHeading.size()));
        // A constant is exactly one term, of power 0: "x" or "x + 1" is refused.
        if (!c || c->size() != 1 || c->front().power != 0) return std::nullopt;
        list.constant = c->front().coefficient;
        ++i;
    }
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        auto factor = factorOf(lines[i]);
        if (!factor) return std::nullopt;
        list.factors.push_back(std::move(*factor));
    }
    // The cast loses nothing, as wholeNumber never returns a negative.
    if (list.factors.size() != static_cast<size_t>(*count)) return std::nullopt;
    // Each product: a blank line, "product over D:", the product.
    for (; i < lines.size(); i += 3) {
        if (i + 2 >= lines.size() || !lines[i].empty() ||
            !lines[i + 1].starts_with(productHeading) || !lines[i + 1].ends_with(':'))
            return std::nullopt;
        auto product = termsOf(lines[i + 2]);
        if (!product) return std::nullopt;
        const std::string_view heading = lines[i + 1];
        // Drops the heading and the final colon: "product over GF(2):" has 19 characters, 13 of
        // them heading, which leaves the 5 of "GF(2)". The heading ends in a space, so the colon
        // lies past it and the length cannot wrap below zero.
        list.products.push_back(
            {std::string(
                 heading.substr(productHeading.size(), heading.size() - productHeading.size() - 1)),
             std::move(*product)});
    }
    return list;
}
