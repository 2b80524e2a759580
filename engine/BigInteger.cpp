#include "engine/BigInteger.h"
#include "engine/Notation.h"
#include "engine/detail/Modulus.h"

BigInteger::BigInteger(std::int64_t value) : value_(static_cast<long>(value)) {}

BigInteger::BigInteger(std::string_view decimalText) : value_(readInteger(decimalText)) {}

void reduceSymmetric(mpz_class &v, const mpz_class &q) {
    // The upper end is (q-1)/2 for odd q and q/2 for even q: floor(q/2) in both cases.
    // This runs once a coefficient: a word's residue is taken in the word, no number made.
    if (mpz_size(q.get_mpz_t()) == 1 && mpz_size(v.get_mpz_t()) <= 1) {
        const mp_limb_t m = mpz_getlimbn(q.get_mpz_t(), 0);
        mp_limb_t r = mpz_getlimbn(v.get_mpz_t(), 0) % m;
        if (sgn(v) < 0 && r != 0) r = m - r;
        if (r > m / 2)
            mpz_set_si(v.get_mpz_t(), -static_cast<long>(m - r));
        else
            mpz_set_ui(v.get_mpz_t(), r);
        return;
    }
    mpz_fdiv_r(v.get_mpz_t(), v.get_mpz_t(), q.get_mpz_t());
    const mpz_class half = q / 2;
    if (v > half) v -= q;
}

BigInteger BigInteger::Mod(const BigInteger &q) const {
    mpz_class r = value_;
    reduceSymmetric(r, checkedModulus(q));
    return BigInteger(std::move(r));
}
