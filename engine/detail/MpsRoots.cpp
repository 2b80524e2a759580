#include "engine/detail/MpsRoots.h"
#include "engine/detail/Tuning.h"
#include "engine/detail/WorkSplit.h"
#include <cstdlib>
#include <memory>
#include <mps/mps.h>

// MPSolve's own, left out of its installed headers: how many threads its pool runs.
extern "C" void mps_thread_pool_set_concurrency_limit(mps_context *s, mps_thread_pool *pool,
                                                      unsigned int concurrency_limit);

namespace {

// An mpf number as a dyadic whose mantissa has bits + a guard of bits before the point,
// truncated; 0 as a zero mantissa.
Dyadic dyadicOf(mpf_srcptr x, long bits) {
    if (mpf_sgn(x) == 0) return {};
    long exponent;
    mpf_get_d_2exp(&exponent, x); // |x| = m 2^exponent, 1/2 <= m < 1
    const long shift = bits + tuning::mpsolveMantissaGuardBits - exponent;
    mpf_class scaled;
    scaled.set_prec(mpf_get_prec(x) + static_cast<mp_bitcnt_t>(tuning::mpsolveMantissaGuardBits));
    if (shift >= 0)
        mpf_mul_2exp(scaled.get_mpf_t(), x, static_cast<mp_bitcnt_t>(shift));
    else
        mpf_div_2exp(scaled.get_mpf_t(), x, static_cast<mp_bitcnt_t>(-shift));
    return {mpz_class(scaled), -shift};
}

struct ContextDeleter {
    void operator()(mps_context *s) const { mps_context_free(s); }
};

// The context does not free its input polynomial: this does, before the context goes.
struct PolynomialDeleter {
    mps_context *s;
    void operator()(mps_monomial_poly *p) const { mps_polynomial_free(s, MPS_POLYNOMIAL(p)); }
};

// MPSolve's roots and radii, freed with it.
struct Found {
    mpc_t *roots = nullptr;
    rdpe_t *radii = nullptr;
    long n = 0;
    Found() = default;
    Found(const Found &) = delete;
    Found &operator=(const Found &) = delete;
    ~Found() {
        if (roots) {
            mpc_vclear(roots, n);
            mpc_vfree(roots);
        }
        free(radii);
    }
};

} // namespace

std::optional<std::vector<MpsRoot>> mpsolveRoots(const std::vector<mpz_class> &coefficients,
                                                 long bits, MpsGoal goal) {
    const long n = static_cast<long>(coefficients.size()) - 1;
    std::unique_ptr<mps_context, ContextDeleter> s(mps_context_new());
    std::unique_ptr<mps_monomial_poly, PolynomialDeleter> polynomial(
        mps_monomial_poly_new(s.get(), n), PolynomialDeleter{s.get()});
    mps_monomial_poly *p = polynomial.get();
    mpq_class coefficient, zero;
    for (long i = 0; i <= n; ++i) {
        coefficient = coefficients[static_cast<std::size_t>(i)];
        mps_monomial_poly_set_coefficient_q(s.get(), p, i, coefficient.get_mpq_t(),
                                            zero.get_mpq_t());
    }
    mps_context_set_input_poly(s.get(), MPS_POLYNOMIAL(p));
    mps_context_set_output_prec(s.get(), bits);
    if (goal == MpsGoal::Isolate) {
        mps_context_set_output_goal(s.get(), MPS_OUTPUT_GOAL_ISOLATE);
        // The secular algorithm in floating point only: it isolates x^100 + (100x + 1)^31 in
        // a seventieth of the classic iteration's time, and gives up quickly where floating
        // point cannot isolate the roots.
        mps_context_select_algorithm(s.get(), MPS_ALGORITHM_SECULAR_GA);
        mps_context_set_avoid_multiprecision(s.get(), true);
        // Its steps at each root apart (regenerating its secular equation, the radii) are
        // shared out by its pool, at high degree; its iteration stays one job, as the
        // MPS_JOBS=1 set at start-up makes it. Only here: shared out, its iterations, and its
        // refinement of the roots to the bits asked, now and then run on without end on a
        // cluster (the Mignotte polynomial of degree 200).
        const unsigned threads = n >= tuning::mpsolvePoolDegree ? threadsFor(n, n + 1) : 1;
        mps_thread_pool_set_concurrency_limit(s.get(), nullptr, threads);
    } else {
        mps_context_set_output_goal(s.get(), MPS_OUTPUT_GOAL_APPROXIMATE);
        // The classic MPSolve iteration: on the cluster of the Mignotte polynomial of degree
        // 100 it ends in a third of the secular algorithm's time, and at degree 500 level
        // with it.
        mps_context_select_algorithm(s.get(), MPS_ALGORITHM_STANDARD_MPSOLVE);
    }
    mps_mpsolve(s.get());
    if (mps_context_has_errors(s.get())) return std::nullopt;
    Found found;
    found.n = n;
    if (mps_context_get_roots_m(s.get(), &found.roots, &found.radii) != 0) return std::nullopt;
    std::vector<MpsRoot> out(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        if (rdpe_Mnt(found.radii[i]) <= 0) return std::nullopt;
        MpsRoot &root = out[static_cast<std::size_t>(i)];
        root.re = dyadicOf(mpc_Re(found.roots[i]), bits);
        root.im = dyadicOf(mpc_Im(found.roots[i]), bits);
        // Mantissa and exponent, each exact; doubled against the rounding of MPSolve's bound.
        root.radiusMantissa = rdpe_Mnt(found.radii[i]);
        root.radiusExponent = rdpe_Esp(found.radii[i]) + 1;
    }
    return out;
}
