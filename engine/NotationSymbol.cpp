/*
 * Classifies typed text by its raw bytes, without decoding code points first. symbolAt gives the
 * kind and byte length of what starts at an offset, so a reader advances by that length; blankAt
 * and blankBefore measure blanks ahead of and behind an offset. The functions keep no state, and
 * bytes past the end read as 0.
 */
#include "engine/NotationSymbol.h"
#include <algorithm>

namespace {

// The length of the UTF-8 sequence that starts with c (1 for a stray byte).
std::size_t sequenceLength(unsigned char c) {
    // ASCII, continuation bytes, 0xc0 and 0xc1 fall through to 1.
    if (c >= 0xf0 && c < 0xf8) return 4;
    if (c >= 0xe0 && c < 0xf0) return 3;
    if (c >= 0xc2 && c < 0xe0) return 2;
    return 1;
}

// Byte `at` of text, 0 past its end.
unsigned char byteAt(std::string_view text, std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

} // namespace

namespace notation {

// Blanks have no kind of their own: a space comes back as Other, so a reader that skips blanks
// must ask blankAt.
Symbol symbolAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {Sym::End, 0};
    const char c = text[at];
    switch (c) {
    case '+': return {Sym::Plus, 1};
    case '-': return {Sym::Minus, 1};
    case '*': return {Sym::Times, 1};
    case '/': return {Sym::Slash, 1};
    case '^': return {Sym::Caret, 1};
    case '(': return {Sym::Open, 1};
    case ')': return {Sym::Close, 1};
    case 'x':
    case 'X': return {Sym::X, 1};
    case '.': return {Sym::Point, 1};
    default: break;
    }
    if (c >= '0' && c <= '9') return {Sym::Digit, 1};
    const unsigned char b = byteAt(text, at), b1 = byteAt(text, at + 1), b2 = byteAt(text, at + 2);
    if (b == 0xc2) {
        if (b1 == 0xb7) return {Sym::Times, 2}; // ·
        // The low digit of the byte is the value, 0xb2 for 2 and 0xb3 for 3; superscript 1 is 0xb9
        // and needs its own line.
        if (b1 == 0xb2 || b1 == 0xb3) return {Sym::Super, 2, b1 - 0xb0};
        if (b1 == 0xb9) return {Sym::Super, 2, 1};
    }
    if (b == 0xc3 && b1 == 0x97) return {Sym::Times, 2}; // ×
    if (b == 0xe2) {
        if ((b1 == 0x88 && b2 == 0x92) || (b1 == 0x80 && b2 == 0x93))
            return {Sym::Minus, 3}; // − and –
        // Only 0 and 4 to 9 are in this block: e2 81 b4 gives 0xb4 - 0xb0 = 4.
        if (b1 == 0x81 && (b2 == 0xb0 || (b2 >= 0xb4 && b2 <= 0xb9)))
            return {Sym::Super, 3, b2 - 0xb0};
    }
    // A sequence cut short by the end of the text counts only the bytes there: a final lone 0xe2
    // has length 1, not 3. The length is at least 1, so a reader always moves on.
    return {Sym::Other, std::min(sequenceLength(b), text.size() - at)};
}

std::size_t blankAt(std::string_view text, std::size_t at) {
    const unsigned char b = byteAt(text, at), b1 = byteAt(text, at + 1), b2 = byteAt(text, at + 2);
    if (b == ' ' || b == '\t' || b == '\r' || b == '\n') return 1;
    if (b == 0xc2 && b1 == 0xa0) return 2;                               // no-break space
    if (b == 0xe2 && b1 == 0x80 && (b2 == 0x89 || b2 == 0xaf)) return 3; // thin spaces
    return 0;
}

std::size_t blankBefore(std::string_view text, std::size_t at) {
    // The length must equal n, so that the blank ends exactly at `at`: for c2 a0, n = 1 sees a0
    // alone and fails, n = 2 matches. The test n <= at keeps at - n from wrapping round.
    for (std::size_t n = 1; n <= 3 && n <= at; ++n)
        if (blankAt(text, at - n) == n) return n;
    return 0;
}

} // namespace notation
