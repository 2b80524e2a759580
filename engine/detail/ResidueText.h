#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// The text of polynomials with residue coefficients 0 <= c < p, written in the
// symmetric class ("x^3 - x + 1" over GF(3)). Tables print millions of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ResidueText {
  public:
    // For polynomials of degree below m, 1 <= m <= 63.
    ResidueText(std::uint64_t p, std::size_t m);

    // Room enough for one polynomial's text: at most 63 terms of
    // " - " + 20 digits + " x^" + 2 digits (and a term slot's slack).
    static constexpr std::size_t room = std::size_t{63} * 32;

    // Writes c (lowest first, at most m of them) at out, which has room bytes
    // free; returns the end of the text.
    char *write(char *out, const std::vector<std::uint64_t> &c) const;

  private:
    char *writeTerm(char *out, bool leading, std::size_t power, std::uint64_t c) const;

    // A term's text in a fixed slot, copied whole: one move, no length-driven copy.
    struct Term {
        char text[16];
        std::uint8_t size;
    };

    std::uint64_t p_;
    std::vector<std::string> powers_; // "", "x", "x^2", ...
    // For a small field every term's text made once: later terms at
    // [power * p + c], leading terms after them; c = 0 has the empty text.
    std::vector<Term> terms_;
};
