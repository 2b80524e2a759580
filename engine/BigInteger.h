#pragma once
// BigInteger: an integer of unlimited size (GMP underneath), and the reduction
// into the residue class symmetric about zero that every modular result uses.
#include <compare>
#include <cstdint>
#include <gmpxx.h>
#include <string>
#include <string_view>

// An integer of unlimited size.
class BigInteger {
  public:
    BigInteger() = default;
    BigInteger(std::int64_t value);
    explicit BigInteger(std::string_view decimalText);
    explicit BigInteger(mpz_class value) : value_(std::move(value)) {}

    // The residue of this value modulo q (q >= 2) in the class symmetric about zero.
    BigInteger Mod(const BigInteger &q) const;
    std::string Str() const { return value_.get_str(); }

    friend bool operator==(const BigInteger &a, const BigInteger &b) {
        return a.value_ == b.value_;
    }
    friend auto operator<=>(const BigInteger &a, std::int64_t b) {
        return cmp(a.value_, mpz_class(static_cast<long>(b))) <=> 0;
    }
    friend bool operator==(const BigInteger &a, std::int64_t b) { return std::is_eq(a <=> b); }

    const mpz_class &value() const { return value_; }

  private:
    mpz_class value_;
};

// Reduces v into the residue class symmetric about zero modulo q (q >= 2).
void reduceSymmetric(mpz_class &v, const mpz_class &q);
