#include "commands/Latex.h"
#include "commands/BoxNumber.h"
#include "commands/Protocol.h"
#include "engine/Notation.h"
#include "engine/RootsText.h"
#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view factorHeading = "Irreducible Factors = ";

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string latexNumber(const mpq_class &magnitude) {
    if (magnitude.get_den() == 1) return magnitude.get_num().get_str();
    return "\\frac{" + magnitude.get_num().get_str() + "}{" + magnitude.get_den().get_str() + "}";
}

} // namespace

std::string latexTerms(const std::vector<PolyTerm> &terms) {
    std::string out;
    for (auto t = terms.rbegin(); t != terms.rend(); ++t) {
        const mpq_class &c = t->coefficient;
        const long k = t->power;
        if (out.empty())
            out += sgn(c) < 0 ? "-" : "";
        else
            out += sgn(c) < 0 ? " - " : " + ";
        const mpq_class magnitude = abs(c);
        if (k == 0 || magnitude != 1) out += latexNumber(magnitude);
        if (k > 0) out += "x";
        if (k > 1) out += "^{" + std::to_string(k) + "}";
    }
    return out.empty() ? "0" : out;
}

namespace {

std::optional<std::vector<PolyTerm>> polyOf(std::string_view text) {
    try {
        return readTerms(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Text set as it is: each TeX special escaped, control characters (tabs aside) dropped.
std::string escapedText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\textbackslash{}"; break;
        case '~': out += "\\textasciitilde{}"; break;
        case '^': out += "\\textasciicircum{}"; break;
        case '\t': out += ' '; break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            out += '\\';
            out += c;
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
        }
    }
    return out;
}

std::string texttt(const std::vector<std::string_view> &lines) {
    std::string out;
    for (const auto line : lines) {
        if (!out.empty()) out += "\\\\\n";
        out += "\\texttt{" + escapedText(line) + "}";
    }
    return out;
}

// One line of Factor's list, "x + 1" or "(x - 2)^2", as a factor of the product.
std::optional<std::string> latexFactor(std::string_view line, bool alone) {
    std::string_view power;
    if (line.starts_with('(')) {
        const size_t close = line.rfind(")^");
        if (close == std::string_view::npos) return std::nullopt;
        power = line.substr(close + 2);
        if (power.empty() || power.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        line = line.substr(1, close - 1);
    }
    const auto factor = polyOf(line);
    if (!factor) return std::nullopt;
    std::string out = latexTerms(*factor);
    if (factor->size() > 1 && (!alone || !power.empty())) out = "(" + out + ")";
    if (!power.empty()) out += "^{" + std::string(power) + "}";
    return out;
}

// Where a product or the factors live: the field of the modulus, Z, or the caption's own
// words when they are neither.
std::string latexDomain(std::string_view domain, std::optional<std::int64_t> modulus) {
    if (domain == "GF(p)" && modulus) return "$\\mathbb{F}_{" + std::to_string(*modulus) + "}$";
    if (domain == "Z") return "$\\mathbb{Z}$";
    return escapedText(domain);
}

// "Irreducible Factors = N", the factors, and over GF(p) the products that check them.
std::optional<std::string> latexFactors(const std::vector<std::string_view> &lines,
                                        std::optional<std::int64_t> modulus) {
    const std::string_view count = lines[0].substr(factorHeading.size());
    if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Factor over Q's constant, "constant: -1/2", before the factors.
    constexpr std::string_view constantHeading = "constant: ";
    std::string constant;
    size_t first = 1;
    if (lines.size() > 1 && lines[1].starts_with(constantHeading)) {
        const auto c = polyOf(lines[1].substr(constantHeading.size()));
        if (!c || c->size() != 1 || c->front().power != 0) return std::nullopt;
        constant = latexTerms(*c);
        first = 2;
    }
    size_t i = first;
    while (i < lines.size() && !lines[i].empty())
        ++i;
    const size_t factorCount = i - first;
    if (std::to_string(factorCount) != count) return std::nullopt;
    const std::string over = modulus ? " over " + latexDomain("GF(p)", modulus) : "";
    std::string out = factorCount == 0   ? "There are no irreducible factors" + over + "."
                      : factorCount == 1 ? "There is 1 irreducible factor" + over + ":\n\\[ "
                                         : "There are " + std::string(count) +
                                               " irreducible factors" + over + ":\n\\[ ";
    if (factorCount == 0 && !constant.empty()) out += "\nThe constant is \\( " + constant + " \\).";
    if (factorCount > 0 && !constant.empty()) out += constant + " \\cdot ";
    for (size_t f = first; f < first + factorCount; ++f) {
        const auto factor = latexFactor(lines[f], factorCount == 1 && constant.empty());
        if (!factor) return std::nullopt;
        out += *factor;
    }
    if (factorCount > 0) out += " \\]";
    // The check lines: a blank line, "product over ...:", the product.
    constexpr std::string_view productOver = "product over ";
    for (; i < lines.size(); i += 3) {
        if (i + 2 >= lines.size() || !lines[i].empty() || !lines[i + 1].starts_with(productOver) ||
            !lines[i + 1].ends_with(':'))
            return std::nullopt;
        const auto product = polyOf(lines[i + 2]);
        if (!product) return std::nullopt;
        const std::string_view domain =
            lines[i + 1].substr(productOver.size(), lines[i + 1].size() - productOver.size() - 1);
        out += "\nProduct over " + latexDomain(domain, modulus) + ": \\( " + latexTerms(*product) +
               " \\).";
    }
    return out;
}

// A part of a root as Find Roots writes it, "3.5e-401", as "3.5 \cdot 10^{-401}".
std::string latexDecimal(std::string_view part) {
    const size_t e = part.find('e');
    if (e == std::string_view::npos) return std::string(part);
    std::string_view mantissa = part.substr(0, e), exponent = part.substr(e + 1);
    if (exponent.starts_with('+')) exponent.remove_prefix(1);
    std::string power = "10^{" + std::string(exponent) + "}"; // not const: returned by move
    if (mantissa == "1") return power;
    if (mantissa == "-1") return "-" + power;
    return std::string(mantissa) + " \\cdot " + power;
}

bool isZero(std::string_view part) {
    const size_t e = part.find('e');
    return part.substr(0, e).find_first_of("123456789") == std::string_view::npos;
}

std::string latexRoot(const RootText &root) {
    if (isZero(root.im)) return latexDecimal(isZero(root.re) ? "0" : root.re);
    const bool negative = root.im.starts_with('-');
    const std::string_view magnitude = std::string_view(root.im).substr(negative ? 1 : 0);
    const std::string imaginary = (magnitude == "1" ? "" : latexDecimal(magnitude)) + "i";
    if (isZero(root.re)) return (negative ? "-" : "") + imaginary;
    return latexDecimal(root.re) + (negative ? " - " : " + ") + imaginary;
}

// In one inline formula that may break after each root; four roots a source line.
std::string latexRoots(const std::vector<RootText> &roots) {
    if (roots.empty()) return "";
    std::string out = "\\( ";
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i > 0) out += i % 4 == 0 ? ",\n\\allowbreak " : ", \\allowbreak ";
        out += latexRoot(roots[i]);
    }
    return out + " \\)";
}

} // namespace

std::optional<std::int64_t> resultModulus(std::string_view command, std::string_view p) {
    if (command == "roots") return std::nullopt;
    try {
        const BigInteger modulus = readBoxNumber(p, "p");
        if (isModular(modulus)) return wordOf(modulus);
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

std::string toLatex(std::string_view text, std::optional<std::int64_t> modulus) {
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty() || text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "";
    if (lines[0].starts_with(factorHeading))
        if (auto factors = latexFactors(lines, modulus)) return *factors;
    if (const auto roots = readRootsText(text)) return latexRoots(*roots);
    // The reader takes a line break for a blank, but lines of text are a list, not one sum.
    const auto filled = std::count_if(lines.begin(), lines.end(), [](std::string_view line) {
        return line.find_first_not_of(" \t\r") != std::string_view::npos;
    });
    if (filled == 1)
        if (const auto poly = polyOf(text)) {
            const std::string mod = modulus ? " \\pmod{" + std::to_string(*modulus) + "}" : "";
            return "\\( " + latexTerms(*poly) + mod + " \\)";
        }
    return texttt(lines);
}
