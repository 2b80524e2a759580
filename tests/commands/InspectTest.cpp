/*
 * Runs inspectCommand on a polynomial f with a modulus p, an optional second polynomial y and an
 * optional exponent N, and compares the text it returns in z with answers known beforehand. The
 * table gpCases holds whole expected outputs; expectKeyAsGpFindsIt picks one key out of both the
 * expected and the actual text through valueOf, so a failure names the fact and the input. Other
 * tests cover the order of keys, the wording of facts that are unavailable, unreadable input, and
 * reading the text back. The CrcForms tests call crcFormText and crcPolynomial directly, without
 * the command.
 */
#include "commands/CrcForms.h"
#include "commands/InspectCommand.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// Each value below was checked against gp 2.15: polisirreducible, factormod, fforder (and
// for reducible f, Mod(x, f)^n = 1 with no n/q doing it), factor(p^d - 1), polrootsmod,
// minpoly and Mod(y, f)^N. Boxes: x = f, y, p, and N in m.
struct InspectCase {
    // Filled by position: f first, y second, two boxes left empty in these tests, p fifth, and N
    // sixth, which describe reads back as m.
    Boxes in;
    // One "key: value" line per fact. Leaving a line out is itself an expectation: the crc lines
    // stand only with p = 2, those on y only with a y, and power only with an N.
    const char *lines;
};

// Many entries can be checked by hand. For x^4 + x + 1 over GF(2), x has order 15, so y = x^3 has
// order 15 / gcd(15, 3) = 5; N = 10^30 is a multiple of 5, so the power is 1. In the first entry y
// = x^2 and N = 2^23 ask for x^(2^24); x has order 2^15 - 1, so the exponent comes down to 2^9 =
// 512 before f reduces it.
const InspectCase gpCases[] = {
    {{"x^16 + x^12 + x^5 + 1", "x^2", "", "", "2", "2^23"},
     "degree: 16\n"
     "irreducible: no\n"
     "factors: (x + 1)(x^15 + x^14 + x^13 + x^12 + x^4 + x^3 + x^2 + x + 1)\n"
     "order of x: 32767\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): 1\n"
     "crc normal: 0x1021\n"
     "crc reversed: 0x8408\n"
     "crc koopman: 0x8810\n"
     "crc full: 0x11021\n"
     "minimal polynomial of y: unavailable (f is reducible)\n"
     "order of y: 32767\n"
     "power: x^12 + x^9 + x^8 + x^7 + x^6 + x^5 + x^4 + x^3 + x^2\n"},
    {{"0x104C11DB7", "x^5 + 1", "", "", "2", "10^30"},
     "degree: 32\n"
     "irreducible: yes\n"
     "factors: (x^32 + x^26 + x^23 + x^22 + x^16 + x^12 + x^11 + x^10 + x^8 + x^7 + x^5 + x^4 + "
     "x^2 + x + 1)\n"
     "order of x: 4294967295\n"
     "primitive: yes\n"
     "p^d - 1: 4294967295 = 3 · 5 · 17 · 257 · 65537\n"
     "roots in GF(p): none\n"
     "crc normal: 0x04C11DB7\n"
     "crc reversed: 0xEDB88320\n"
     "crc koopman: 0x82608EDB\n"
     "crc full: 0x104C11DB7\n"
     "minimal polynomial of y: x^32 + x^30 + x^29 + x^28 + x^27 + x^26 + x^25 + x^24 + x^23 + x^21 "
     "+ x^16 + x^15 + x^14 + x^12 + x^10 + x^9 + x^6 + x^5 + x^4 + x^3 + 1\n"
     "order of y: 286331153\n"
     "power: x^29 + x^27 + x^25 + x^23 + x^20 + x^19 + x^18 + x^17 + x^16 + x^15 + x^8 + x^7 + x^3 "
     "+ x^2 + 1\n"},
    // 2^233 - 1's primes below the trial bound (each 1 mod 233) leave a 57-digit prime:
    // one missed would leave a composite past the digits split.
    {{"x^233 + x^74 + 1", "", "", "", "2", ""},
     "degree: 233\n"
     "irreducible: yes\n"
     "factors: (x^233 + x^74 + 1)\n"
     "order of x: 13803492693581127574869511724554050904902217944340773110325048447598591\n"
     "primitive: yes\n"
     "p^d - 1: 13803492693581127574869511724554050904902217944340773110325048447598591 = 1399 · "
     "135607 · 622577 · 116868129879077600270344856324766260085066532853492178431\n"
     "roots in GF(p): none\n"
     "crc normal: 0x00000000000000000000000000000000000000004000000000000000001\n"
     "crc reversed: 0x10000000000000000004000000000000000000000000000000000000000\n"
     "crc koopman: 0x10000000000000000000000000000000000000002000000000000000000\n"
     "crc full: 0x20000000000000000000000000000000000000004000000000000000001\n"},
    {{"x^4 + x + 1", "x^3", "", "", "2", "10^30"},
     "degree: 4\n"
     "irreducible: yes\n"
     "factors: (x^4 + x + 1)\n"
     "order of x: 15\n"
     "primitive: yes\n"
     "p^d - 1: 15 = 3 · 5\n"
     "roots in GF(p): none\n"
     "crc normal: 0x3\n"
     "crc reversed: 0xC\n"
     "crc koopman: 0x9\n"
     "crc full: 0x13\n"
     "minimal polynomial of y: x^4 + x^3 + x^2 + x + 1\n"
     "order of y: 5\n"
     "power: 1\n"},
    {{"x^4 + x^3 + x^2 + x + 1", "", "", "", "2", ""},
     "degree: 4\n"
     "irreducible: yes\n"
     "factors: (x^4 + x^3 + x^2 + x + 1)\n"
     "order of x: 5\n"
     "primitive: no\n"
     "p^d - 1: 15 = 3 · 5\n"
     "roots in GF(p): none\n"
     "crc normal: 0xF\n"
     "crc reversed: 0xF\n"
     "crc koopman: 0xF\n"
     "crc full: 0x1F\n"},
    {{"x^3 + 2x + 1", "x^2 + 1", "", "", "3", "100"},
     "degree: 3\n"
     "irreducible: yes\n"
     "factors: (x^3 - x + 1)\n"
     "order of x: 26\n"
     "primitive: yes\n"
     "p^d - 1: 26 = 2 · 13\n"
     "roots in GF(p): none\n"
     "minimal polynomial of y: x^3 + x^2 - x + 1\n"
     "order of y: 26\n"
     "power: - x^2 + x + 1\n"},
    {{"x^2 + 1", "x + 1", "", "", "3", "7"},
     "degree: 2\n"
     "irreducible: yes\n"
     "factors: (x^2 + 1)\n"
     "order of x: 4\n"
     "primitive: no\n"
     "p^d - 1: 8 = 2^3\n"
     "roots in GF(p): none\n"
     "minimal polynomial of y: x^2 + x - 1\n"
     "order of y: 8\n"
     "power: x - 1\n"},
    {{"x^5 + x^4 + 3x^2 + 2", "", "", "", "7", ""},
     "degree: 5\n"
     "irreducible: no\n"
     "factors: (x - 1)(x + 3)(x^3 - x^2 - 2x - 3)\n"
     "order of x: 342\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): 1, 4\n"},
    {{"x^3 - 2", "x", "", "", "7", "10"},
     "degree: 3\n"
     "irreducible: yes\n"
     "factors: (x^3 - 2)\n"
     "order of x: 9\n"
     "primitive: no\n"
     "p^d - 1: 342 = 2 · 3^2 · 19\n"
     "roots in GF(p): none\n"
     "minimal polynomial of y: x^3 - 2\n"
     "order of y: 9\n"
     "power: x\n"},
    {{"(x - 1)^2 (x + 2) x", "x + 3", "", "", "7", "5"},
     "degree: 4\n"
     "irreducible: no\n"
     "factors: (x - 1)^2(x)(x + 2)\n"
     "order of x: none\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): 0, 1^2, 5\n"
     "minimal polynomial of y: unavailable (f is reducible)\n"
     "order of y: 42\n"
     "power: 2 x^3 - 2x^2 - 3x - 2\n"},
    {{"x^2 + 3", "x", "", "", "65537", "12345"},
     "degree: 2\n"
     "irreducible: yes\n"
     "factors: (x^2 + 3)\n"
     "order of x: 131072\n"
     "primitive: no\n"
     "p^d - 1: 4295098368 = 2^17 · 3^2 · 11 · 331\n"
     "roots in GF(p): none\n"
     "minimal polynomial of y: x^2 + 3\n"
     "order of y: 131072\n"
     "power: 11858 x\n"},
    {{"x^4 + 1", "", "", "", "65537", ""},
     "degree: 4\n"
     "irreducible: no\n"
     "factors: (x + 16)(x - 16)(x + 4096)(x - 4096)\n"
     "order of x: 8\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): 16, 4096, 61441, 65521\n"},
    {{"x^3 + x + 3", "x + 5", "", "", "2^61 - 1", "10^30"},
     "degree: 3\n"
     "irreducible: no\n"
     "factors: (x - 788783326215542936)(x^2 + 788783326215542936x - 1084103055846882186)\n"
     "order of x: 2658455991569831743501771111346995200\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): 788783326215542936\n"
     "minimal polynomial of y: unavailable (f is reducible)\n"
     "order of y: 5316911983139663487003542222693990400\n"
     "power: - 265043827598788110x^2 - 652530048817373598x + 73567777422590284\n"},
    {{"x^2 - 3", "x", "", "", "2^61 - 1", ""},
     "degree: 2\n"
     "irreducible: yes\n"
     "factors: (x^2 - 3)\n"
     "order of x: 512409557603043100\n"
     "primitive: no\n"
     "p^d - 1: 5316911983139663487003542222693990400 = 2^62 · 3^2 · 5^2 · 7 · 11 · 13 · 31 · 41 · "
     "61 · 151 · 331 · 1321\n"
     "roots in GF(p): none\n"
     "minimal polynomial of y: x^2 - 3\n"
     "order of y: 512409557603043100\n"},
    {{"x^127 + x + 1", "", "", "", "2", ""},
     "degree: 127\n"
     "irreducible: yes\n"
     "factors: (x^127 + x + 1)\n"
     "order of x: 170141183460469231731687303715884105727\n"
     "primitive: yes\n"
     "p^d - 1: 170141183460469231731687303715884105727 = 170141183460469231731687303715884105727\n"
     "roots in GF(p): none\n"
     "crc normal: 0x00000000000000000000000000000003\n"
     "crc reversed: 0x60000000000000000000000000000000\n"
     "crc koopman: 0x40000000000000000000000000000001\n"
     "crc full: 0x80000000000000000000000000000003\n"},
    {{"(x^2 + x + 1)^3", "x", "", "", "2", ""},
     "degree: 6\n"
     "irreducible: no\n"
     "factors: (x^2 + x + 1)^3\n"
     "order of x: 12\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): none\n"
     "crc normal: 0x2B\n"
     "crc reversed: 0x35\n"
     "crc koopman: 0x35\n"
     "crc full: 0x6B\n"
     "minimal polynomial of y: unavailable (f is reducible)\n"
     "order of y: 12\n"},
    {{"x^8 + x^4 + x^3 + x^2", "", "", "", "2", ""},
     "degree: 8\n"
     "irreducible: no\n"
     "factors: (x)^2(x + 1)(x^5 + x^4 + x^3 + x^2 + 1)\n"
     "order of x: none\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): 0^2, 1\n"
     "crc normal: 0x1C\n"
     "crc reversed: 0x38\n"
     "crc koopman: unavailable (f(0) = 0, and the Koopman form takes the term 1 as given)\n"
     "crc full: 0x11C\n"},
    {{"x^11 + x + 3", "x + 1", "", "", "2^61 - 1", "5"},
     "degree: 11\n"
     "irreducible: no\n"
     "factors: (x^2 + 845997075043143072x + 774066865151309189)(x^3 - 890049947275543351x^2 + "
     "813584353467716040x + 772124120888552307)(x^6 + 44052872232400279x^5 - "
     "1004248993569774528x^4 + 481356493312746814x^3 - 273840322178371429x^2 - 709134459585779108x "
     "+ 69979358745529628)\n"
     "order of x: "
     "150306725297525326193815850738296241612545406502344103658176804233959844026210264758829559272"
     "645143729222451200\n"
     "primitive: no\n"
     "p^d - 1: unavailable (f is reducible)\n"
     "roots in GF(p): none\n"
     "minimal polynomial of y: unavailable (f is reducible)\n"
     "order of y: "
     "150306725297525326193815850738296241612545406502344103658176804233959844026210264758829559272"
     "645143729222451200\n"
     "power: x^5 + 5x^4 + 10x^3 + 10x^2 + 5x + 1\n"},
    {{"x^11 + x + 16", "x + 1", "", "", "2^61 - 1", "5"},
     "degree: 11\n"
     "irreducible: yes\n"
     "factors: (x^11 + x + 16)\n"
     "order of x: unavailable (factoring p^11 - 1 needs a 180-digit composite factor of Φ_11(p) "
     "split, past the 60 digits Varnex factors)\n"
     "primitive: unavailable (factoring p^11 - 1 needs a 180-digit composite factor of Φ_11(p) "
     "split, past the 60 digits Varnex factors)\n"
     "p^d - 1: unavailable (factoring p^11 - 1 needs a 180-digit composite factor of Φ_11(p) "
     "split, past the 60 digits Varnex factors)\n"
     "roots in GF(p): none\n"
     "minimal polynomial of y: x^11 - 11x^10 + 55x^9 - 165x^8 + 330x^7 - 462x^6 + 462x^5 - 330x^4 "
     "+ 165x^3 - 55x^2 + 12x + 14\n"
     "order of y: unavailable (factoring p^11 - 1 needs a 180-digit composite factor of Φ_11(p) "
     "split, past the 60 digits Varnex factors)\n"
     "power: x^5 + 5x^4 + 10x^3 + 10x^2 + 5x + 1\n"},
};

// Gives the value of the first line with this key, or nullopt when no line has it. Two absent
// lines compare equal as nullopt, while an absent line differs from one with an empty value;
// expectKeyAsGpFindsIt depends on both.
std::optional<std::string> valueOf(const std::string &text, const std::string &key) {
    for (const InspectLine &line : readInspectText(text))
        if (line.key == key) return line.value;
    return std::nullopt;
}

// Labels a failure with the input that caused it, since the tests loop over tables and the source
// line alone would not tell which entry failed.
std::string describe(const Boxes &b) {
    return "f = " + b.x + ", p = " + b.p + ", y = " + b.y + ", N = " + b.m;
}

// The key's line as the case expects it, or its absence where the case has none.
void expectKeyAsGpFindsIt(const std::string &key) {
    for (const InspectCase &c : gpCases) {
        // The command runs afresh for each key and entry, so every fact's test can be run alone.
        const Outcome out = inspectCommand(c.in);
        // Must come before *out.z, which is undefined on an empty optional. ASSERT_TRUE returns
        // from this helper, so the later entries are skipped; it also requires the helper to
        // return void.
        ASSERT_TRUE(out.z) << describe(c.in) << ": " << out.message.value_or("");
        // EXPECT rather than ASSERT, so one wrong value does not hide the results of the entries
        // after it.
        EXPECT_EQ(valueOf(*out.z, key), valueOf(c.lines, key)) << describe(c.in);
    }
}

// Each f in the table is monic, so its degree survives reduction modulo p. A leading term that
// vanishes is tested in EveryFactItCannotHaveSaysWhy, where 3x^2 + 1 modulo 3 has degree 0.
TEST(InspectFacts, Degree) {
    expectKeyAsGpFindsIt("degree");
}

TEST(InspectFacts, Irreducible) {
    expectKeyAsGpFindsIt("irreducible");
}

// Compared as text, so the order of the factors and the choice of residues count too: coefficients
// are written in the symmetric class, which turns 2x modulo 3 into - x.
TEST(InspectFacts, Factors) {
    expectKeyAsGpFindsIt("factors");
}

// A repeated factor multiplies the order by a power of p: x has order 3 modulo x^2 + x + 1 over
// GF(2), and the cube needs the first power of 2 that is at least 3, giving 3 · 4 = 12. Where x
// divides f no power of x is 1, and the answer is "none".
TEST(InspectFacts, OrderOfX) {
    expectKeyAsGpFindsIt("order of x");
}

// Irreducible alone is not enough. Over GF(2), x^4 + x^3 + x^2 + x + 1 is irreducible, but x has
// order 5 there and not 15, so it is not primitive.
TEST(InspectFacts, Primitive) {
    expectKeyAsGpFindsIt("primitive");
}

// This is the order of the multiplicative group of GF(p^d), which exists as a field only for
// irreducible f; a reducible f therefore expects "unavailable" with the reason.
TEST(InspectFacts, GroupOrderFactored) {
    expectKeyAsGpFindsIt("p^d - 1");
}

// Roots are written from 0 to p - 1, unlike the symmetric coefficients in the factors: modulo 7
// the factor x + 3 belongs to the root 4. A double root shows as 1^2.
TEST(InspectFacts, RootsInGFp) {
    expectKeyAsGpFindsIt("roots in GF(p)");
}

// The leading term is dropped and the rest is padded to the degree's width, four bits a digit
// rounded up: degree 127 takes 32 digits, nearly all of them zeros.
TEST(InspectFacts, CrcNormal) {
    expectKeyAsGpFindsIt("crc normal");
}

// The normal form's bits mirrored within the degree's width, not within whole digits: at degree 6,
// 0x2B is 101011 and becomes 110101, which is 0x35.
TEST(InspectFacts, CrcReversed) {
    expectKeyAsGpFindsIt("crc reversed");
}

// The full form shifted right by one bit, so 0x11021 becomes 0x8810. The lost bit is the term 1,
// which is why an f without that term has no such form.
TEST(InspectFacts, CrcKoopman) {
    expectKeyAsGpFindsIt("crc koopman");
}

TEST(InspectFacts, CrcFull) {
    expectKeyAsGpFindsIt("crc full");
}

// With f = x^4 + x + 1 and y = x^3, y has order 5, so it is a root of (x^5 - 1)/(x - 1) = x^4 +
// x^3 + x^2 + x + 1, the expected line.
TEST(InspectFacts, MinimalPolynomialOfY) {
    expectKeyAsGpFindsIt("minimal polynomial of y");
}

// Reducible f still has an answer when y shares no factor with it. For (x - 1)^2 (x + 2) x modulo
// 7, y = x + 3 takes the values 4, 1 and 3 at the roots, of orders 3, 1 and 6; their lcm 6 times 7
// for the squared factor gives 42.
TEST(InspectFacts, OrderOfY) {
    expectKeyAsGpFindsIt("order of y");
}

// For x^3 - 2 modulo 7, x^9 = 2^3 = 8 = 1, so N = 10 leaves x.
TEST(InspectFacts, Power) {
    expectKeyAsGpFindsIt("power");
}

TEST(InspectFacts, KeysComeInTheirOrder) {
    const Outcome out = inspectCommand({"x^4 + x + 1", "x^3", "", "", "2", "5"});
    ASSERT_TRUE(out.z);
    std::vector<std::string> keys;
    for (const InspectLine &line : readInspectText(*out.z))
        keys.push_back(line.key);
    // Vector equality pins the order and also rules out an extra or a missing line. The input has
    // p = 2, a y and an N so that all of the keys appear.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "degree", "irreducible", "factors", "order of x", "primitive", "p^d - 1",
                        "roots in GF(p)", "crc normal", "crc reversed", "crc koopman", "crc full",
                        "minimal polynomial of y", "order of y", "power"}));
    // No y, no N and p other than 2: only the facts of f.
    const Outcome plain = inspectCommand({"x^2 + 1", "", "", "", "3", ""});
    ASSERT_TRUE(plain.z);
    // These are the keys from degree to roots in GF(p) in the list above.
    EXPECT_EQ(readInspectText(*plain.z).size(), 7u);
}

// A fact that cannot be had does not fail the command: z is still filled and the reason stands in
// that fact's line, while other facts of the same input keep their values.
TEST(InspectFacts, EveryFactItCannotHaveSaysWhy) {
    struct Case {
        Boxes in;
        const char *key, *value;
    };
    // An empty p box counts as 0. For x + 1 over GF(2) the group has order 2^1 - 1 = 1 and x
    // equals 1, so x generates it and f is primitive; the factorization of 1 has no primes and is
    // written "1 = 1".
    const Case cases[] = {
        {{"x^4 + 1", "", "", "", "6", ""}, "factors", "unavailable (p = 6 is not prime)"},
        {{"x^4 + 1", "", "", "", "6", ""}, "degree", "4"},
        {{"x^4 + 1", "", "", "", "", ""}, "primitive", "unavailable (p = 0 is not prime)"},
        {{"3x^2 + 1", "", "", "", "3", "5"}, "power", "unavailable (f has degree 0 modulo p)"},
        {{"3x^2 + 1", "", "", "", "3", ""}, "degree", "0"},
        {{"x^2", "", "", "", "2", ""},
         "crc koopman",
         "unavailable (f(0) = 0, and the Koopman form takes the term 1 as given)"},
        {{"x^2", "", "", "", "2", ""}, "order of x", "none"},
        {{"x^2", "", "", "", "2", ""}, "primitive", "no"},
        {{"x", "", "", "", "2", ""}, "primitive", "no"},
        {{"x + 1", "", "", "", "2", ""}, "primitive", "yes"},
        {{"x + 1", "", "", "", "2", ""}, "p^d - 1", "1 = 1"},
        // Phi_11(2^61 - 1) leaves a composite of 180 digits after trial division.
        {{"x^11 + x + 16", "", "", "", "2^61 - 1", ""},
         "order of x",
         "unavailable (factoring p^11 - 1 needs a 180-digit composite factor of Φ_11(p) split, "
         "past the 60 digits Varnex factors)"},
    };
    for (const Case &c : cases) {
        const Outcome out = inspectCommand(c.in);
        ASSERT_TRUE(out.z) << c.in.x;
        // Comparing an optional with a plain value is false when the optional is empty, so a
        // missing line fails here too.
        EXPECT_EQ(valueOf(*out.z, c.key), c.value) << describe(c.in) << " " << c.key;
    }
}

TEST(InspectFacts, InputThatCannotBeReadIsBadEntryWithItsPlace) {
    struct Case {
        Boxes in;
        // Null where only the box at fault is checked and the wording is left open.
        const char *reason;
        char box;
    };
    // Characters are counted from 1, and the place may lie just past the end: "x^2 +" has five
    // characters, and the missing term is reported at character 6.
    const Case cases[] = {
        {{"x^2 +", "", "", "", "2", ""}, "In x, at character 6: a term is missing after '+'.", 'x'},
        {{"0x11", "", "", "", "3", ""}, "In x: a 0x… form is read only when p = 2.", 'x'},
        {{"0x1G", "", "", "", "2", ""}, "In x: 'G' is not a hex digit.", 'x'},
        {{"x^2 + 1", "", "", "", "3", "-1"},
         "In N (box m): the exponent must be a whole number ≥ 0.",
         'm'},
        {{"x^2 + 1", "x/2", "", "", "3", ""}, nullptr, 'y'},
        {{"x^2 + 1", "", "", "", "three", ""}, nullptr, 'p'},
    };
    for (const Case &c : cases) {
        const Outcome out = inspectCommand(c.in);
        // Unlike an unavailable fact, unreadable input must leave no result at all.
        EXPECT_FALSE(out.z) << describe(c.in);
        ASSERT_TRUE(out.reason) << describe(c.in);
        if (c.reason) {
            EXPECT_EQ(*out.reason, c.reason);
        }
        // Guards the dereference on the next line, as the check of out.reason does for the
        // comparison above.
        ASSERT_TRUE(out.place) << describe(c.in);
        EXPECT_EQ(out.place->box, c.box) << describe(c.in);
    }
}

TEST(InspectFacts, LinesReadBackAsWritten) {
    // The middle value holds ": " itself, so the reader has to split a line at the first separator
    // only.
    const std::vector<InspectLine> lines{
        {"degree", "16"}, {"order of x", "unavailable (a: b)"}, {"factors", "(x + 1)^2"}};
    EXPECT_EQ(readInspectText(inspectText(lines)), lines);
    EXPECT_EQ(inspectText(lines),
              "degree: 16\norder of x: unavailable (a: b)\nfactors: (x + 1)^2\n");
    // Whether a fact was had travels with the line read back; the window keys on it.
    std::vector<bool> known;
    for (const InspectLine &line : readInspectText(inspectText(lines)))
        known.push_back(line.known());
    EXPECT_EQ(known, std::vector<bool>({true, false, true}));
}

TEST(InspectFacts, FactorsAndPowerReadBackAsPolynomials) {
    // The window puts them into z: what it writes must read as f and as the power.
    const Outcome out = inspectCommand({"2x^4 + 2x^3 + x + 1", "", "", "", "3", ""});
    // Guards both dereferences below; valueOf in turn must find the factors line.
    ASSERT_TRUE(out.z);
    const std::string factors = *valueOf(*out.z, "factors");
    // The leading coefficient 2 is -1 modulo 3, so it appears as a bare minus sign in front of the
    // monic factors.
    EXPECT_EQ(factors, "-(x - 1)^3(x + 1)");
    // Expanded over the integers the product is -x^4 + 2x^3 + ... and differs from f by multiples
    // of 3, so both sides are reduced before comparing.
    EXPECT_EQ(BigPoly(factors).Mod(3), BigPoly("2x^4 + 2x^3 + x + 1").Mod(3));
}

TEST(CrcForms, KnownPolynomialsInEveryForm) {
    struct Case {
        const char *f, *normal, *reversed, *koopman, *full;
    };
    // For x^8 + x^2 + x + 1 the full form is 0x107. Without its top bit it is 0x07, which mirrored
    // in 8 bits is 0xE0, and 0x107 shifted right by one is 0x83.
    const Case cases[] = {
        {"x^16 + x^12 + x^5 + 1", "0x1021", "0x8408", "0x8810", "0x11021"},
        {"x^32 + x^26 + x^23 + x^22 + x^16 + x^12 + x^11 + x^10 + x^8 + x^7 + x^5 + x^4 + x^2 + x "
         "+ 1",
         "0x04C11DB7", "0xEDB88320", "0x82608EDB", "0x104C11DB7"},
        {"x^8 + x^2 + x + 1", "0x07", "0xE0", "0x83", "0x107"},
        {"x + 1", "0x1", "0x1", "0x1", "0x3"},
    };
    for (const Case &c : cases) {
        const BigPoly f(c.f);
        const std::pair<CrcForm, const char *> forms[] = {{CrcForm::Normal, c.normal},
                                                          {CrcForm::Reversed, c.reversed},
                                                          {CrcForm::Koopman, c.koopman},
                                                          {CrcForm::Full, c.full}};
        for (const auto &[form, text] : forms) {
            EXPECT_EQ(crcFormText(f, form), text) << c.f;
            // The way back needs the degree, since the normal and reversed forms do not show their
            // leading term: 0x1021 alone could belong to any width that holds it.
            EXPECT_EQ(crcPolynomial(text, form, f.Deg()), f) << c.f << " from " << text;
        }
    }
}

TEST(CrcForms, FormsThatCannotBeOneAreRefused) {
    // Bit 16 is set, but a normal form of width 16 holds only the terms below x^16.
    EXPECT_THROW(crcPolynomial("0x11021", CrcForm::Normal, 16), qkBadInputException);
    // The top bit of this form stands for x^16 and has to be set; 0x0810 leaves it clear.
    EXPECT_THROW(crcPolynomial("0x0810", CrcForm::Koopman, 16), qkBadInputException);
    EXPECT_THROW(crcPolynomial("0x1021", CrcForm::Reversed, 0), qkBadInputException);
    EXPECT_THROW(crcPolynomial("0x", CrcForm::Full), qkBadInputException);
    // Zero has no leading term, so it gives no polynomial to return.
    EXPECT_THROW(crcPolynomial("0x0", CrcForm::Full), qkBadInputException);
    // The 0x prefix may be left out, and spaces around the digits are ignored.
    EXPECT_EQ(crcPolynomial(" 1021 ", CrcForm::Normal, 16), BigPoly("x^16 + x^12 + x^5 + 1"));
}

} // namespace
