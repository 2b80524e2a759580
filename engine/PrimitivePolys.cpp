#include "engine/CoefficientOrder.h"
#include "engine/Failures.h"
#include "engine/FieldSetup.h"
#include "engine/FiniteField.h"
#include "engine/GroupWalk.h"
#include "engine/Limits.h"
#include "engine/PariBridge.h"
#include <algorithm>
#include <numeric>
#include <random>

// Method: find one primitive polynomial f (a PARI irreducibility and order test
// on pseudo-random candidates), tabulate the constant coefficient of x^j modulo
// f for every j < p^m - 1, and for each cyclotomic coset {k, kp, kp^2, ...} of
// exponents k coprime to p^m - 1 recover the minimal polynomial of x^k by
// Berlekamp-Massey from the sequence of constant coefficients of (x^k)^i,
// i < 2m. Those minimal polynomials are exactly the primitive polynomials.

namespace {

std::vector<std::uint64_t> primeFactors(std::uint64_t n) {
    return pari::call([&] { return gel(factoru(n), 1); },
                      [](GEN primes) {
                          std::vector<std::uint64_t> out;
                          for (long i = 1; i < lg(primes); ++i) out.push_back(static_cast<std::uint64_t>(primes[i]));
                          return out;
                      });
}

bool isPrimitive(const std::vector<std::uint64_t> &f, std::uint64_t p, std::uint64_t order,
                 const std::vector<std::uint64_t> &primes) {
    return pari::call(
        [&]() -> GEN {
            const long n = static_cast<long>(f.size());
            GEN T = cgetg(n + 2, t_VECSMALL);
            T[1] = evalvarn(0);
            for (long i = 0; i < n; ++i) T[i + 2] = static_cast<long>(f[i]);
            if (!Flx_is_irred(T, p)) return gen_0;
            for (std::uint64_t l : primes)
                if (Flx_equal1(Flxq_powu(polx_Flx(0), order / l, T, p))) return gen_0;
            return gen_1;
        },
        [](GEN g) { return g == gen_1; });
}

std::vector<std::uint64_t> findPrimitive(std::uint64_t p, std::int64_t m, std::uint64_t order,
                                         const std::vector<std::uint64_t> &primes) {
    std::mt19937_64 random(20261213);
    std::vector<std::uint64_t> f(m + 1, 0);
    f[m] = 1;
    for (;;) {
        for (std::int64_t i = 0; i < m; ++i) f[i] = random() % p;
        if (f[0] != 0 && isPrimitive(f, p, order, primes)) return f;
    }
}

// Minimal connection polynomial of s by Berlekamp-Massey over GF(p), as the
// monic characteristic polynomial, lowest coefficient first.
std::vector<std::uint64_t> berlekampMassey(const std::vector<std::uint64_t> &s, std::uint64_t p) {
    std::vector<std::uint64_t> c{1}, b{1};
    size_t length = 0, gap = 1;
    std::uint64_t lastDiscrepancy = 1;
    for (size_t n = 0; n < s.size(); ++n) {
        std::uint64_t d = s[n];
        for (size_t i = 1; i <= length; ++i) d = (d + mulMod(c[i], s[n - i], p)) % p;
        if (d == 0) {
            ++gap;
            continue;
        }
        const std::uint64_t factor = mulMod(d, powMod(lastDiscrepancy, p - 2, p), p);
        const std::vector<std::uint64_t> previous = c;
        if (c.size() < b.size() + gap) c.resize(b.size() + gap, 0);
        for (size_t i = 0; i < b.size(); ++i) c[i + gap] = (c[i + gap] + p - mulMod(factor, b[i], p)) % p;
        if (2 * length <= n) {
            length = n + 1 - length;
            b = previous;
            lastDiscrepancy = d;
            gap = 1;
        } else {
            ++gap;
        }
    }
    c.resize(length + 1, 0);
    std::reverse(c.begin(), c.end());
    return c;
}

bool isCosetLeader(std::uint64_t k, std::uint64_t p, std::int64_t m, std::uint64_t order) {
    std::uint64_t t = k;
    for (std::int64_t i = 1; i < m; ++i) {
        t = mulMod(t, p % order, order);
        if (t < k) return false;
    }
    return true;
}

std::vector<std::int64_t> symmetric(const std::vector<std::uint64_t> &c, std::uint64_t p) {
    std::vector<std::int64_t> out(c.size());
    for (size_t i = 0; i < c.size(); ++i)
        out[i] = c[i] > p / 2 ? -static_cast<std::int64_t>(p - c[i]) : static_cast<std::int64_t>(c[i]);
    return out;
}

} // namespace

std::string qkFindPrimitivePolys(std::int64_t m, std::int64_t p) {
    const std::uint64_t q = checkedPrime(p);
    const std::uint64_t order = groupOrder(q, m, limits::maxPrimPolysOrder);
    const std::vector<std::uint64_t> primes = order > 1 ? primeFactors(order) : std::vector<std::uint64_t>{};
    std::uint64_t phi = order;
    for (std::uint64_t l : primes) phi = phi / l * (l - 1);
    const std::uint64_t count = phi / static_cast<std::uint64_t>(m);
    // About half the coefficients are nonzero, each term "+ c x^k".
    const double termBytes = 5.0 + decimalDigits(q / 2) + decimalDigits(static_cast<std::uint64_t>(m));
    checkResultSize(static_cast<double>(count) * (2.0 + termBytes * (m + 1) * (q == 2 ? 0.5 : 1.0)));
    if (order > limits::maxPrimPolysTable) throw qkOverflowOrNegativeException("field too large");

    std::vector<std::vector<std::int64_t>> found;
    if (order == 1) {
        found.push_back({1, 1}); // GF(2): x + 1 is the only primitive polynomial
    } else {
        const auto f = findPrimitive(q, m, order, primes);
        std::vector<std::uint32_t> constantOf(order);
        GroupWalk walk(f, q);
        for (std::uint64_t j = 0; j < order; ++j, walk.timesX()) constantOf[j] = static_cast<std::uint32_t>(walk.element()[0]);

        std::vector<std::uint64_t> sequence(2 * m);
        for (std::uint64_t k = 1; k < order; ++k) {
            if (std::gcd(k, order) != 1 || !isCosetLeader(k, q, m, order)) continue;
            std::uint64_t e = 0;
            for (auto &s : sequence) {
                s = constantOf[e];
                e += k;
                if (e >= order) e -= order;
            }
            const auto minimal = berlekampMassey(sequence, q);
            if (static_cast<std::int64_t>(minimal.size()) != m + 1)
                throw qkPrecisionNotMetException("minimal polynomial of the wrong degree");
            found.push_back(symmetric(minimal, q));
        }
    }
    if (found.size() != count) throw qkPrecisionNotMetException("count check failed");
    std::sort(found.begin(), found.end(), coefficientOrderLess<std::int64_t>);

    std::string out;
    for (const auto &poly : found) {
        std::vector<std::uint64_t> residues(poly.size());
        for (size_t i = 0; i < poly.size(); ++i)
            residues[i] = poly[i] < 0 ? q - static_cast<std::uint64_t>(-poly[i]) : static_cast<std::uint64_t>(poly[i]);
        appendResiduePoly(out, residues, q);
        out += '\n';
    }
    return out;
}
