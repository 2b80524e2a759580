#include "engine/PrimitivePolys.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/FieldSetup.h"
#include "engine/detail/GroupWalk.h"
#include "engine/detail/ProgressReport.h"
#include "engine/detail/ResidueText.h"
#include <algorithm>
#include <array>
#include <random>

// Method: find one primitive polynomial f (the order of x tested on
// pseudo-random candidates), tabulate the constant coefficient of x^j modulo
// f for every j < p^m - 1, and for each cyclotomic coset {k, kp, kp^2, ...} of
// exponents k coprime to p^m - 1 recover the minimal polynomial of x^k by
// Berlekamp-Massey from the sequence of constant coefficients of (x^k)^i,
// i < 2m. Those minimal polynomials are exactly the primitive polynomials.

namespace {

// The distinct prime factors of n, by trial division (n is at most the table cap).
std::vector<std::uint64_t> primeFactors(std::uint64_t n) {
    std::vector<std::uint64_t> out;
    for (std::uint64_t d = 2; d * d <= n; ++d) {
        if (n % d) continue;
        out.push_back(d);
        while (n % d == 0)
            n /= d;
    }
    if (n > 1) out.push_back(n);
    return out;
}

using Residues = std::vector<std::uint64_t>;

// a * b modulo the monic f (degree m) and p; a and b have m coefficients.
Residues mulModF(const Residues &a, const Residues &b, const Residues &f, std::uint64_t p) {
    const size_t m = f.size() - 1;
    Residues product(2 * m - 1, 0);
    for (size_t i = 0; i < m; ++i)
        if (a[i])
            for (size_t j = 0; j < m; ++j)
                product[i + j] = (product[i + j] + mulMod(a[i], b[j], p)) % p;
    for (size_t k = product.size(); k-- > m;) // x^k = -(f_0 + ... + f_{m-1} x^{m-1}) x^(k-m)
        if (const std::uint64_t lead = product[k])
            for (size_t i = 0; i < m; ++i)
                product[k - m + i] = (product[k - m + i] + p - mulMod(lead, f[i], p)) % p;
    product.resize(m);
    return product;
}

// x^e modulo f and p.
Residues powerOfX(std::uint64_t e, const Residues &f, std::uint64_t p) {
    const size_t m = f.size() - 1;
    Residues result(m, 0), x(m, 0);
    result[0] = 1;
    if (m == 1)
        x[0] = (p - f[0]) % p; // x = -f_0 modulo x + f_0
    else
        x[1] = 1;
    for (; e; e >>= 1, x = mulModF(x, x, f, p))
        if (e & 1) result = mulModF(result, x, f, p);
    return result;
}

bool isOne(const Residues &r) {
    return r[0] == 1 && std::all_of(r.begin() + 1, r.end(), [](std::uint64_t c) { return c == 0; });
}

// f is primitive exactly when x has order p^m - 1 modulo f: a reducible f has
// fewer units than that, so no element of that order.
bool isPrimitive(const Residues &f, std::uint64_t p, std::uint64_t order,
                 const std::vector<std::uint64_t> &primes) {
    if (!isOne(powerOfX(order, f, p))) return false;
    for (std::uint64_t l : primes)
        if (isOne(powerOfX(order / l, f, p))) return false;
    return true;
}

std::vector<std::uint64_t> findPrimitive(std::uint64_t p, std::int64_t m, std::uint64_t order,
                                         const std::vector<std::uint64_t> &primes) {
    std::mt19937_64 random(20261213);
    const auto degree = static_cast<std::size_t>(m);
    std::vector<std::uint64_t> f(degree + 1, 0);
    f[degree] = 1;
    for (;;) {
        for (std::size_t i = 0; i < degree; ++i)
            f[i] = random() % p;
        if (f[0] != 0 && isPrimitive(f, p, order, primes)) return f;
    }
}

// The minimal polynomial of a linear recurring sequence s over GF(p), by
// Berlekamp-Massey without divisions (the connection polynomial is kept up to a
// nonzero factor, removed at the end): coefficients lowest first, monic.
// s has at most 2 * maxDegree terms, and p < 2^26: the cap keeps p^m - 1 <= 2^26,
// and neither 2^26 nor 2^26 + 1 is prime.
static_assert(limits::maxPrimPolysOrder <= std::uint64_t{1} << 26);
constexpr size_t maxDegree = 26; // p^m - 1 <= 2^26 allows no larger m
using Coefficients = std::array<std::uint64_t, maxDegree + 2>;

size_t berlekampMassey(const std::uint64_t *s, size_t n, std::uint64_t p, Coefficients &out) {
    Coefficients c, b, previous;
    c[0] = b[0] = 1;
    size_t length = 0, gap = 1, cDegree = 0, bDegree = 0;
    std::uint64_t lastDiscrepancy = 1;
    for (size_t k = 0; k < n; ++k) {
        // At most maxDegree + 1 products below 2^52 each: the sum fits a word, one division.
        std::uint64_t d = 0;
        for (size_t i = 0; i <= length; ++i)
            d += c[i] * s[k - i];
        d %= p;
        if (d == 0) {
            ++gap;
            continue;
        }
        const size_t previousDegree = cDegree;
        std::copy_n(c.begin(), cDegree + 1, previous.begin());
        // c = lastDiscrepancy * c - d * x^gap * b
        const size_t degree = std::max(cDegree, gap + bDegree);
        std::fill(c.begin() + static_cast<long>(cDegree) + 1,
                  c.begin() + static_cast<long>(degree) + 1, 0);
        for (size_t i = 0; i <= degree; ++i) {
            const std::uint64_t shiftedB = i >= gap && i - gap <= bDegree ? b[i - gap] : 0;
            c[i] = mulAddMod(lastDiscrepancy, c[i], p - d, shiftedB, p);
        }
        cDegree = degree;
        if (2 * length <= k) {
            length = k + 1 - length;
            std::copy_n(previous.begin(), previousDegree + 1, b.begin());
            bDegree = previousDegree;
            lastDiscrepancy = d;
            gap = 1;
        } else {
            ++gap;
        }
    }
    // c has degree at most length; entries above cDegree are zero.
    std::fill(c.begin() + static_cast<long>(cDegree) + 1,
              c.begin() + static_cast<long>(std::max(cDegree, length)) + 1, 0);
    const std::uint64_t inverse = powMod(c[0], p - 2, p);
    for (size_t i = 0; i <= length; ++i)
        out[length - i] = mulMod(c[i], inverse, p);
    return length;
}

// A sort key in display order: the coefficients below the leading 1, highest
// first, each as a digit 0, +1, -1, +2, -2, ... of a number in base p.
std::uint64_t displayKey(const Coefficients &c, size_t m, std::uint64_t p) {
    std::uint64_t key = 0;
    for (size_t i = m; i-- > 0;) {
        const std::uint64_t digit = c[i] == 0 ? 0 : c[i] <= p / 2 ? 2 * c[i] - 1 : 2 * (p - c[i]);
        key = key * p + digit;
    }
    return key;
}

std::vector<std::uint64_t> fromDisplayKey(std::uint64_t key, size_t m, std::uint64_t p) {
    std::vector<std::uint64_t> c(m + 1, 0);
    c[m] = 1;
    for (size_t i = 0; i < m; ++i, key /= p) {
        const std::uint64_t digit = key % p;
        c[i] = digit == 0 ? 0 : digit % 2 ? (digit + 1) / 2 : p - digit / 2;
    }
    return c;
}

} // namespace

std::string qkFindPrimitivePolys(std::int64_t m, const BigInteger &p) {
    checkPrime(p);
    const std::uint64_t order = groupOrder(p, m, limits::maxPrimPolysOrder);
    const std::uint64_t q = mpz_get_ui(p.value().get_mpz_t()); // p <= order + 1: a word
    const std::vector<std::uint64_t> primes = primeFactors(order);
    std::uint64_t phi = order;
    for (std::uint64_t l : primes)
        phi = phi / l * (l - 1);
    const std::uint64_t count = phi / static_cast<std::uint64_t>(m);
    // About half the coefficients are nonzero, each term "+ c x^k".
    const double termBytes = 5.0 + digitCount(q / 2) + digitCount(static_cast<std::uint64_t>(m));
    checkResultSize(static_cast<double>(count) *
                    (2.0 + termBytes * static_cast<double>(m + 1) * (q == 2 ? 0.5 : 1.0)));

    std::vector<std::uint64_t> keys; // the polynomials found, as display keys
    const size_t degree = static_cast<size_t>(m);
    if (order == 1) {
        keys.push_back(displayKey({1, 1}, 1, q)); // GF(2): x + 1 is the only primitive polynomial
    } else {
        const auto f = findPrimitive(q, m, order, primes);
        std::vector<std::uint32_t> constantOf(order);
        GroupWalk walk(f, q);
        // Progress: the walk is the first half of the steps, the cosets the second.
        for (std::uint64_t j = 0; j < order; ++j, walk.timesX()) {
            constantOf[j] = static_cast<std::uint32_t>(walk.element()[0]);
            stepProgress(j, 2 * order);
        }

        keys.reserve(count);
        std::uint64_t sequence[2 * maxDegree];
        Coefficients minimal{};
        // Exponents sharing a prime with the order are marked seen up front; each
        // coset {k, kp, kp^2, ...} of the others is met first at its smallest
        // member, and its other members are marked seen.
        std::vector<bool> seen(order, false);
        for (std::uint64_t l : primes)
            for (std::uint64_t j = l; j < order; j += l)
                seen[j] = true;
        const std::uint64_t step = q % order;
        for (std::uint64_t k = 1; k < order; ++k) {
            stepProgress(order + k, 2 * order);
            if (seen[k]) continue;
            for (std::uint64_t j = k, i = 0; i < degree; ++i, j = mulMod(j, step, order))
                seen[j] = true;
            std::uint64_t e = 0;
            for (size_t i = 0; i < 2 * degree; ++i) {
                sequence[i] = constantOf[e];
                e += k;
                if (e >= order) e -= order;
            }
            if (berlekampMassey(sequence, 2 * degree, q, minimal) != degree)
                throw qkPrecisionNotMetException("minimal polynomial of the wrong degree");
            keys.push_back(displayKey(minimal, degree, q));
        }
    }
    if (keys.size() != count) throw qkPrecisionNotMetException("count check failed");
    std::sort(keys.begin(), keys.end());

    std::string out;
    const ResidueText text(q, degree + 1);
    char line[ResidueText::room + 1];
    for (std::uint64_t key : keys) {
        char *end = text.write(line, fromDisplayKey(key, degree, q));
        *end++ = '\n';
        out.append(line, static_cast<size_t>(end - line));
    }
    return out;
}
