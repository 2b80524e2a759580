#include "commands/Latex.h"
#include "commands/BoxNumber.h"
#include "commands/Protocol.h"
#include "engine/FactorsText.h"
#include "engine/Notation.h"
#include "engine/RootsText.h"
#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace {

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

std::string field(const BigInteger &modulus) {
    return "$\\mathbb{F}_{" + modulus.Str() + "}$";
}

// Where a product or the factors live: the field of the modulus, Z, or the caption's own
// words when they are neither.
std::string latexDomain(std::string_view domain, const std::optional<BigInteger> &modulus) {
    if (domain == "GF(p)" && modulus) return field(*modulus);
    if (domain == "Z") return "$\\mathbb{Z}$";
    return escapedText(domain);
}

// One factor of the product: "x + 1", "(x - 2)^{2}".
std::string latexFactor(const FactorList::Factor &factor, bool alone) {
    std::string out = latexTerms(factor.poly);
    const bool power = factor.multiplicity > 1;
    if (factor.poly.size() > 1 && (!alone || power)) out = "(" + out + ")";
    if (power) out += "^{" + std::to_string(factor.multiplicity) + "}";
    return out;
}

// The count of the factors, the factors, and over GF(p) the products that check them.
std::string latexFactors(const FactorList &list, const std::optional<BigInteger> &modulus) {
    const size_t count = list.factors.size();
    const std::string over = modulus ? " over " + field(*modulus) : "";
    std::string out = count == 0   ? "There are no irreducible factors" + over + "."
                      : count == 1 ? "There is 1 irreducible factor" + over + ":\n\\[ "
                                   : "There are " + std::to_string(count) + " irreducible factors" +
                                         over + ":\n\\[ ";
    const std::string constant = list.constant ? latexTerms({{0, *list.constant}}) : "";
    if (count == 0 && list.constant) out += "\nThe constant is \\( " + constant + " \\).";
    if (count > 0 && list.constant) out += constant + " \\cdot ";
    for (const auto &factor : list.factors)
        out += latexFactor(factor, count == 1 && !list.constant);
    if (count > 0) out += " \\]";
    for (const auto &product : list.products)
        out += "\nProduct over " + latexDomain(product.domain, modulus) + ": \\( " +
               latexTerms(product.poly) + " \\).";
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

// Rows "a & b" as arrays of two columns, at most latexTableRows rows each, every one
// under the heading row when there is one.
std::string latexTable(std::string_view columns, std::string_view heading,
                       const std::vector<std::string> &rows) {
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % latexTableRows == 0) {
            if (i > 0) out += "\n\\end{array} \\]\n";
            out += "\\[ \\begin{array}{" + std::string(columns) + "}";
            if (!heading.empty()) out += "\n" + std::string(heading) + " \\\\ \\hline";
        } else {
            out += " \\\\";
        }
        out += "\n" + rows[i];
    }
    return rows.empty() ? out : out + "\n\\end{array} \\]";
}

// PrimPolys' list: one polynomial a line, under the field they are over.
std::optional<std::string> latexPolynomialList(const std::vector<std::string_view> &lines,
                                               const std::optional<BigInteger> &modulus) {
    std::string out = "Primitive polynomials" + (modulus ? " over " + field(*modulus) : "") + ":";
    for (const auto line : lines) {
        const auto poly = polyOf(line);
        if (!poly) return std::nullopt;
        out += "\\\\\n\\( " + latexTerms(*poly) + " \\)";
    }
    return out;
}

// genGroup's lines "x^i = member" as a table of the powers of x.
std::optional<std::string> latexPowers(const std::vector<std::string_view> &lines) {
    std::vector<std::string> rows;
    rows.reserve(lines.size());
    for (const auto line : lines) {
        const size_t equals = line.find(" = ");
        if (equals == std::string_view::npos) return std::nullopt;
        const auto power = polyOf(line.substr(0, equals));
        const auto member = polyOf(line.substr(equals + 3));
        if (!power || !member || power->size() != 1 || power->front().coefficient != 1)
            return std::nullopt;
        rows.push_back("x^{" + std::to_string(power->front().power) + "} & " + latexTerms(*member));
    }
    return latexTable("r@{{}={}}l", "", rows);
}

// Zech Logs' list "Z(0), Z(1), ..." as a table of n and Z(n); where x^n + 1 = 0 the list
// has -1, the logarithm of 0, which is set as -\infty.
std::optional<std::string> latexZechLogs(const std::vector<std::string_view> &lines) {
    if (lines.size() != 1) return std::nullopt;
    std::vector<std::string> rows;
    std::string_view rest = lines[0];
    for (size_t n = 0; !rest.empty(); ++n) {
        const size_t comma = rest.find(", ");
        const std::string_view number = rest.substr(0, comma);
        long log = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), log);
        if (error != std::errc() || end != number.data() + number.size() || log < -1)
            return std::nullopt;
        rows.push_back(std::to_string(n) + " & " + (log < 0 ? "-\\infty" : std::to_string(log)));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
        if (comma != std::string_view::npos && rest.empty()) return std::nullopt;
    }
    return latexTable("r|r", "n & Z(n)", rows);
}

// The kinds of result that are set in a form of their own; none when the text is not of
// that form after all.
std::optional<std::string> latexOfKind(const std::vector<std::string_view> &lines,
                                       const ResultContext &context) {
    switch (context.kind) {
    case ResultKind::primitivePolys: return latexPolynomialList(lines, context.modulus);
    case ResultKind::cyclicGroup: return latexPowers(lines);
    case ResultKind::zechLogs: return latexZechLogs(lines);
    default: return std::nullopt;
    }
}

std::string resultCaption(ResultKind kind) {
    if (kind == ResultKind::quotient) return "Quotient: ";
    if (kind == ResultKind::remainder) return "Remainder: ";
    return "";
}

} // namespace

std::optional<BigInteger> resultModulus(std::string_view command, std::string_view p) {
    if (command == "roots") return std::nullopt;
    try {
        BigInteger modulus = readBoxNumber(p, "p");
        if (isModular(modulus)) return modulus;
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

ResultContext resultContext(std::string_view command, std::string_view p, char box) {
    ResultContext context{resultModulus(command, p)};
    if (command == "div") context.kind = box == 'r' ? ResultKind::remainder : ResultKind::quotient;
    if (command == "primpolys") context.kind = ResultKind::primitivePolys;
    if (command == "gengroup") context.kind = ResultKind::cyclicGroup;
    if (command == "zechlogs") context.kind = ResultKind::zechLogs;
    return context;
}

std::string toLatex(std::string_view text, const ResultContext &context) {
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty() || text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "";
    if (const auto factors = readFactorList(text)) return latexFactors(*factors, context.modulus);
    if (const auto roots = readRootsText(text)) return latexRoots(*roots);
    if (auto ofKind = latexOfKind(lines, context)) return std::move(*ofKind);
    // The reader takes a line break for a blank, but lines of text are a list, not one sum.
    const auto filled = std::count_if(lines.begin(), lines.end(), [](std::string_view line) {
        return line.find_first_not_of(" \t\r") != std::string_view::npos;
    });
    if (filled == 1)
        if (const auto poly = polyOf(text)) {
            const std::string mod =
                context.modulus ? " \\pmod{" + context.modulus->Str() + "}" : "";
            return resultCaption(context.kind) + "\\( " + latexTerms(*poly) + mod + " \\)";
        }
    return texttt(lines);
}
