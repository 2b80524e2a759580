/*
 * Numbers that fit a word are tested directly, and larger ones cross into PARI through pari::call.
 * The factor search tries the cheapest means first, and each later stage starts only when the
 * earlier ones found nothing.
 */
#include "engine/Primality.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/Tuning.h"
#include "engine/detail/WordArithmetic.h"

bool qkIsItPrime(const BigInteger &x, int /*numTrials*/) {
    const mpz_class &v = x.value();
    if (v < 2) return false;
    if (mpz_fits_ulong_p(v.get_mpz_t())) return isPrimeWord(mpz_get_ui(v.get_mpz_t()));
    return pari::call([&] { return BPSW_psp(pari::toInt(v.get_mpz_t())) ? gen_1 : gen_0; },
                      [](GEN g) { return g == gen_1; });
}

std::optional<BigInteger> qkCheapFactor(const BigInteger &n) {
    const mpz_class &v = n.value();
    if (v < 4) return std::nullopt;
    // Stopping once d * d exceeds v keeps a prime from being returned as its own factor: for 5
    // only 2 is tried.
    for (unsigned long d = 2; d <= tuning::trialDivisionBound && d * d <= v; ++d)
        if (mpz_divisible_ui_p(v.get_mpz_t(), d)) return BigInteger(static_cast<std::int64_t>(d));
    // The check guarantees that some k gives an exact root, so the unbounded loop ends.
    if (mpz_perfect_power_p(v.get_mpz_t()))
        for (unsigned long k = 2;; ++k) {
            mpz_class root;
            if (mpz_root(root.get_mpz_t(), v.get_mpz_t(), k)) return BigInteger(std::move(root));
        }
    if (mpz_sizeinbase(v.get_mpz_t(), 2) > tuning::ecmBits || qkIsItPrime(n, primeTrials))
        return std::nullopt;
    // gen_0 carries "no factor" out of the call, since no factor is 0.
    return pari::call(
        [&] {
            GEN f = Z_ECM(pari::toInt(v.get_mpz_t()), tuning::ecmCurves, 1, tuning::ecmB1);
            return f ? f : gen_0;
        },
        [](GEN f) -> std::optional<BigInteger> {
            if (f == gen_0) return std::nullopt;
            return BigInteger(pari::fromInt(f));
        });
}
