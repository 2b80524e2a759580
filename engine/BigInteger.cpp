#include "engine/BigInteger.h"
#include "engine/Notation.h"
#include "engine/detail/Modulus.h"

BigInteger::BigInteger(std::int64_t value) : value_(static_cast<long>(value)) {}

BigInteger::BigInteger(std::string_view decimalText) : value_(readInteger(decimalText)) {}

void reduceSymmetric(mpz_class &v, const mpz_class &q) {
    mpz_fdiv_r(v.get_mpz_t(), v.get_mpz_t(), q.get_mpz_t());
    // The upper end is (q-1)/2 for odd q and q/2 for even q: floor(q/2) in both cases.
    // Kept between calls: this runs once a coefficient, and a new number is an allocation.
    static thread_local mpz_class half;
    mpz_tdiv_q_2exp(half.get_mpz_t(), q.get_mpz_t(), 1);
    if (v > half) v -= q;
}

BigInteger BigInteger::Mod(const BigInteger &q) const {
    mpz_class r = value_;
    reduceSymmetric(r, checkedModulus(q));
    return BigInteger(std::move(r));
}
