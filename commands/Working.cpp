/*
 * Writes the working of long division and of Euclid's algorithm, as plain text and as LaTeX side
 * by side. divisionWorking turns the engine's steps into the rows of a Layout, which layoutText
 * and layoutLatex print over the same columns. euclidWorking writes one equation a step and, when
 * asked, passes its unfinished Working to backSubstitution, which adds to both forms and ends with
 * extendedGcdText. A p above 1 means modulo p, any other p the rationals. Size is checked inside
 * the loops, so overlong working stops with an exception while it is being written.
 */
#include "commands/Working.h"
#include "commands/Latex.h"
#include "engine/Limits.h"
#include <algorithm>
#include <map>

namespace {

// What is written after a header: " modulo 7", or nothing over Q.
std::string moduloText(const BigInteger &p) {
    return p > 1 ? " modulo " + p.value().get_str() : "";
}
std::string moduloLatex(const BigInteger &p) {
    return p > 1 ? " \\pmod{" + p.value().get_str() + "}" : "";
}

std::string tex(const BigPoly &v) {
    return latexTerms(v.terms());
}

// Refuses working whose text grows past the result cap as it is written.
void checkSize(const std::string &text) {
    if (static_cast<double>(text.size()) > limits::maxResultBytes)
        throw qkOverflowOrNegativeException("the working is too long to show");
}

// One row of the long-division layout: a cell for each degree that has a term.
using Row = std::map<long, PolyTerm, std::greater<>>;

Row rowOf(const BigPoly &v) {
    Row row;
    for (const PolyTerm &t : v.terms())
        row.emplace(t.power, t);
    // The zero polynomial has no terms; it gets a cell in the units column so that its row shows
    // "0" instead of staying blank.
    if (row.empty()) row.emplace(0, PolyTerm{0, 0});
    return row;
}

// A cell's text: the row's first term as the notation starts a polynomial, the others as
// it writes them after another term, "+ 3x^2", "- 7" (written after x^(k+1), which is cut).
std::string cellText(const PolyTerm &t, bool first) {
    // A zero coefficient reaches this point only through the cell rowOf makes for a zero
    // polynomial.
    if (t.coefficient == 0) return "0";
    if (first) return writeTerms({t});
    const std::string before = writeTerms({{t.power + 1, 1}});
    // For 3x^2 the notation writes "x^3 + 3x^2"; cutting "x^3" and the space after it leaves "+
    // 3x^2". Borrowing the notation's own spacing keeps the cells in step with polynomials written
    // elsewhere.
    return writeTerms({t, {t.power + 1, 1}}).substr(before.size() + 1);
}

std::string cellLatex(const PolyTerm &t, bool first) {
    const PolyTerm magnitude{t.power, abs(t.coefficient)};
    // The sign is written apart from the magnitude: a first term gets only a minus, a later one a
    // plus or a minus.
    const std::string sign = sgn(t.coefficient) < 0 ? "-" : first ? "" : "+";
    return sign + latexTerms(t.coefficient == 0 ? std::vector<PolyTerm>{}
                                                : std::vector<PolyTerm>{magnitude});
}

// Both printers read rows 0 and 1 unasked, then take the rest in pairs. A term whose degree is
// missing from degrees would silently not be printed.
struct Layout {
    std::vector<Row> rows;     // quotient, dividend, then a product and a remainder a step
    std::vector<long> degrees; // the columns, highest first
    std::string divisor, divisorTex;
};

std::string layoutText(const Layout &l) {
    std::map<long, size_t> width;
    for (const Row &row : l.rows) {
        bool first = true;
        for (const auto &[degree, term] : row) {
            // Widths come from the same cellText and the same first flag as the printing below; if
            // the two differed, cells would be cut or columns would shift.
            width[degree] = std::max(width[degree], cellText(term, first).size());
            first = false;
        }
    }
    // The 3 is the width of " ) ", which follows the divisor in the dividend's row.
    const std::string margin(l.divisor.size() + 3, ' ');
    size_t total = 0;
    for (long d : l.degrees)
        total += width[d] + 1;
    const auto line = [&](const Row &row) {
        std::string out;
        bool first = true;
        for (long d : l.degrees) {
            std::string cell;
            if (const auto found = row.find(d); found != row.end()) {
                cell = cellText(found->second, first);
                first = false;
            }
            // A missing term becomes blanks, and the extra 1 is the gap between columns.
            cell.resize(width[d] + 1, ' ');
            out += cell;
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out;
    };
    // The gap after the last column is not underlined. In the "divWorking" example the widths 3,
    // 5, 6, 5, 4 and 3 with six gaps make 32, so the rule has 31 dashes.
    const std::string rule = margin + std::string(total > 0 ? total - 1 : 0, '-') + "\n";
    std::string out = margin + line(l.rows[0]) + "\n" + rule;
    out += l.divisor + " ) " + line(l.rows[1]) + "\n";
    // Each pass takes a product and its remainder. With no steps, as when the divisor's degree is
    // above the dividend's, only the quotient and the dividend are printed.
    for (size_t i = 2; i + 1 < l.rows.size(); i += 2) {
        for (const size_t row : {i, i + 1}) { // a product, the rule, what is left
            if (row > i) out += rule;
            out += margin;
            out += line(l.rows[row]);
            out += '\n';
        }
        checkSize(out);
    }
    return out;
}

std::string layoutLatex(const Layout &l) {
    // One more than the degrees, because the first column holds the divisor. Six degrees give a
    // rule over columns 2 to 7.
    const std::string columns = std::to_string(l.degrees.size() + 1);
    const auto line = [&](const Row &row) {
        std::string out;
        bool first = true;
        for (long d : l.degrees) {
            // The separator is written even for a missing term; without it the later cells would
            // slide left.
            out += " & ";
            if (const auto found = row.find(d); found != row.end()) {
                out += cellLatex(found->second, first);
                first = false;
            }
        }
        return out + " \\\\\n";
    };
    const std::string rule = "\\cline{2-" + columns + "}\n";
    std::string out = "\\[ \\begin{array}{r|" + std::string(l.degrees.size(), 'l') + "}\n";
    // \multicolumn replaces the column's format for this one cell, which drops the vertical bar.
    // The bar then stands only beside the dividend, whose row has the divisor.
    out += "\\multicolumn{1}{r}{}" + line(l.rows[0]) + rule;
    out += l.divisorTex + line(l.rows[1]);
    for (size_t i = 2; i + 1 < l.rows.size(); i += 2) {
        out += "\\multicolumn{1}{r}{}" + line(l.rows[i]) + rule;
        out += "\\multicolumn{1}{r}{}" + line(l.rows[i + 1]);
        checkSize(out);
    }
    return out + "\\end{array} \\]\n";
}

// "(Q)(B) + (R)" with each polynomial written out.
std::string stepText(const EuclidStep &s) {
    return s.a.Str() + " = (" + s.q.Str() + ")(" + s.b.Str() + ") + (" + s.r.Str() + ")\n";
}
std::string stepLatex(const EuclidStep &s) {
    return tex(s.a) + " & = & (" + tex(s.q) + ")(" + tex(s.b) + ") + (" + tex(s.r) + ") \\\\\n";
}

Working backSubstitution(Working w, const EuclidWorking &e, const BigPoly &a, const BigPoly &b,
                         const BigInteger &p);

} // namespace

Working divisionWorking(const BigPoly &x, const BigPoly &y, const BigInteger &p) {
    const LongDivision d = qkLongDivision(x, y, p);
    // The header and the dividend's row show the polynomials reduced modulo p, so that they fit
    // the steps below them.
    const BigPoly dividend = p > 1 ? x.Mod(p) : x, divisor = p > 1 ? y.Mod(p) : y;
    Layout l;
    l.divisor = divisor.Str();
    l.divisorTex = tex(divisor);
    l.rows.push_back(rowOf(d.quotient));
    l.rows.push_back(rowOf(dividend));
    for (const LongDivisionStep &s : d.steps) {
        l.rows.push_back(rowOf(s.product));
        l.rows.push_back(rowOf(s.remainder));
    }
    // Every degree down to 0 gets a column, even one no row uses; that column is a single space
    // wide.
    for (long k = std::max(dividend.Deg(), d.quotient.Deg()); k >= 0; --k)
        l.degrees.push_back(k);

    Working w;
    w.text = "Long division of " + dividend.Str() + " by " + divisor.Str() + moduloText(p) +
             ":\n\n" + layoutText(l) + "\nquotient: " + d.quotient.Str() +
             "\nremainder: " + d.remainder.Str() + "\n";
    w.latex = "Long division of \\( " + tex(dividend) + " \\) by \\( " + tex(divisor) + " \\)" +
              moduloText(p) + ":\n" + layoutLatex(l) + "Quotient \\( " + tex(d.quotient) +
              " \\), remainder \\( " + tex(d.remainder) + moduloLatex(p) + " \\).\n";
    return w;
}

Working euclidWorking(const BigPoly &x, const BigPoly &y, const BigInteger &p, bool extended) {
    const EuclidWorking e = qkEuclidWorking(x, y, p);
    const BigPoly a = p > 1 ? x.Mod(p) : x, b = p > 1 ? y.Mod(p) : y;
    Working w;
    w.text = "Euclid's algorithm for " + a.Str() + " and " + b.Str() + moduloText(p) + ":\n";
    w.latex = "Euclid's algorithm for \\( " + tex(a) + " \\) and \\( " + tex(b) + " \\)" +
              moduloText(p) + ":\n";
    // There are no steps when y is 0, and an array without rows is not opened in the LaTeX. The
    // test after the loop must match this one, so that the array is closed exactly when it was
    // opened.
    if (e.steps.empty())
        w.text += b.isZero() && a.isZero() ? "x and y are both 0.\n"
                                           : "y is 0: the GCD is x made monic.\n";
    else
        w.latex += "\\[ \\begin{array}{rcl}\n";
    for (const EuclidStep &s : e.steps) {
        w.text += stepText(s);
        w.latex += stepLatex(s);
        checkSize(w.text);
    }
    if (!e.steps.empty()) w.latex += "\\end{array} \\]\n";
    // A last remainder of 0 has no leading coefficient to invert, so the GCD is given as 0
    // directly.
    if (e.last.isZero()) {
        w.text += "gcd = 0\n";
        w.latex += "The GCD is \\( 0 \\).\n";
    } else {
        // Made monic: the last nonzero remainder times the inverse of its leading coefficient.
        const std::string unitText =
            e.unit == 1 ? "" : "(" + writeNumber(e.unit) + ")(" + e.last.Str() + ") = ";
        const std::string unitLatex =
            e.unit == 1 ? "" : "(" + latexTerms({{0, e.unit}}) + ")(" + tex(e.last) + ") = ";
        // In the example modulo 7 the last remainder is -2 and the unit 3, so the line reads "gcd
        // = (3)(-2) = 1", as -6 is 1 modulo 7. A unit of 1 leaves the product out.
        w.text +=
            "last nonzero remainder: " + e.last.Str() + "\ngcd = " + unitText + e.g.Str() + "\n";
        w.latex += "The last nonzero remainder made monic: \\( \\gcd = " + unitLatex + tex(e.g) +
                   moduloLatex(p) + " \\).\n";
    }
    return extended ? backSubstitution(w, e, a, b, p) : w;
}

namespace {

Working backSubstitution(Working w, const EuclidWorking &e, const BigPoly &a, const BigPoly &b,
                         const BigInteger &p) {
    w.text += "Back-substitution, each remainder as (s)(x) + (t)(y):\n";
    w.latex += "Back-substitution, each remainder as \\( s x + t y \\):\n";
    // From x and y themselves to the GCD.
    std::vector<Combination> lines{{a, BigPoly(std::vector<mpq_class>{1}), BigPoly()}};
    // The list starts with x = (1)(x) + (0)(y) and y = (0)(x) + (1)(y), from which the later lines
    // are combined. A y of 0 gets no line.
    if (!b.isZero()) lines.push_back({b, BigPoly(), BigPoly(std::vector<mpq_class>{1})});
    lines.insert(lines.end(), e.back.begin(), e.back.end());
    // The closing line is the last remainder's, scaled by the unit. Modulo 7, s goes from -2x + 1
    // to 3(-2x + 1) = x + 3. When x and y are both 0 there is no such line.
    if (!e.g.isZero()) lines.push_back({e.g, e.s, e.t});
    w.latex += "\\[ \\begin{array}{rcl}\n";
    for (const Combination &c : lines) {
        w.text += c.remainder.Str() + " = (" + c.s.Str() + ")(" + a.Str() + ") + (" + c.t.Str() +
                  ")(" + b.Str() + ")\n";
        w.latex += tex(c.remainder) + " & = & (" + tex(c.s) + ")(" + tex(a) + ") + (" + tex(c.t) +
                   ")(" + tex(b) + ") \\\\\n";
        checkSize(w.text);
    }
    w.latex += "\\end{array} \\]\n";
    // The closing g, s and t come from the function egcdCommand also uses, so both commands end
    // with the same wording.
    const Working result = extendedGcdText({e.g, e.s, e.t}, p);
    w.text += result.text;
    w.latex += result.latex;
    return w;
}

} // namespace

Working extendedGcdText(const ExtendedGcd &e, const BigInteger &p) {
    return {"g = " + e.g.Str() + "\ns = " + e.s.Str() + "\nt = " + e.t.Str() + "\n",
            "\\( g = " + tex(e.g) + " \\), \\( s = " + tex(e.s) + " \\), \\( t = " + tex(e.t) +
                moduloLatex(p) + " \\).\n"};
}
