#include "engine/detail/RootShape.h"
#include "engine/detail/Tuning.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// c with f = a (x - c)^n + b, or NULL: then a_k = a C(n, k) (-c)^(n - k) for 0 < k < n.
GEN binomialCentre(GEN f) {
    const long n = degpol(f);
    GEN a = leading_coeff(f), c = gdiv(gneg(gel(f, n + 1)), mulsi(n, a));
    GEN term = a; // a C(n, k) (-c)^(n - k), from k = n down
    for (long k = n - 1; k >= 1; --k) {
        term = gdivgs(gmul(term, gmulsg(k + 1, gneg(c))), n - k);
        if (!gequal(term, gel(f, k + 2))) return nullptr;
    }
    return c;
}

} // namespace

GEN shiftedBinomialRoots(GEN f, long bits) {
    const long n = degpol(f);
    if (n < 2) return nullptr;
    GEN c = binomialCentre(f);
    if (!c) return nullptr;
    GEN a = leading_coeff(f);
    GEN b = gsub(gel(f, 2), gmul(a, gpowgs(gneg(c), n)));
    if (gequal0(b)) return nullptr;
    GEN binomial = gadd(gmul(a, pol_xn(n, varn(f))), b);
    GEN found = nthRoots(gdiv(gneg(b), a), n, nbits2prec(bits + tuning::rootGuardBits));
    for (long j = 1; j <= n; ++j)
        gel(found, j) = gadd(c, gel(found, j));
    return mkvec2(found, mkvec2(c, binomial));
}

GEN nthRoots(GEN w, long n, long prec) {
    GEN unity = grootsof1(n, prec), found = cgetg(n + 1, t_VEC);
    if (typ(w) == t_COMPLEX) {
        GEN principal = gsqrtn(gtofp(w, prec), stoi(n), nullptr, prec);
        for (long j = 1; j <= n; ++j)
            gel(found, j) = gmul(principal, gel(unity, j));
        return found;
    }
    // |w|^(1/n) times the n-th roots of unity, turned by pi/n when w < 0.
    GEN modulus = sqrtnr(gtofp(gabs(w, prec), prec), n);
    GEN turn = gsigne(w) > 0 ? gen_1 : expIPiR(divru(real_1(prec), static_cast<ulong>(n)), prec);
    for (long j = 1; j <= n; ++j) {
        GEN y = gmul(modulus, gmul(turn, gel(unity, j)));
        // The real ones exactly real: their imaginary parts are rounding only.
        if (gsigne(w) > 0 && j == 1) y = modulus;
        if (gsigne(w) > 0 && 2 * (j - 1) == n) y = negr(modulus);
        if (gsigne(w) < 0 && n % 2 == 1 && 2 * (j - 1) + 1 == n) y = negr(modulus);
        gel(found, j) = y;
    }
    return found;
}

bool cancelsNearRoots(const Evaluator &evaluator) {
    pari_sp av = avma;
    GEN f = evaluator.polynomial();
    const long n = degpol(f), prec = nbits2prec(tuning::rootCancellationSampleBits);
    // The upper hull of (k, log2 |a_k|): an edge from i to j says that about j - i roots
    // have modulus (|a_i| / |a_j|)^(1 / (j - i)).
    auto *height =
        reinterpret_cast<double *>(stack_malloc(static_cast<size_t>(n + 1) * sizeof(double)));
    GEN hull = cgetg(n + 2, t_VECSMALL);
    long top = 0;
    for (long k = 0; k <= n; ++k) {
        GEN ak = gel(f, k + 2);
        if (!signe(ak)) continue;
        height[k] = dbllog2r(itor(ak, LOWDEFAULTPREC));
        for (; top >= 2; --top) {
            const long i = hull[top - 1], j = hull[top];
            if ((height[j] - height[i]) * static_cast<double>(k - i) >
                (height[k] - height[i]) * static_cast<double>(j - i))
                break;
        }
        hull[++top] = k;
    }
    // Off the real axis by a small angle on both sides, at the moduli of roots spread over
    // the polygon's edges: there the real-rooted families cancel by many bits, while a
    // point on the axis could meet a root of any polynomial.
    GEN turn = expIr(dbltor(tuning::rootCancellationAngle));
    bool cancels = false;
    for (long m = 0, e = 1; m < tuning::rootCancellationSamples && !cancels; ++m) {
        const long root = (2 * m + 1) * n / (2 * tuning::rootCancellationSamples);
        while (hull[e + 1] <= root)
            ++e;
        const long i = hull[e], j = hull[e + 1];
        const double logModulus = (height[i] - height[j]) / static_cast<double>(j - i);
        const double whole = std::floor(logModulus);
        GEN r =
            gmul2n(gtofp(dbltor(std::exp2(logModulus - whole)), prec), static_cast<long>(whole));
        const long size = gexpo(evaluator.magnitude(r));
        for (GEN z : {gmul(r, turn), gneg(gmul(r, gconj(turn)))}) {
            GEN value = evaluator.value(z);
            cancels =
                cancels || gequal0(value) || size - gexpo(value) > tuning::rootCancellationBits;
        }
    }
    set_avma(av);
    return cancels;
}

bool mayBeRealRooted(GEN f) {
    const long n = degpol(f);
    long changes = 0, lastSign = 0, lastSignOfMirror = 0;
    for (long k = 0; k <= n; ++k) {
        const long sign = signe(gel(f, k + 2));
        if (!sign) continue;
        const long mirrored = k % 2 ? -sign : sign; // the coefficient of x^k in f(-x)
        changes +=
            (lastSign && sign != lastSign) + (lastSignOfMirror && mirrored != lastSignOfMirror);
        lastSign = sign;
        lastSignOfMirror = mirrored;
    }
    if (changes < n) return false;
    // Newton's inequalities: with all roots real, e_k = a_k / C(n, k) has e_k^2 >= e_(k-1)
    // e_(k+1), that is a_k^2 k (n - k) >= a_(k-1) a_(k+1) (k + 1) (n - k + 1).
    for (long k = 1; k < n; ++k) {
        pari_sp av = avma;
        GEN left = mulii(sqri(gel(f, k + 2)), mulss(k, n - k));
        GEN right = mulii(mulii(gel(f, k + 1), gel(f, k + 3)), mulss(k + 1, n - k + 1));
        const bool holds = cmpii(left, right) >= 0;
        set_avma(av);
        if (!holds) return false;
    }
    return true;
}

long exponentStep(GEN f) {
    long step = 0;
    for (long k = 1; k <= degpol(f) && step != 1; ++k)
        if (signe(gel(f, k + 2))) step = std::gcd(step, k);
    return step;
}
