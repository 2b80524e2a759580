/*
 * Computes modular powers by repeated squaring and uses them to test a word for primality, after
 * dividing it by the small primes.
 */
#include "engine/detail/WordArithmetic.h"

std::uint64_t powMod(std::uint64_t a, std::uint64_t e, std::uint64_t m) {
    std::uint64_t r = 1 % m;
    for (; e; e >>= 1, a = mulMod(a, a, m))
        if (e & 1) r = mulMod(r, a, m);
    return r;
}

bool isPrimeWord(std::uint64_t n) {
    if (n < 2) return false;
    constexpr std::uint64_t bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    // Past this loop n is at least 41 and odd, so every base is below n, as mulMod requires.
    for (std::uint64_t b : bases)
        if (n % b == 0) return n == b;
    std::uint64_t d = n - 1;
    int s = 0;
    for (; d % 2 == 0; d /= 2)
        ++s;
    for (std::uint64_t b : bases) {
        std::uint64_t x = powMod(b, d, n);
        if (x == 1 || x == n - 1) continue;
        bool composite = true;
        for (int i = 1; i < s && composite; ++i) {
            x = mulMod(x, x, n);
            composite = x != n - 1;
        }
        if (composite) return false;
    }
    return true;
}
