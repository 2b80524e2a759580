#include "engine/Primality.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/WordArithmetic.h"

bool qkIsItPrime(const BigInteger &x, int /*numTrials*/) {
    const mpz_class &v = x.value();
    if (v < 2) return false;
    if (mpz_fits_ulong_p(v.get_mpz_t())) return isPrimeWord(mpz_get_ui(v.get_mpz_t()));
    return pari::call([&] { return BPSW_psp(pari::toInt(v.get_mpz_t())) ? gen_1 : gen_0; },
                      [](GEN g) { return g == gen_1; });
}
