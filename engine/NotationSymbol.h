#pragma once
// The notation's characters as its readers see them, one symbol at a time: besides ASCII,
// the forms people paste (the Unicode minus and the en dash, the middle dot and the times
// sign, superscript digits, no-break and thin spaces). Every reader of typed text classifies
// with these, so that a box number and a polynomial read the same characters alike.
#include <cstddef>
#include <string_view>

namespace notation {

enum class Sym {
    End,
    Plus,
    Minus,
    Times,
    Slash,
    Caret,
    Open,
    Close,
    X,
    Digit,
    Point,
    Super,
    Other
};

struct Symbol {
    Sym kind;
    std::size_t length; // bytes
    int digit = 0;      // of a superscript digit
};

// The symbol at byte `at` of text; End at its end. Other spans one UTF-8 sequence (one byte
// for a stray byte).
Symbol symbolAt(std::string_view text, std::size_t at);

// The bytes of the blank at byte `at` of text: 1 for a space, tab or line ending, more for
// a no-break or thin space; 0 for none.
std::size_t blankAt(std::string_view text, std::size_t at);
// The bytes of the blank that ends just before byte `at`, or 0.
std::size_t blankBefore(std::string_view text, std::size_t at);

} // namespace notation
