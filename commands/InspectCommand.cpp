/*
 * Reads f, p and the optional y and N from the boxes into one question, has the engine answer it,
 * and writes the facts as text lines. Failures leave in two ways: readers throw, which guarded
 * turns into a message in inspectCommand, while the integer tests return an Outcome that inspect
 * passes straight on. inspectText and readInspectText are inverse halves of one line format and
 * share its separator, as valueOf and InspectLine::known share the prefix that marks a missing
 * fact.
 */
#include "commands/InspectCommand.h"
#include "commands/BoxNumber.h"
#include "commands/CrcForms.h"
#include "commands/Guarded.h"
#include "commands/Protocol.h"
#include "commands/Reasons.h"
#include "engine/FieldInspector.h"
#include <utility>

namespace {

constexpr std::string_view separator = ": ";
// Written by valueOf and recognised by InspectLine::known, so a known value must not begin with
// these characters.
constexpr std::string_view unavailable = "unavailable (";

std::string valueOf(const Fact &fact) {
    return fact.isKnown() ? fact.value : std::string(unavailable) + fact.reason + ")";
}

// f, over GF(2) also from its full CRC form.
BigPoly readField(const Boxes &b, const BigInteger &p) {
    // The hex form is tested first because it is a bit pattern with coefficients 0 and 1, which
    // has a meaning only for p = 2.
    if (!isHexForm(b.x)) return readRegister(b, 'x');
    if (p != 2) throw qkBadInputException("a 0x… form is read only when p = 2");
    return crcPolynomial(b.x, CrcForm::Full);
}

// N from its box: a whole number of any size, "10^30" included.
BigInteger readExponent(const Boxes &b) {
    const BigPoly n = readRegister(b, 'm');
    const mpq_class &value = n.isZero() ? mpq_class(0) : n.coefficients()[0];
    // The degree test comes first in weight: "x + 3" has the constant 3, which would pass the
    // other two. 1/2 fails on its denominator and -3 on its sign.
    if (n.Deg() > 0 || value.get_den() != 1 || value < 0)
        throw BoxFault("N is not a whole number",
                       "In N (box m): the exponent must be a whole number ≥ 0.",
                       wholeBox('m', b.m));
    return BigInteger(value.get_num());
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::vector<std::pair<const char *, Fact>> crcFacts(const BigPoly &f) {
    // Reduced first, so that the forms see coefficients 0 and 1: 2x + 1 becomes 1, which has
    // degree 0 and gets no form, and x^3 + x has no constant term, so only its Koopman line is
    // unavailable.
    const BigPoly f2 = f.Mod(2);
    std::vector<std::pair<const char *, Fact>> out;
    const std::pair<const char *, CrcForm> forms[] = {{"crc normal", CrcForm::Normal},
                                                      {"crc reversed", CrcForm::Reversed},
                                                      {"crc koopman", CrcForm::Koopman},
                                                      {"crc full", CrcForm::Full}};
    for (const auto &[key, form] : forms) {
        if (f2.Deg() == 0)
            out.emplace_back(key, Fact::unavailable("f has degree 0 modulo p"));
        else if (form == CrcForm::Koopman && f2.GetCoeff(0) == 0)
            out.emplace_back(key, Fact::unavailable("f(0) = 0, and the Koopman form takes the "
                                                    "term 1 as given"));
        else
            out.emplace_back(key, Fact::known(crcFormText(f2, form)));
    }
    return out;
}

Outcome inspect(const Boxes &b) {
    const BigInteger p = readBoxNumber(b.p, "p");
    // p must be read before f, since readField decides by it whether a hex form is allowed.
    FieldQuestion q{readField(b, p), p, std::nullopt, std::nullopt};
    // A blank y or N stays nullopt, which is no error.
    if (!isBlank(b.y)) q.y = readRegister(b, 'y');
    if (!isBlank(b.m)) q.n = readExponent(b);
    if (isModular(p)) {
        if (auto fail = integerTest(b, 'x', q.f, p)) return *fail;
        if (q.y)
            if (auto fail = integerTest(b, 'y', *q.y, p)) return *fail;
    }
    const FieldFacts facts = qkInspectField(q);
    std::vector<InspectLine> lines;
    const auto add = [&](const char *key, const Fact &fact) {
        lines.push_back({key, valueOf(fact)});
    };
    add("degree", facts.degree);
    add("irreducible", facts.irreducible);
    add("factors", facts.factors);
    add("order of x", facts.orderOfX);
    add("primitive", facts.primitive);
    add("p^d - 1", facts.groupOrder);
    add("roots in GF(p)", facts.roots);
    if (p == 2)
        for (const auto &[key, fact] : crcFacts(q.f))
            add(key, fact);
    // These three have no line at all when the engine returns no fact, unlike an unavailable fact,
    // whose line gives the reason.
    if (facts.minimalPolynomialOfY) add("minimal polynomial of y", *facts.minimalPolynomialOfY);
    if (facts.orderOfY) add("order of y", *facts.orderOfY);
    if (facts.power) add("power", *facts.power);
    return Outcome::result(inspectText(lines));
}

} // namespace

Outcome inspectCommand(const Boxes &b) {
    return guarded(b, [&] { return inspect(b); });
}

bool InspectLine::known() const {
    return !value.starts_with(unavailable);
}

std::string inspectText(const std::vector<InspectLine> &lines) {
    std::string out;
    for (const InspectLine &line : lines) {
        out += line.key;
        out += separator;
        out += line.value;
        out += '\n';
    }
    return out;
}

std::vector<InspectLine> readInspectText(std::string_view text) {
    std::vector<InspectLine> out;
    while (!text.empty()) {
        // A last line without "\n" ends at the end of the text. For "a: 1" end is 4, and the clamp
        // below removes 4 characters, not 5, so the loop stops.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Splits at the first separator, so a value may contain ": " but a key may not. Lines
        // without one, blank lines included, are skipped.
        const size_t at = line.find(separator);
        if (at == std::string_view::npos) continue;
        out.push_back(
            {std::string(line.substr(0, at)), std::string(line.substr(at + separator.size()))});
    }
    return out;
}
