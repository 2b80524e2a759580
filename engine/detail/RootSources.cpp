#include "engine/detail/RootSources.h"
#include "engine/detail/MpsRoots.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/RootCertificates.h"
#include "engine/detail/RootShape.h"
#include "engine/detail/Tuning.h"
#include <algorithm>

// Each PARI step below readies its own Evaluator of f (a few linear passes): it holds
// PARI objects, which live on the stack of the step that made them.

namespace {

// PARI's roots of f, found at a modest precision (its search takes little less time at
// fewer bits, far less than the steps that refine them) unless `fullBits`: on a retry, and
// where f's coefficients cancel near its roots, where a search at a modest precision
// fails and starts again at more (chrma342 of MPSolve's tests: 26 s at 128 bits, 11 s
// at 426).
GEN pariRoots(const Evaluator &f, long bits, bool fullBits) {
    const long searchBits = fullBits ? bits : std::min(bits, tuning::rootSearchBits);
    GEN found = roots(f.polynomial(), nbits2prec(searchBits));
    return searchBits < bits ? refined(f, found, searchBits, bits) : found;
}

// f's roots from PARI's search of the real line, with their discs; NULL when it finds
// fewer than f's degree. Where f's roots are all real they come far faster this way than from a
// search of the plane (it slows down sharply where two real roots lie very close).
GEN realLineDiscs(const Evaluator &f, long bits) {
    GEN real = realroots(f.polynomial(), nullptr, nbits2prec(bits));
    return lg(real) - 1 == f.degree() ? weierstrassDiscs(f, real, bits) : nullptr;
}

// Approximations r of f's roots, good to about `fromBits` bits, taken by Newton's steps to
// `bits`, with their discs, the clusters set apart.
GEN refinedApart(GEN f, GEN r, long fromBits, long bits) {
    const Evaluator evaluator(f);
    return apartDiscs(evaluator, refined(evaluator, r, fromBits, bits), bits);
}

// A PARI real of `bits` bits from an MPSolve part; 0 stands for 0 to that accuracy.
GEN toReal(const Dyadic &x, long bits) {
    if (mpz_sgn(x.mantissa.get_mpz_t()) == 0) return real_0_bit(-bits);
    return gmul2n(itor(pari::toInt(x.mantissa.get_mpz_t()), nbits2prec(bits)), x.exponent);
}

// MPSolve's roots of f with its radii, as [roots, radii] at `bits` bits, or NULL.
// f's coefficients are read off before MPSolve runs and its roots put on PARI's stack
// after, each outside the other's scope.
GEN mpsolveDiscs(GEN f, long bits, MpsGoal goal) {
    std::vector<mpz_class> coefficients(static_cast<std::size_t>(degpol(f) + 1));
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        pari::setFromInt(gel(f, static_cast<long>(i) + 2), coefficients[i].get_mpz_t());
    const auto found = mpsolveRoots(coefficients, bits, goal);
    if (!found) return nullptr;
    return pari::run([&] {
        const long n = static_cast<long>(found->size());
        GEN roots = cgetg(n + 1, t_VEC), radii = cgetg(n + 1, t_VEC);
        for (long i = 0; i < n; ++i) {
            const MpsRoot &root = (*found)[static_cast<std::size_t>(i)];
            gel(roots, i + 1) = mkcomplex(toReal(root.re, bits), toReal(root.im, bits));
            gel(radii, i + 1) = gmul2n(dbltor(root.radiusMantissa), root.radiusExponent);
        }
        return mkvec2(roots, radii);
    });
}

// For f = g(x^k), k >= 2: the k-th roots of g's roots (found at degree n / k), each with
// its Newton disc in f. NULL for any other f, or when g's roots cannot be had or the
// discs meet.
GEN powerRoots(GEN f, long bits, bool retry) {
    const long k = exponentStep(f);
    if (k < 2) return nullptr;
    GEN found = includedRoots(pari::run([&] { return RgX_deflate(f, k); }), bits, retry, {});
    if (!found) return nullptr;
    return pari::run([&] { return powerDiscs(Evaluator(f), found, k, bits); });
}

} // namespace

// Exact forms first. A later pass starts from the roots of the pass before: Newton's
// steps take them to its bits, and where discs still meet, apartDiscs' steps work on the
// cluster's roots alone (lsr1 of MPSolve's tests, with clusters 10^-271 and 10^-641 wide
// among 500 roots, took PARI's search of all 500 at each precision). On the first pass,
// where f's coefficients cancel near its roots and they may all be real, PARI's search of
// the real line (it works at the precision that needs; MPSolve climbs there slowly).
// Elsewhere, and where that finds too few, MPSolve's floating-point phase isolates the
// roots (far ahead of PARI at high degree, on Mignotte's clusters and on the chromatic
// and truncated exponential polynomials of MPSolve's tests: a fifth of its time at degree
// 85) and Newton's steps refine them (MPSolve's own refinement is many times slower);
// where Newton's discs do not come apart, apartDiscs' steps set the clusters apart (on
// x^500 + (100x + 1)^31, MPSolve's refinement of its cluster of 31 ran for minutes), or
// PARI's search does where f cancels. Where MPSolve cannot isolate the roots, its roots
// to the bits asked. The discs about MPSolve's roots are drawn here: its own radii do
// not hold in a cluster (it can leave a root's point behind, with a radius of 2^-32703).
GEN includedRoots(GEN f, long bits, bool retry, Earlier earlier) {
    if (GEN found = pari::run([&] { return binomialDiscs(f, bits); })) return found;
    if (earlier.roots)
        return pari::run([&] { return refinedApart(f, gcopy(earlier.roots), earlier.bits, bits); });
    if (GEN found = powerRoots(f, bits, retry)) return found;
    const bool cancels = pari::run([&] { return cancelsNearRoots(Evaluator(f)); });
    if (!retry) {
        if (cancels && mayBeRealRooted(f))
            if (GEN found = pari::run([&] { return realLineDiscs(Evaluator(f), bits); }))
                return found;
        if (GEN isolated = mpsolveDiscs(f, tuning::rootIsolationBits, MpsGoal::Isolate)) {
            if (GEN found = pari::run([&] {
                    return newtonDiscs(Evaluator(f), isolated, tuning::rootIsolationBits, bits);
                }))
                return found;
            if (!cancels)
                return pari::run([&] {
                    return refinedApart(f, gel(isolated, 1), tuning::rootIsolationBits, bits);
                });
        }
        if (!cancels)
            if (GEN found = mpsolveDiscs(f, bits, MpsGoal::Approximate))
                return pari::run([&] { return apartDiscs(Evaluator(f), gel(found, 1), bits); });
    }
    return pari::run([&] {
        const Evaluator evaluator(f);
        return apartDiscs(evaluator, pariRoots(evaluator, bits, retry || cancels), bits);
    });
}
