#pragma once
// The numbers typed into p, m and (for x^yInt) y.
#include "engine/BigInteger.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads p, m or an exponent from a box, exactly and in no locale: blanks and line breaks
// around the number are ignored, an empty box is 0, a whole number of any length and a
// whole-number expression with + - * ^ and parentheses ("2^255 - 19") are read as they
// are; a decimal number with a fraction or an exponent is truncated toward zero ("7.9"
// gives 7, "1.7e1" 17). A number past limits::maxBoxNumberBits, or other text, is a
// BoxFault (a qkFailure) that names the box and has the reason and the place.
BigInteger readBoxNumber(std::string_view text, const char *box);
// The value as a signed 64-bit word, if it is one.
std::optional<std::int64_t> wordOf(const BigInteger &v);
// The same for a number that must fit a word (m, an exponent): past the 64-bit range it
// is a BoxFault quoting the number as typed, `what` naming it ("In y: the exponent is
// 2^63, past the 64-bit range.").
std::int64_t readBoxWord(std::string_view text, const char *box, const std::string &what);

// At most the first 20 characters of text, unprintable bytes as '?', and "..."
// when some were left off: what a message may quote of the user's input.
std::string excerpt(std::string_view text);
