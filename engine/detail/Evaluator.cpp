/*
 * Readies an integer polynomial, its derivative and its absolute-value polynomial once, choosing
 * for each separately between Horner's rule and a list of exponents; evaluate then follows that
 * choice at each point.
 */
#include "engine/detail/Evaluator.h"
#include "engine/detail/Tuning.h"

Evaluator::Evaluator(GEN f) {
    GEN magnitudes = cgetg(lg(f), t_POL);
    magnitudes[1] = f[1];
    for (long k = 2; k < lg(f); ++k)
        gel(magnitudes, k) = absi(gel(f, k));
    // Terms keeps the pointer, not a copy, so f must stay valid as long as this object is used.
    f_ = termsOf(f);
    derivative_ = termsOf(ZX_deriv(f));
    magnitudes_ = termsOf(magnitudes);
}

Evaluator::Terms Evaluator::termsOf(GEN poly) {
    const long n = degpol(poly);
    long count = 0;
    for (long k = 0; k <= n; ++k)
        count += signe(gel(poly, k + 2)) != 0;
    // Term by term costs about log2(n) products a term, Horner one a coefficient.
    long logDegree = 1;
    while ((1L << logDegree) < n)
        ++logDegree;
    if (count * logDegree * tuning::sparseEvaluationRatio > n + 1) return {poly, nullptr, n + 1};
    GEN exponents = cgetg(count + 1, t_VECSMALL);
    for (long k = 0, j = 1; k <= n; ++k)
        if (signe(gel(poly, k + 2))) exponents[j++] = k;
    return {poly, exponents, count * logDegree};
}

GEN Evaluator::evaluate(const Terms &terms, GEN z) {
    if (!terms.exponents) return poleval(terms.poly, z);
    pari_sp av = avma;
    GEN sum = gen_0, power = gen_1;
    long reached = 0;
    for (long j = 1; j < lg(terms.exponents); ++j) {
        const long k = terms.exponents[j];
        // Only the gap since the last exponent is powered: x^5000 + x + 1 takes z^0, z^1, then
        // z^4999.
        power = gmul(power, gpowgs(z, k - reached));
        reached = k;
        sum = gadd(sum, gmul(gel(terms.poly, k + 2), power));
    }
    return gerepileupto(av, sum);
}
