#include "engine/detail/MpsRoots.h"
#include "engine/detail/PariBridge.h"
#include <cstdlib>
#include <gmpxx.h>
#include <memory>
#include <mps/mps.h>

namespace {

// An mpf number as a PARI real of `bits` bits: its leading bits as an integer, scaled.
GEN fromMpf(mpf_srcptr x, long bits) {
    const long prec = nbits2prec(bits);
    if (mpf_sgn(x) == 0) return real_0_bit(-bits);
    long exponent;
    mpf_get_d_2exp(&exponent, x); // |x| = m 2^exponent, 1/2 <= m < 1
    // x 2^shift has bits + 64 bits before the point.
    const long shift = bits + 64 - exponent;
    mpf_class scaled;
    scaled.set_prec(mpf_get_prec(x) + 64);
    if (shift >= 0)
        mpf_mul_2exp(scaled.get_mpf_t(), x, static_cast<mp_bitcnt_t>(shift));
    else
        mpf_div_2exp(scaled.get_mpf_t(), x, static_cast<mp_bitcnt_t>(-shift));
    const mpz_class mantissa(scaled);
    return gmul2n(itor(pari::toInt(mantissa.get_mpz_t()), prec), -shift);
}

struct ContextDeleter {
    void operator()(mps_context *s) const { mps_context_free(s); }
};

// The context does not free its input polynomial: this does, before the context goes.
struct PolynomialDeleter {
    mps_context *s;
    void operator()(mps_monomial_poly *p) const { mps_polynomial_free(s, MPS_POLYNOMIAL(p)); }
};

} // namespace

GEN mpsolveRoots(GEN f, long bits, MpsGoal goal) {
    const long n = degpol(f);
    std::unique_ptr<mps_context, ContextDeleter> s(mps_context_new());
    std::unique_ptr<mps_monomial_poly, PolynomialDeleter> polynomial(
        mps_monomial_poly_new(s.get(), n), PolynomialDeleter{s.get()});
    mps_monomial_poly *p = polynomial.get();
    mpq_class coefficient, zero;
    for (long i = 0; i <= n; ++i) {
        coefficient = mpq_class(pari::fromInt(gel(f, i + 2)));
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
    } else {
        mps_context_set_output_goal(s.get(), MPS_OUTPUT_GOAL_APPROXIMATE);
        // The classic MPSolve iteration: on the cluster of the Mignotte polynomial of degree
        // 100 it ends in a third of the secular algorithm's time, and at degree 500 level
        // with it.
        mps_context_select_algorithm(s.get(), MPS_ALGORITHM_STANDARD_MPSOLVE);
    }
    mps_mpsolve(s.get());
    mpc_t *roots = nullptr;
    rdpe_t *radii = nullptr;
    if (mps_context_has_errors(s.get()) || mps_context_get_roots_m(s.get(), &roots, &radii) != 0)
        return nullptr;
    GEN found = cgetg(n + 1, t_VEC), inclusion = cgetg(n + 1, t_VEC);
    bool certain = true; // a radius of 0 would claim an exact root: none is taken on trust
    for (long i = 0; i < n; ++i) {
        certain = certain && rdpe_Mnt(radii[i]) > 0;
        gel(found, i + 1) =
            mkcomplex(fromMpf(mpc_Re(roots[i]), bits), fromMpf(mpc_Im(roots[i]), bits));
        // Mantissa and exponent, each exact; doubled against the rounding of MPSolve's bound.
        gel(inclusion, i + 1) = gmul2n(dbltor(rdpe_Mnt(radii[i])), rdpe_Esp(radii[i]) + 1);
    }
    mpc_vclear(roots, n);
    mpc_vfree(roots);
    free(radii);
    return certain ? mkvec2(found, inclusion) : nullptr;
}
