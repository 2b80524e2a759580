/*
 * Composes the help text chapter by chapter from prose written here and examples fetched by id, so
 * the inputs and results shown come from the example table. HelpWriter collects everything in one
 * string and remembers the boxes of the last example, so that the next one lists just what
 * changed. The order of the calls therefore matters: moving, adding or removing an example changes
 * what the following one prints. The line endings are converted once, at the very end.
 */
#include "ui/HelpText.h"
#include "commands/CommandTable.h"
#include "ui/HelpExamples.h"
#include <sstream>

namespace {

// The help is written with "\n"; it is delivered with CR LF line endings.
class HelpWriter {
  public:
    // Paragraphs and examples already end with a blank line, so the two extra newlines set a new
    // chapter off with three; the first heading gets none. The tabs push the title towards the
    // middle. Their count must not be negative, as the cast would turn it into a huge length.
    void heading(const char *title, int tabs) {
        if (!text_.empty()) text_ += "\n\n";
        text_ += std::string(static_cast<size_t>(tabs), '\t') + title + "\n\n";
    }
    void para(const char *prose) { text_ += std::string(prose) + "\n\n"; }

    // The boxes the reader fills (those that differ from the last example),
    // the button, and what the command writes.
    void example(const char *id) {
        // An unknown id throws std::logic_error out of helpText().
        const HelpExample &e = helpExample(id);
        // The rows hold references, not copies, so last_ must keep its old values until the loop
        // is done.
        const struct {
            const char *name;
            const std::string &now, &before;
        } boxes[] = {{"x", e.in.x, last_.x},
                     {"y", e.in.y, last_.y},
                     {"p", e.in.p, last_.p},
                     {"m", e.in.m, last_.m}};
        // If the last example had x = "x + 1" and y = "2" and this one has the same x and an empty
        // y, the text is just "Clear y."; the unchanged x is not mentioned.
        for (const auto &box : boxes)
            if (box.now != box.before)
                text_ += box.now.empty()
                             ? std::string("Clear ") + box.name + ".\n"
                             : std::string("Type in ") + box.name + ":\n" + box.now + "\n";
        // The result is dereferenced at once, so an example has to name a command that
        // findCommand() finds.
        const std::string caption(findCommand(e.command)->caption);
        // Here z is the last line alone, stored without its newline: one is added unconditionally,
        // and a second would leave a gap. The full z in the other branch may end either way.
        if (e.lastLineOnly)
            text_ += "Press " + caption + ". The last line of z is:\n" + e.z + "\n";
        else
            text_ += "Press " + caption + ". z shows:\n" + withNewline(e.z);
        // An empty r means that the command wrote no remainder worth showing, so the text does not
        // mention the box.
        if (!e.r.empty()) text_ += "and r shows:\n" + withNewline(e.r);
        text_ += "\n";
        // Comes last because the rows above refer to last_.
        last_ = e.in;
    }
    // Lets the next example list every box again.
    void forgetBoxes() { last_ = Boxes{}; }

    // "a\nb" becomes "a\r\nb". The collected text must hold bare "\n" endings, since a "\r"
    // already in it would be kept and followed by another.
    std::string crlf() const {
        std::string out;
        for (char c : text_)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    }

  private:
    // "5" becomes "5\n", "5\n" stays as it is, and an empty text becomes one empty line. The test
    // for empty has to come first because back() is undefined on an empty string.
    static std::string withNewline(const std::string &s) {
        return s.empty() || s.back() != '\n' ? s + "\n" : s;
    }
    std::string text_;
    // What the reader's boxes are taken to hold: the inputs of the last example, or a fresh Boxes
    // after forgetBoxes().
    Boxes last_;
};

} // namespace

// forgetBoxes() is called where a reader may start afresh, so that the next example is complete by
// itself. Examples that follow one another without it build on the inputs above them.
std::string helpText() {
    HelpWriter h;
    h.heading("Introduction", 6);
    h.para("Varnex is a calculator for polynomials in one variable x. Coefficients are whole "
           "numbers or "
           "fractions of any length: 1/3 x^2 - 123456789012345678901234567890 x + 7 is fine.");
    h.para(
        "It does ordinary arithmetic over the rationals and modular arithmetic modulo a number p; "
        "it "
        "factors over the integers and over the finite field GF(p); it finds every real and "
        "complex root "
        "of a polynomial to 16 digits; and it lists primitive polynomials, the finite fields they "
        "generate and their Zech logarithms.");
    h.para(
        "Type polynomials into the boxes x and y, a modulus into p and a degree into m, then press "
        "a "
        "command button. The result appears in z; Div also writes its remainder into r. The "
        "buttons "
        "x->y, z->x, r->y and the like copy one box into another, so a result can become the next "
        "operand.");
    h.para("Notes is a scratch pad of its own. x->Notes, y->Notes, z->Notes and r->Notes append "
           "that box to "
           "it under a label such as \"z =\", as a record of your work. \"show Notes\" shows the "
           "Notes "
           "window and \"hide Notes\" puts it away; its text stays until Varnex ends. You may type "
           "into it "
           "too.");

    h.heading("Arithmetic Examples", 6);
    h.para("Spaces are optional and terms may come in any order: x^2-3x+2 and 2 - 3x + x^2 are the "
           "same "
           "polynomial as x^2 - 3x + 2. Type or paste the text; a polynomial may run over several "
           "lines.");
    h.para("Leave p empty for ordinary arithmetic.");
    h.example("add");
    h.example("sub");
    h.example("mul");
    h.example("div");
    h.para("Div is a Euclidean division: x = z*y + r, and r has a lower degree than y. Check it "
           "with the "
           "copy buttons: press z->x, then Mul:");
    // The writer knows nothing of the copy buttons. If x here differs from the x of the division,
    // it is still listed under "Type in x", and the reader can compare it with what z->x produced.
    h.example("mulBack");
    h.para("Now press z->x, then r->y, then Add, and the dividend comes back:");
    h.example("addBack");
    h.para("Fractions work the same way.");
    h.forgetBoxes();
    h.example("addFractions");
    h.example("subFractions");
    h.example("mulFractions");
    h.example("divFractions");
    h.para("Eval computes the value of x at the number in y, exactly:");
    h.example("eval");
    h.para("x Mod y gives the remainder of x divided by y. With the x and y of the fractions "
           "example:");
    // The prose points back to inputs from several examples ago, so they are listed again in full
    // and not as changes since Eval.
    h.forgetBoxes();
    h.example("xModY");
    h.para("x^yInt raises x to the whole-number power typed in y:");
    h.example("power");
    h.para("GCD gives the greatest common divisor of x and y, scaled so that its leading "
           "coefficient is 1:");
    h.example("gcd");
    h.para("Find Roots lists every real and complex root of x as (real part,imaginary part), each "
           "correct "
           "to the 16 digits shown. It computes at 128 digits and more where roots lie close "
           "together. "
           "Below \"Polynomial(root):\" it shows the value of x at each root, computed with guard "
           "digits "
           "beyond the 128: values this small show how accurate the roots are. A repeated root is "
           "listed "
           "once for each time it is repeated. Find Roots ignores p.");
    h.forgetBoxes();
    h.example("roots");
    // The factors named here multiply to (x^2 - 3x + 2)(x^2 - 3x + 3) = x^4 - 6x^3 + 14x^2 - 15x +
    // 6, the quartic whose 15 is used again under Modular Arithmetic. The complex pair is (3 +-
    // sqrt(-3))/2.
    h.para(
        "Factor splits a polynomial with whole-number coefficients and leading coefficient 1 into "
        "irreducible factors over the integers. The first line counts the different factors; a "
        "repeated factor is written (f)^k. The factors match the roots found above: x - 2 and x - "
        "1 "
        "for the roots 2 and 1, and x^2 - 3x + 3 for the complex pair 1.5 +- 0.866i.");
    h.example("factor");
    h.example("factorNinth");
    h.para("x^4 + 1 is irreducible over the integers, although it splits modulo every prime (see "
           "Modular "
           "Arithmetic). Varnex proves the factors it lists irreducible, so the count is always "
           "exact.");

    h.heading("Modular Arithmetic", 5);
    h.para("When p holds a whole number greater than 1, every command except Find Roots works "
           "modulo p, "
           "and only polynomials with whole-number coefficients can be used. x Mod p reduces x "
           "modulo p:");
    h.forgetBoxes();
    h.example("xModPTwo");
    h.example("xModPTwoPoly");
    h.example("xModPFive");
    // Modulo 5 the residue 3 is written 3 - 5 = -2. Modulo 6 the residue 4 becomes -2, but 3 stays
    // 3, because for an even p the upper end p/2 is included and -p/2 is not.
    h.para(
        "Results are written with the residues symmetric about zero: -2 ... 2 for p = 5, and in "
        "general -(p-1)/2 ... (p-1)/2 for an odd p. For an even p they run from -(p/2 - 1) to p/2, "
        "-2 ... 3 for p = 6:");
    h.example("xModPSix");
    h.para("Add, Sub and Mul work for any p > 1, prime or not:");
    h.example("addModFive");
    h.para(
        "Div and x Mod y need a prime p and polynomials with leading coefficient 1; GCD needs the "
        "leading coefficients 1 too.");
    h.example("divModThree");
    h.para("With a prime p, Factor factors over GF(p). After the factors it shows their product "
           "modulo p, "
           "which is x reduced modulo p, and the same product over the integers:");
    h.forgetBoxes();
    h.example("factorGF2");
    h.example("factorX4GF2");
    // The primes depend on the quartic: x^2 - 3x + 3 has discriminant -3, which is a square modulo
    // 31 and 37 (both 1 modulo 3) but not modulo 41 (2 modulo 3). Another example polynomial would
    // need other primes and another bound than 2*15.
    h.para(
        "When the product over Z equals x, the factors modulo p are the factors over the integers. "
        "That happens once p exceeds twice the largest coefficient that can occur in a factor. For "
        "our quartic the largest coefficient is 15, so try p = 2*15 + 1 = 31 first. Modulo 31 and "
        "37 "
        "the quartic splits further and the product over Z differs from x; modulo 41 it does not:");
    h.example("factorGF31");
    h.example("factorGF41");
    h.para(
        "This test cannot work for x^4 + 1: it is reducible modulo every prime, so no p shows it "
        "irreducible. That is why Varnex factors over the integers directly when p is empty.");

    h.heading("Primitive Polynomials", 5);
    // For p = 3 and m = 2 the count is phi(8)/2 = 4/2 = 2, which are the two polynomials x^2 - x -
    // 1 and x^2 + x - 1 named below.
    h.para("A polynomial f of degree m is primitive over GF(p) when x, taken modulo f and p, runs "
           "through "
           "all p^m - 1 nonzero elements of the field GF(p^m) before it returns to 1. PrimPolys "
           "lists every "
           "primitive polynomial of degree m over GF(p): the irreducible factors of x^(p^m - 1) - "
           "1 of "
           "degree m whose roots have the full order p^m - 1. It checks that it found exactly "
           "phi(p^m - 1)/m of them, phi being Euler's function, before it shows the list.");
    h.para("The framed box holds m and three buttons: PrimPolys reads p and m; genGroup and Zech "
           "Logs read "
           "p and the polynomial in x, and take m from its degree.");
    h.forgetBoxes();
    h.example("primPolys");
    h.para("Take f = x^2 - x - 1 and p = 3. Its cyclic group can be computed member by member with "
           "x Mod y, f in y:");
    h.example("groupByHand");
    // From x^4 = -1 the second half is the first with its sign changed: x^5 = - x, x^6 = - x - 1,
    // x^7 = x - 1 and x^8 = 1. The Zech logarithm check further down relies on these values.
    h.para("By hand, use x^2 = x + 1 (set f to zero) and reduce modulo 3: x^3 = x^2 + x = 2x + 1 = "
           "- x + 1, "
           "x^4 = - x^2 + x = -1, and so on, until x^8 = 1 closes the group:");
    h.example("groupCloses");
    h.para("genGroup produces the whole list at once, by repeated multiplication by x:");
    h.forgetBoxes();
    h.example("genGroup");
    h.para("Try x^2 + x - 1, the other primitive polynomial for p = 3, m = 2: its group has its "
           "own order.");
    h.para(
        "Members multiply by adding exponents modulo c = p^m - 1 = 8: x^i * x^j = x^((i + j) mod "
        "8), for "
        "example x^2 * x^7 = x^9 = x^1. With the zero polynomial the eight members make the field "
        "of 9 "
        "elements. Sums are taken coefficient by coefficient modulo 3: x^1 + x^2 = x + (x + 1) = "
        "2x + 1 = - x + 1 = x^3.");
    // The formula agrees with the sum worked out above: for i = 2 and j = 1 it gives x^(1 + Z(1))
    // = x^(1 + 2) = x^3.
    h.para("Zech logarithms make sums as easy as products. Z(n) is the exponent with x^Z(n) = x^n "
           "+ 1, "
           "and -1 marks x^n + 1 = 0. Then x^i + x^j = x^j (x^(i-j) + 1) = x^(j + Z(i-j)). Zech "
           "Logs lists "
           "Z(0), Z(1), ...:");
    h.forgetBoxes();
    h.example("zechLogs");
    // These lines hold for f = x^2 - x - 1 alone; with the other primitive polynomial the group
    // order, and with it the logarithms, would change.
    h.para(
        "Check them against the group: x^0 + 1 = -1 = x^4, so Z(0) = 4; x^1 + 1 = x^2, Z(1) = 2; "
        "x^2 + 1 = x + 2 = x - 1 = x^7, Z(2) = 7; x^3 + 1 = - x + 2 = - x - 1 = x^6, Z(3) = 6; "
        "x^4 + 1 = 0, Z(4) = -1; x^5 + 1 = - x + 1 = x^3, Z(5) = 3; x^6 + 1 = - x = x^5, Z(6) = 5; "
        "x^7 + 1 = x = x^1, Z(7) = 1.");
    // 255 = 3 * 5 * 17, so phi(255)/8 = (2 * 4 * 16)/8 = 16. The 35 factors have the degrees that
    // divide 8: one of degree 1, one of degree 2, three of degree 4 and thirty of degree 8.
    h.para("A note on size, with p = 2 and m = 8: GF(256) has 255 group members, and there are 16 "
           "primitive polynomials of degree 8. x^255 - 1 has 35 irreducible factors over GF(2); 30 "
           "of them "
           "have degree 8 and 16 of those are primitive. Long results are easiest to read in "
           "Notes: press "
           "z->Notes and \"show Notes\".");
    h.forgetBoxes();
    h.example("primPolysEight");
    h.para("genGroup with x^8 + x^7 + x^2 + x + 1 is fast; its 255 lines end with:");
    h.forgetBoxes();
    h.example("genGroupEight");
    // The step before is x^254 = x^7 + x^6 + x + 1, and x times that is the sum shown. The two
    // examples that follow keep the boxes of genGroupEight, so just their changes are listed.
    h.para("Multiply once more by x: x^255 = x^8 + x^7 + x^2 + x = 1, since x^8 = x^7 + x^2 + x + "
           "1 modulo 2. "
           "Varnex agrees:");
    h.example("closesEight");
    h.example("closesEightModF");
    h.para("Suggestions for improving Varnex and this help are welcome.");
    return h.crlf();
}
