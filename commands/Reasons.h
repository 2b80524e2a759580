#pragma once
// Reasons for a person: what is wrong and where, naming the box ("In x, at character 7: a
// term is missing after '+'."), one source for the window and varnex-cli.
#include "commands/Boxes.h"
#include "commands/Outcome.h"
#include "engine/BigInteger.h"
#include "engine/Failures.h"
#include "engine/Notation.h"
#include <string>
#include <string_view>

// A failure with its reason for a person and the place it is about. Its description
// (what()) stays the short one, as the failure's class would give it.
class BoxFault : public qkFailure {
  public:
    BoxFault(const std::string &description, std::string reason, FaultPlace place)
        : qkFailure(description), reason_(std::move(reason)), place_(place) {}
    const std::string &reason() const { return reason_; }
    const FaultPlace &place() const { return place_; }

  private:
    std::string reason_;
    FaultPlace place_;
};

// A number as a reason quotes it: whole when short, else its size ("a number of 10,000,000
// digits"), so that a reason stays a sentence whatever was typed.
std::string numberText(const mpq_class &v);
// Whether numberText quotes v whole.
bool quotable(const mpq_class &v);
std::string numberText(const BigInteger &v);

// The text of box 'x', 'y', 'z', 'r', 'p' or 'm'.
const std::string &boxText(const Boxes &b, char box);
// The whole text of a box, as a place.
FaultPlace wholeBox(char box, std::string_view sent);

// "In x: clause." for a fault of the whole box.
std::string reasonIn(char box, const std::string &clause);
// "In x, at character 7: clause.", the character at byte `at` of the box's text as sent,
// counted from 1 as a person counts them; "at line 2, character 3" in a text of lines.
std::string reasonAt(char box, std::string_view sent, std::size_t at, const std::string &clause);

// A NotationFault in the text read as a BoxFault with its place in `sent`: the text read
// was `sent` with its line endings removed (inMod), or `sent` itself when not `joined`.
BoxFault misreadIn(char box, std::string_view sent, const NotationFault &fault,
                   const std::string &description, bool joined = true);
