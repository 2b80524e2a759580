#pragma once
// The hex forms CRC and LFSR tables give a polynomial f over GF(2) of degree w: full (bit
// i is the coefficient of x^i: 0x11021 is x^16 + x^12 + x^5 + 1), normal (the full form
// without x^w: 0x1021), reversed (the normal form's w bits mirrored: 0x8408) and
// Koopman's (the full form without the term 1: 0x8810). Writer and reader side by side.
#include "engine/BigPoly.h"
#include <string>
#include <string_view>

enum class CrcForm { Full, Normal, Reversed, Koopman };

// f's form with "0x" and upper-case digits, as many as its width needs (a normal form of
// width 32 keeps its leading zero: 0x04C11DB7). f has coefficients 0 and 1 and degree at
// least 1; the Koopman form also needs the term 1.
std::string crcFormText(const BigPoly &f, CrcForm form);
// The polynomial of a form: hex digits with or without "0x", blanks around them ignored.
// The forms other than the full one need f's degree, `width`; a form that does not fit
// it, or that cannot be one, is a qkBadInputException saying why.
BigPoly crcPolynomial(std::string_view hex, CrcForm form, long width = 0);
// The full form ("0x…") of the polynomial a form stands for: what the inspect command reads.
std::string fullCrcForm(std::string_view hex, CrcForm form, long width = 0);
// Whether a box's text is a hex form ("0x" first, blanks aside).
bool isHexForm(std::string_view text);
