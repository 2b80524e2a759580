// Every failure says what is wrong and where, for a person: the fixed message, the
// reason naming the box, and the bytes of the box's text it is about.
#include "commands/CommandTable.h"
#include "engine/Limits.h"
#include <gtest/gtest.h>

namespace {

// One failing call: the command, its boxes and the three things the failure must report. It is a
// plain aggregate, so the rows below give their values in the order of these fields.
struct Reasoned {
    const char *command;
    Boxes in;
    // Compared exactly, and it depends on the command as well as the fault. A p that is not prime
    // gives "p is not prime" from div, the same with a full stop from factor, and "Bad entry" from
    // gcd.
    std::string message;
    std::string reason; // ending in "...": the reason starts so
    // The box's letter, then the first byte and the byte past the last, counted from 0. The reason
    // counts characters from 1, so the two differ: in "x^2 + + 3" character 7 is bytes 6 to 7.
    // After a two-byte superscript the gap changes: in the row with the times sign, character 6 is
    // bytes 6 to 8. Where something is missing at the end, both numbers are the same.
    FaultPlace place;
};

// GoogleTest finds this function through the argument's type, so it must stay in the same
// namespace as Reasoned; otherwise a failing row would be shown as raw bytes. The z and r boxes
// are left out because boxes() gives them the same text in every row.
void PrintTo(const Reasoned &c, std::ostream *os) {
    *os << c.command << " x=\"" << c.in.x << "\" y=\"" << c.in.y << "\" p=\"" << c.in.p << "\" m=\""
        << c.in.m << "\"";
}

// Takes the boxes in the order x, y, p, m, which is not the order of Boxes itself, where z and r
// come before p. A row that needs only p therefore passes empty texts for x and y first, as
// boxes("", "", "3", "") does.
Boxes boxes(const std::string &x, const std::string &y = "", const std::string &p = "",
            const std::string &m = "") {
    // z and r are filled as if an earlier result still stood in them. No row expects a fault in
    // either box, so what they hold must not change the outcome.
    return {x, y, "old z", "old r", p, m};
}

// Taken from the engine's constant, so the x^99999999 row follows a change of the limit. The eval
// row for x^4194305 has its limit written out and would have to be edited by hand.
const std::string readLimit = std::to_string(limits::maxReadExponent);

// Holds nothing, as each test gets its row from GetParam. The groups below all instantiate this
// one class, so a single test body checks them, and a group's name can select it in a test filter,
// such as Limits/Reasons.*.
class Reasons : public testing::TestWithParam<Reasoned> {};

TEST_P(Reasons, NameTheBoxAndThePlace) {
    const Reasoned &c = GetParam();
    // The pointer from findCommand is dereferenced at once, so a row must name a command that
    // exists.
    const Outcome out = runCommand(*findCommand(c.command), c.in);
    // A missing message becomes a text that no row expects, so it shows up as an ordinary mismatch
    // and the checks after it still run.
    EXPECT_EQ(out.message.value_or("<no message>"), c.message);
    const std::string reason = out.reason.value_or("<no reason>");
    // The three dots are cut off and only the part before them is compared, so "In x: result too
    // large: about ..." accepts whatever figure follows. Should the actual reason be shorter,
    // substr returns what there is and the comparison fails. Dots in the middle, as in the row
    // with 100000 letters, do not count: that reason is compared whole.
    if (c.reason.ends_with("..."))
        EXPECT_EQ(reason.substr(0, c.reason.size() - 3), c.reason.substr(0, c.reason.size() - 3))
            << reason;
    else
        EXPECT_EQ(reason, c.reason);
    // The box '-' marks a missing place. Zeros alone would not do, because an empty box is rightly
    // reported as 0 to 0, as in the gengroup row with no p. The three parts are printed one by one
    // so that a mismatch can be read.
    EXPECT_EQ(out.place.value_or(FaultPlace{'-', 0, 0}), c.place)
        << out.place.value_or(FaultPlace{}).box << " " << out.place.value_or(FaultPlace{}).begin
        << " " << out.place.value_or(FaultPlace{}).end;
    // A failed command must not hand back a z, neither a partial result nor the old text of the
    // box.
    EXPECT_FALSE(out.z);
}

// Texts that cannot be read at all. The place covers just the piece at fault: "2.5" in x^2.5 is
// bytes 2 to 5, and "x2" in 3x2 + 1 is bytes 1 to 3. Line and character appear together once the
// text has several lines, with \r\n as one break: in the two-line row the second line starts at
// byte 7, its '+' is character 4 at byte 10, and the missing term is therefore reported at
// character 5, byte 11.
INSTANTIATE_TEST_SUITE_P(
    Reading, Reasons,
    testing::Values(
        Reasoned{"add",
                 boxes("x^2 + + 3", "x + 1"),
                 "Bad entry",
                 "In x, at character 7: a term is missing after '+'.",
                 {'x', 6, 7}},
        Reasoned{"add",
                 boxes("x**2"),
                 "Bad entry",
                 "In x, at character 2: write powers with ^, as x^2, not x**2.",
                 {'x', 1, 3}},
        Reasoned{"add",
                 boxes("3x2 + 1"),
                 "Bad entry",
                 "In x, at character 2: write x^2 for a power of x.",
                 {'x', 1, 3}},
        Reasoned{"mul",
                 boxes("1,5x"),
                 "Bad entry",
                 "In x, at character 2: a comma cannot stand in a polynomial; write decimals "
                 "with a point (1.5) and numbers without separators (1500).",
                 {'x', 1, 2}},
        Reasoned{"sub",
                 boxes("x", "y^2 + 1"),
                 "Bad entry",
                 "In y, at character 1: 'y' is not the variable; polynomials here are in x "
                 "alone.",
                 {'y', 0, 1}},
        Reasoned{"add",
                 boxes("sin(x)"),
                 "Bad entry",
                 "In x, at character 1: 'sin' cannot be read; polynomials here are in x alone.",
                 {'x', 0, 3}},
        Reasoned{"add",
                 boxes("x^2 +\r\n3x +\n"),
                 "Bad entry",
                 "In x, at line 2, character 5: a term is missing after '+'.",
                 {'x', 11, 11}},
        Reasoned{"add", // a no-break space is a blank, not what the term is missing after
                 boxes("x^2 +\xc2\xa0"),
                 "Bad entry",
                 "In x, at character 7: a term is missing after '+'.",
                 {'x', 7, 7}},
        Reasoned{"add",
                 boxes("x\xc2\xb2 + \xc3\x97"),
                 "Bad entry",
                 "In x, at character 6: a term is missing after '+'.",
                 {'x', 6, 8}},
        Reasoned{"add",
                 boxes("(x + 1)(x"),
                 "Bad entry",
                 "In x, at character 8: this '(' is never closed.",
                 {'x', 7, 8}},
        Reasoned{"add",
                 boxes("x + 1)"),
                 "Bad entry",
                 "In x, at character 6: ')' has no matching '('.",
                 {'x', 5, 6}},
        Reasoned{"add",
                 boxes("x + 1/0"),
                 "Bad entry",
                 "In x, at character 7: the denominator is zero.",
                 {'x', 6, 7}},
        Reasoned{"add",
                 boxes("x^-1"),
                 "Bad entry",
                 "In x, at character 3: a power must be a whole number 0 or more.",
                 {'x', 2, 3}},
        Reasoned{"add",
                 boxes("x^2.5"),
                 "Bad entry",
                 "In x, at character 3: a power must be a whole number.",
                 {'x', 2, 5}},
        Reasoned{"add",
                 boxes("x^99999999"),
                 "Bad entry",
                 "In x, at character 3: the exponent is past the limit of " + readLimit + ".",
                 {'x', 2, 10}},
        Reasoned{"roots",
                 boxes("x^^2"),
                 "Bad entry or row-column mismatch",
                 "In x, at character 3: an exponent is missing after '^'.",
                 {'x', 2, 3}},
        Reasoned{"eval",
                 boxes("x", "abc"),
                 "Bad entry",
                 "In y, at character 1: 'abc' cannot be read; a number is expected here.",
                 {'y', 0, 3}},
        Reasoned{"add",
                 boxes("x", "", "seven"),
                 "Bad entry",
                 "In p, at character 1: 'seven' cannot be read; a whole number is expected, "
                 "such as 7 or 2^61 - 1.",
                 {'p', 0, 5}},
        Reasoned{"pow",
                 boxes("x + 1", " 2^"),
                 "Bad entry",
                 "In y, at character 4: a number is missing at the end.",
                 {'y', 3, 3}}));

// Texts that read well but ask for too much, or for a power below 0. The fault lies in the whole
// entry, so the place runs over all of the box. For zechlogs, 3^16 - 1 is 43046720, past 16777216.
// For gengroup with x^20 + x^3 + 1, 2^20 - 1 is only 1048575, within that bound, so it is the size
// of the result that refuses it. The last row has a p past 64 bits, whose field size must be given
// as a power and not multiplied out.
INSTANTIATE_TEST_SUITE_P(
    Limits, Reasons,
    testing::Values(
        Reasoned{"add",
                 boxes("(x + 1)^1000000"),
                 "Bad entry",
                 "In x, at character 1: this power is too large to expand: about ...",
                 {'x', 0, 15}},
        Reasoned{"factor",
                 boxes("x^40000 + 1"),
                 "Bad entry",
                 "In x: degree 40000 is past Factor's limit of 32768.",
                 {'x', 0, 11}},
        Reasoned{"gengroup",
                 boxes("x^20 + x^3 + 1", "", "2"),
                 "Bad entry",
                 "In x: result too large: about ...",
                 {'x', 0, 14}},
        Reasoned{"zechlogs",
                 boxes("x^16 + x + 2", "", "3"),
                 "Bad entry",
                 "In x: the field of 3^16 elements is too large: p^m - 1 may be at most "
                 "16777216.",
                 {'x', 0, 12}},
        Reasoned{"primpolys",
                 boxes("", "", "2", "63"),
                 "Bad entry",
                 "In m: the field of 2^63 elements is too large: p^m - 1 may be at most "
                 "67108864.",
                 {'m', 0, 2}},
        Reasoned{"pow",
                 boxes("x + 1", "-1"),
                 "Bad entry",
                 "In y: the exponent -1 is negative; x^yInt takes a whole number 0 or more.",
                 {'y', 0, 2}},
        Reasoned{"gengroup",
                 boxes("x^2 + 1", "", "2^64 + 13"),
                 "Bad entry",
                 "In x: the field of 18446744073709551629^2 elements is too large: p^m - 1 may "
                 "be at most 16777216.",
                 {'x', 0, 7}}));

// Texts that read well but whose value the command does not accept. The place is the whole box,
// blanks included, so " 0 " is 0 to 3 and an empty box 0 to 0. Some rules hold only with a
// modulus: mul refuses 1/2 here because p is 7. An empty x counts as the polynomial 0, which is
// not monic. In the last row x^2 = -1 over GF(3), so x^4 = 1: the powers of x repeat after 4 steps
// and not after 3^2 - 1 = 8, and the polynomial is not primitive.
INSTANTIATE_TEST_SUITE_P(
    Checks, Reasons,
    testing::Values(
        Reasoned{"mul",
                 boxes("1/2 x + 1", "x", "7"),
                 "x is not an integer polynomial",
                 "In x: the coefficient of x is 1/2, not a whole number; working modulo 7 takes "
                 "whole numbers.",
                 {'x', 0, 9}},
        Reasoned{"div",
                 boxes("x", "x", "4"),
                 "p is not prime",
                 "In p: 4 is not prime: it is 2 \xc3\x97 2.",
                 {'p', 0, 1}},
        Reasoned{"factor",
                 boxes("x^2 + 1", "", "91"),
                 "p is not prime.",
                 "In p: 91 is not prime: it is 7 \xc3\x97 13.",
                 {'p', 0, 2}},
        Reasoned{"gengroup",
                 boxes("x^2 + 1", "", ""),
                 "p is not prime",
                 "In p: the box is empty, and this command needs a prime p.",
                 {'p', 0, 0}},
        Reasoned{"xmody",
                 boxes("2x^2 + 1", "x", "3"),
                 "x is not an integer monic polynomial",
                 "In x: the leading term is 2 x^2, and a monic polynomial's leading coefficient "
                 "is 1.",
                 {'x', 0, 8}},
        Reasoned{"gcd",
                 boxes("x", "x/2 + 1", "5"),
                 "y is not an integer monic polynomial",
                 "In y: the coefficient of x is 1/2, not a whole number.",
                 {'y', 0, 7}},
        Reasoned{"zechlogs",
                 boxes("", "", "3"),
                 "x is not a monic integer poly",
                 "In x: the polynomial is 0, and a monic polynomial's leading coefficient is 1.",
                 {'x', 0, 0}},
        Reasoned{"div",
                 boxes("x", " 0 "),
                 "y cannot = 0",
                 "In y: y is the zero polynomial, and no polynomial can be divided by 0.",
                 {'y', 0, 3}},
        Reasoned{"xmodp",
                 boxes("x", "", "1"),
                 "p must be > 1",
                 "In p: p is 1, and x Mod p needs 2 or more.",
                 {'p', 0, 1}},
        Reasoned{"eval",
                 boxes("x", "1/2", "5"),
                 "y is not an integer",
                 "In y: 1/2 is not a whole number; evaluating modulo 5 takes one.",
                 {'y', 0, 3}},
        Reasoned{"primpolys",
                 boxes("", "", "3", ""),
                 "m must be > 0",
                 "In m: the box is empty, and the degree m must be 1 or more.",
                 {'m', 0, 0}},
        Reasoned{"gengroup",
                 boxes("x^2 + 1", "", "3"),
                 "Bad entry",
                 "In x: the polynomial is not primitive over GF(3).",
                 {'x', 0, 7}}));

// Two x side by side, hexadecimal, invisible characters: refused, saying what was typed.
INSTANTIATE_TEST_SUITE_P(
    Notation, Reasons,
    testing::Values(
        Reasoned{"add",
                 boxes("xx + 1"),
                 "Bad entry",
                 "In x, at character 1: two x stand side by side; write x^2 or x\xc2\xb7x.",
                 {'x', 0, 2}},
        Reasoned{"add",
                 boxes("x x + 1"),
                 "Bad entry",
                 "In x, at character 1: two x stand side by side; write x^2 or x\xc2\xb7x.",
                 {'x', 0, 3}},
        Reasoned{"add",
                 boxes("3x^2x"),
                 "Bad entry",
                 "In x, at character 2: two x stand side by side; write x^2 or x\xc2\xb7x.",
                 {'x', 1, 5}},
        Reasoned{"add",
                 boxes("0x1021"),
                 "Bad entry",
                 "In x, at character 1: '0x1021' is hexadecimal, which is not read here; the Field "
                 "Inspector (Commands menu, or varnex-cli inspect) reads a CRC's 0x… form when p = "
                 "2.",
                 {'x', 0, 6}},
        Reasoned{"factor",
                 boxes("x^2 + 1", "", "0x10"),
                 "Bad entry",
                 "In p, at character 1: '0x10' is hexadecimal, which is not read here.",
                 {'p', 0, 4}},
        Reasoned{"add",
                 boxes("x^2 + 1 \xe2\x80\xae"
                       "+ 2"),
                 "Bad entry",
                 "In x, at character 9: U+202E, an invisible formatting character cannot stand "
                 "here.",
                 {'x', 8, 11}},
        Reasoned{"add",
                 boxes("x^2 +\xe2\x80\x8b"
                       " 1"),
                 "Bad entry",
                 "In x, at character 6: U+200B, an invisible formatting character cannot stand "
                 "here.",
                 {'x', 5, 8}},
        Reasoned{"add",
                 boxes("\xef\xbb\xbf"
                       "x + 1"),
                 "Bad entry",
                 "In x, at character 1: a byte-order mark (U+FEFF) cannot stand here.",
                 {'x', 0, 3}},
        Reasoned{"add",
                 boxes(std::string(100000, 'q')),
                 "Bad entry",
                 "In x, at character 1: 'qqqqqqqqqqqqqqqqqqqq...' (a word of 100000 letters) "
                 "cannot be read; polynomials here are in x alone.",
                 {'x', 0, 100000}}));

// The box at fault is named, for checks and engine refusals alike; numbers too long to
// quote are given by their size, numbers past a word as typed.
INSTANTIATE_TEST_SUITE_P(
    BoxAtFault, Reasons,
    testing::Values(
        Reasoned{"xmody",
                 boxes("x", "x - x"),
                 "Bad entry",
                 "In y: y is the zero polynomial, and no polynomial can be divided by 0.",
                 {'y', 0, 5}},
        Reasoned{"pow",
                 boxes("x + 1", "1000000000"),
                 "Bad entry",
                 "In y: result too large: degree 1000000000, at most 4194304.",
                 {'y', 0, 10}},
        Reasoned{"pow",
                 boxes("x", "9223372036854775808"),
                 "Bad entry",
                 "In y: the exponent is 9223372036854775808, past the 64-bit range.",
                 {'y', 0, 19}},
        Reasoned{"pow",
                 boxes("x", "1e19"),
                 "Bad entry",
                 "In y: the exponent is 1e19, past the 64-bit range.",
                 {'y', 0, 4}},
        Reasoned{"primpolys",
                 boxes("", "", "2", "18446744073709551616"),
                 "Bad entry",
                 "In m: m is 18446744073709551616, past the 64-bit range.",
                 {'m', 0, 20}},
        Reasoned{"eval",
                 boxes("x^4194305", "1"),
                 "Bad entry",
                 "In x, at character 3: the exponent is past the limit of 4194304.",
                 {'x', 2, 9}},
        Reasoned{"gcd",
                 boxes("x^2 + 1", "x + 3", "15"),
                 "Bad entry",
                 "In p: 15 is not prime: it is 3 \xc3\x97 5.",
                 {'p', 0, 2}},
        Reasoned{
            "factor",
            boxes(
                "x^2 + 1", "",
                "10000000000000000000000000000000000000151000000000000000000000000000000000000363"),
            "p is not prime.",
            "In p: "
            "10000000000000000000000000000000000000151000000000000000000000000000000000000363 "
            "is not prime: it fails a strong probable-prime test.",
            {'p', 0, 80}},
        Reasoned{"div",
                 boxes("x", "x", "(2^61 - 1)^2"),
                 "p is not prime",
                 "In p: 5316911983139663487003542222693990401 is not prime: it is "
                 "2305843009213693951 \xc3\x97 2305843009213693951.",
                 {'p', 0, 12}},
        Reasoned{"factor",
                 boxes("7" + std::string(200, '0') + "x^2 + 1"),
                 "x is not a monic integer poly",
                 "In x: the leading coefficient, a number of 201 digits, is not 1.",
                 {'x', 0, 208}},
        Reasoned{"mul",
                 boxes("x + 1/3" + std::string(200, '0'), "x", "7"),
                 "x is not an integer polynomial",
                 "In x: the constant term is a fraction of 202 digits, not a whole "
                 "number; working modulo 7 takes whole numbers.",
                 {'x', 0, 207}}));

} // namespace
