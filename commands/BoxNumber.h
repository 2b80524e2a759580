#pragma once
#include <cstdint>
#include <string_view>

// Reads p, m or an exponent from a box: blanks and line breaks around the
// number are ignored, an empty box is 0, a whole number within 64 bits is read
// exactly, any other decimal number through a double truncated toward zero
// ("7.9" gives 7); NaN or a value outside 64 bits gives -2^63. Text that is not
// a decimal number is a qkBadEntryNumberException.
std::int64_t readBoxNumber(std::string_view text);
