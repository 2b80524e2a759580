/*
 * Numbers cross between GMP and PARI limb by limb, and the polynomial conversions build on that:
 * toInt fills each coefficient going in, setFromInt each one coming out. What goes in is allocated
 * on PARI's stack, so it lasts only until the caller's StackMark resets that stack; what comes out
 * is copied into GMP's own memory and outlives it. PARI must be started before a conversion
 * allocates, which run and StackMark see to through ensureStarted.
 */
#include "engine/detail/PariBridge.h"
#include "engine/Failures.h"
#include "engine/Memory.h"
#include "engine/detail/ResultSize.h"
#include "engine/detail/Tuning.h"
#include <algorithm>
#include <new>
#include <string>
#include <sys/resource.h>

namespace pari {
namespace {

void discardChar(char) {}
void discardText(const char *) {}
void discardFlush() {}
PariOUT silentOutput = {discardChar, discardText, discardFlush};

} // namespace

std::size_t stackCeiling() {
    std::size_t ceiling = tuning::pariStackMax;
    // A reading of 0 sets no bound; taken at face value it would drag the ceiling down to the
    // starting size.
    if (const std::size_t half = halfPhysicalMemory(); half > 0) ceiling = std::min(ceiling, half);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ceiling = std::min(ceiling, static_cast<std::size_t>(limit.rlim_cur / 4));
    // The starting size wins over a tighter limit, so the maximum handed to paristack_setsize is
    // never below the size it starts from.
    return std::max(ceiling, tuning::pariStackStart);
}

void ensureStarted() {
    // The static's initialiser runs once, and threads arriving meanwhile wait for it. If the trial
    // allocation throws, the static stays unset and the next call tries again.
    static const bool started = [] {
        // A failed allocation inside pari_init_opts crashes in PARI's error handler, which
        // is not set up yet. Asking for the memory first lets the process's out-of-memory
        // handler (or std::bad_alloc) say so instead.
        ::operator delete(::operator new(tuning::pariStackStart + tuning::pariStartTables));
        // No INIT_SIGm: Qt owns the signals. INIT_noINTGMPm leaves GMP's allocator to us.
        pari_init_opts(tuning::pariStackStart, 0, INIT_JMPm | INIT_DFTm | INIT_noINTGMPm);
        // Silent first: under a tight ceiling the resize below warns on standard error.
        DEBUGMEM = 0;
        pariErr = &silentOutput;
        paristack_setsize(tuning::pariStackStart, stackCeiling()); // grows on demand
        return true;
    }();
    (void)started;
}

void throwFailure(long errorNumber) {
    switch (errorNumber) {
    case e_INV: throw qkDivideByZeroException("impossible inverse");
    case e_STACK:
    case e_MEM:
    case e_OVERFLOW: throw qkOverflowOrNegativeException("computation too large");
    case e_PREC: throw qkPrecisionNotMetException("precision too low");
    default:
        throw qkBadInputException("computation failed (PARI error " + std::to_string(errorNumber) +
                                  ")");
    }
}

// A t_INT is two code words, then the limbs: -5 takes three words, with sign -1 and the single
// limb 5. int_LSW and int_nextW walk from the lowest limb up whichever way PARI's kernel orders
// them, matching GMP's lowest-first order.
GEN toInt(mpz_srcptr z) {
    const long n = static_cast<long>(mpz_size(z));
    // gen_0 is PARI's shared constant: nothing is allocated, and it must not be written to.
    if (n == 0) return gen_0;
    GEN g = cgeti(n + 2);
    g[1] = static_cast<long>(evalsigne(mpz_sgn(z)) | evallgefint(static_cast<std::size_t>(n) + 2));
    const mp_limb_t *limbs = mpz_limbs_read(z);
    GEN w = int_LSW(g);
    for (long i = 0; i < n; ++i, w = int_nextW(w))
        *w = static_cast<long>(limbs[i]);
    return g;
}

void setFromInt(GEN g, mpz_ptr out) {
    const long n = lgefint(g) - 2;
    if (n <= 0 || signe(g) == 0) {
        mpz_set_ui(out, 0);
        return;
    }
    mp_limb_t *limbs = mpz_limbs_write(out, n);
    GEN w = int_LSW(g);
    for (long i = 0; i < n; ++i, w = int_nextW(w))
        limbs[i] = static_cast<mp_limb_t>(*w);
    // mpz_limbs_write leaves the number unusable until this call, which sets its size and takes
    // the sign from that of the count.
    mpz_limbs_finish(out, signe(g) < 0 ? -n : n);
}

mpz_class fromInt(GEN g) {
    mpz_class z;
    setFromInt(g, z.get_mpz_t());
    return z;
}

GEN toZX(const std::vector<mpq_class> &integerCoefficients) {
    static const mpz_class one = 1;
    return toZXScaled(integerCoefficients, one);
}

// Coefficient i sits at i + 2, after two code words, so three coefficients make a length of 5. The
// sign comes from the count alone: the last coefficient must be non-zero for a normalised
// polynomial, and an empty list gives zero.
GEN toZX(const std::vector<mpz_class> &coefficients) {
    const long n = static_cast<long>(coefficients.size());
    GEN pol = cgetg(n + 2, t_POL);
    pol[1] = static_cast<long>(evalsigne(n ? 1 : 0) | evalvarn(0));
    for (long i = 0; i < n; ++i)
        gel(pol, i + 2) = toInt(coefficients[static_cast<std::size_t>(i)].get_mpz_t());
    return pol;
}

std::vector<mpz_class> fromZX(GEN pol) {
    if (typ(pol) != t_POL)
        return signe(pol) ? std::vector<mpz_class>{fromInt(pol)} : std::vector<mpz_class>{};
    std::vector<mpz_class> out(static_cast<std::size_t>(std::max(lg(pol) - 2, 0L)));
    for (std::size_t i = 0; i < out.size(); ++i)
        setFromInt(gel(pol, static_cast<long>(i) + 2), out[i].get_mpz_t());
    return out;
}

mpz_class commonDenominator(const std::vector<mpq_class> &coefficients) {
    return denominatorOf(coefficients);
}

// With coefficients 1/2 and 2/3 and denominator 6, the results are 6 / 2 * 1 = 3 and 6 / 3 * 2 =
// 4. The division comes first and must be exact, since mpz_divexact is only right for a true
// multiple.
GEN toZXScaled(const std::vector<mpq_class> &coefficients, const mpz_class &denominator) {
    const long n = static_cast<long>(coefficients.size());
    GEN pol = cgetg(n + 2, t_POL);
    pol[1] = static_cast<long>(evalsigne(n ? 1 : 0) | evalvarn(0));
    // A PARI error may jump out of this loop: the scratch number lives on past it.
    static thread_local mpz_class scratch;
    mpz_ptr scaled = scratch.get_mpz_t();
    for (long i = 0; i < n; ++i) {
        const mpq_class &c = coefficients[static_cast<std::size_t>(i)];
        if (c.get_den() == 1 && denominator == 1) {
            gel(pol, i + 2) = toInt(c.get_num_mpz_t());
            continue;
        }
        // c * d = num * (d / den); d is a multiple of den.
        mpz_divexact(scaled, denominator.get_mpz_t(), c.get_den_mpz_t());
        mpz_mul(scaled, scaled, c.get_num_mpz_t());
        gel(pol, i + 2) = toInt(scaled);
    }
    return pol;
}

mpq_class fromRational(GEN c, const mpz_class &divisor) {
    mpq_class v;
    if (typ(c) == t_INT && divisor == 1) { // already in lowest terms
        // A new mpq_class is 0/1, so filling in the numerator alone gives a canonical integer.
        setFromInt(c, v.get_num_mpz_t());
        return v;
    }
    if (typ(c) == t_INT)
        v = mpq_class(fromInt(c), divisor);
    else if (typ(c) == t_FRAC)
        v = mpq_class(fromInt(gel(c, 1)), fromInt(gel(c, 2)) * divisor);
    else
        throw qkBadInputException("unexpected coefficient type");
    // PARI keeps a fraction in lowest terms, its denominator positive: only a divisor
    // can leave a common factor.
    if (divisor != 1) v.canonicalize();
    // For example, 4/3 with divisor 2 becomes 4/6, then 2/3.
    return v;
}

std::vector<mpq_class> fromPol(GEN pol, const mpz_class &divisor) {
    std::vector<mpq_class> out;
    if (typ(pol) != t_POL) {
        out.push_back(fromRational(pol, divisor)); // a scalar: the constant polynomial
    } else {
        const long n = lg(pol) - 2;
        out.reserve(static_cast<std::size_t>(std::max(n, 0L)));
        for (long i = 0; i < n; ++i)
            out.push_back(fromRational(gel(pol, i + 2), divisor));
    }
    return out;
}

GEN toFpX(const std::vector<mpq_class> &integerCoefficients, GEN p) {
    return FpX_red(toZX(integerCoefficients), p);
}

// Residues above p / 2, rounded down, move down by p: modulo 7 the half is 3, so 3 stays and 4
// becomes -3. Modulo 2 the half is 1, so 1 stays 1.
std::vector<mpq_class> fromFpX(GEN fpx, const mpz_class &p) {
    const mpz_class half = p / 2;
    const long n = typ(fpx) == t_POL ? lg(fpx) - 2 : 0;
    std::vector<mpq_class> out;
    out.reserve(static_cast<std::size_t>(std::max(n, 0L)));
    for (long i = 0; i < n; ++i) {
        mpz_ptr c = out.emplace_back().get_num_mpz_t();
        setFromInt(gel(fpx, i + 2), c);
        if (mpz_cmp(c, half.get_mpz_t()) > 0) mpz_sub(c, c, p.get_mpz_t());
    }
    return out;
}

} // namespace pari
