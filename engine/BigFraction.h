#pragma once
// BigFraction: a rational number of unlimited size, read from and written in
// the calculator's notation ("-7/4").
#include "engine/BigInteger.h"
#include <gmpxx.h>
#include <string>
#include <string_view>

// A fraction of two BigIntegers, always in lowest terms with a positive denominator.
class BigFraction {
  public:
    BigFraction() = default;
    BigFraction(const BigInteger &value) : value_(value.value()) {}
    explicit BigFraction(std::string_view text);
    explicit BigFraction(mpq_class value) : value_(std::move(value)) {}

    BigInteger Num() const { return BigInteger(value_.get_num()); }
    BigInteger Den() const { return BigInteger(value_.get_den()); }
    bool isInteger() const { return value_.get_den() == 1; }
    std::string Str() const;

    friend bool operator==(const BigFraction &a, const BigFraction &b) = default;
    friend bool operator==(const BigFraction &a, std::int64_t b) {
        return a.isInteger() && BigInteger(a.value_.get_num()) == b;
    }

    const mpq_class &value() const { return value_; }

  private:
    mpq_class value_;
};
