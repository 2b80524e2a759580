#pragma once
// The numbers typed into p, m and (for x^yInt) y.
#include <cstdint>
#include <string>
#include <string_view>

// Reads p, m or an exponent from a box: blanks and line breaks around the
// number are ignored, an empty box is 0, a whole number within 64 bits is read
// exactly, any other decimal number through a double truncated toward zero
// ("7.9" gives 7); a whole-number expression with + - * ^ and parentheses
// ("2^61 - 1") is read exactly; a value outside 64 bits gives -2^63. Other text is
// a BoxFault (a qkFailure) that names the box and has the reason and the place.
std::int64_t readBoxNumber(std::string_view text, const char *box);

// At most the first 20 characters of text, unprintable bytes as '?', and "..."
// when some were left off: what a message may quote of the user's input.
std::string excerpt(std::string_view text);
