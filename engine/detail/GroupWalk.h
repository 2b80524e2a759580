#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Word-level arithmetic in GF(p)[x]/(f) for a monic f: the successive powers
// x^0, x^1, ... of x, one multiplication by x per step. Private to the engine.
#include "engine/detail/WordArithmetic.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class GroupWalk {
  public:
    // f's coefficients lowest first, residues 0 <= c < p, monic, degree >= 1.
    GroupWalk(const std::vector<std::uint64_t> &f, std::uint64_t p);

    const std::vector<std::uint64_t> &element() const { return digits_; }
    bool isOne() const;
    void timesX();
    // The element's digits as one number in base p (only for p^m small enough).
    std::uint64_t index() const;

  private:
    std::uint64_t p_;
    std::vector<std::uint64_t> negF_;      // -f_i mod p, i < m
    std::vector<std::uint64_t> multiples_; // lead * -f_i mod p, row by lead (small p only)
    std::vector<std::uint64_t> digits_;
};
