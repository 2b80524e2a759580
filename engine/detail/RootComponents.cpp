#include "engine/detail/RootComponents.h"
#include "engine/detail/RootCertificates.h"
#include "engine/detail/Tuning.h"
#include <algorithm>

namespace {

bool meetsRealAxis(GEN entry) {
    return gcmp(gabs(gtofp(imag_i(rootOf(entry)), lowPrec), lowPrec), radiusOf(entry)) <= 0;
}

// A rational at or above x (up) or at or below it, within 2^(1 - shift) of it.
GEN dyadicBound(GEN x, long shift, bool up) {
    return gmul2n(addis(gtrunc2n(x, shift), up ? 1 : -1), -shift); // no gcd: a t_FRAC at once
}

// The value of f (t_INT coefficients) at a rational x, of the right sign: f's value at x
// rounded to rising precisions, once it passes the bound on its own error (x's rounding
// and Horner's: below 8 (n + 1) 2^-bits sum |a_k| |x|^k), and the exact value past
// tuning::rootMaxBits. The exact values at the points here (denominators of thousands of
// bits, degree hundreds) run to millions of bits.
GEN valueAt(GEN f, GEN x) {
    const long n = degpol(f);
    GEN size = gabs(gtofp(x, lowPrec), lowPrec), magnitude = real_0(lowPrec);
    for (long k = n; k >= 0; --k)
        magnitude = gadd(gmul(magnitude, size), absi(gel(f, k + 2)));
    for (long bits = tuning::rootRadiusBits; bits <= tuning::rootMaxBits; bits *= 4) {
        pari_sp av = avma;
        GEN value = poleval(f, gtofp(x, nbits2prec(bits)));
        GEN bound = gmul2n(mulsr(8 * (n + 1), magnitude), -bits);
        if (!gequal0(value) && gcmp(gabs(gtofp(value, lowPrec), lowPrec), bound) > 0) return value;
        set_avma(av);
    }
    return poleval(f, x);
}

int signAt(GEN f, GEN x) {
    pari_sp av = avma;
    const int sign = gsigne(valueAt(f, x));
    set_avma(av);
    return sign;
}

// Whether the two roots in a component of two discs of f, each meeting the real axis, are
// shown to be both real. Between two real roots f' has a root t, found by Newton's method
// from the middle. If f changes sign on both sides of t within the stretch of the axis the
// discs cover, and no other disc meets that stretch, two real roots lie there, and they
// are the component's two. The signs are exact (f at rational points); t is sought at
// rising precision, as the two roots may lie far closer together than the discs are wide.
// The search stops where f at t has the ends' sign by more than f could dip between t
// and f''s root (f'' times the square of t's error): f keeps its sign there, and the
// pair is most likely a complex one (a wrong guess only costs a pass).
bool pairIsReal(GEN f, GEN all, long first, long last, long a, long b, GEN width, long bits) {
    GEN ra = real_i(rootOf(gel(all, a))), rb = real_i(rootOf(gel(all, b)));
    const long shift = std::max(0L, tuning::rootRadiusBits - gexpo(width));
    GEN low = dyadicBound(gsub(gmin(ra, rb), width), shift, false);
    GEN high = dyadicBound(gadd(gmax(ra, rb), width), shift, true);
    for (long j = first; j <= last; ++j) {
        GEN other = gel(all, j);
        if (j == a || j == b || !meetsRealAxis(other)) continue;
        GEN re = real_i(rootOf(other));
        if (gcmp(gadd(re, radiusOf(other)), low) >= 0 && gcmp(gsub(re, radiusOf(other)), high) <= 0)
            return false;
    }
    const int atLow = signAt(f, low), atHigh = signAt(f, high);
    if (atLow == 0 || atLow != atHigh) return false;
    GEN derivative = ZX_deriv(f), second = ZX_deriv(derivative);
    GEN t = gmul2n(gadd(ra, rb), -1);
    for (long precision = bits;
         precision <= std::min(tuning::realPairBitsFactor * bits, tuning::rootMaxBits);
         precision *= 2) {
        t = newtonSteps(derivative, second, gtofp(t, nbits2prec(precision + tuning::rootGuardBits)),
                        precision, tuning::realPairNewtonSteps);
        if (!t || gequal0(t)) return false;
        GEN middle = dyadicBound(t, precision - gexpo(t) + tuning::rootRadiusBits, false);
        if (gcmp(middle, low) <= 0 || gcmp(middle, high) >= 0) return false;
        GEN value = valueAt(f, middle);
        const int atMiddle = gsigne(value);
        if (atMiddle == -atLow) return true;
        GEN curve = gabs(gtofp(poleval(second, t), lowPrec), lowPrec);
        GEN dip = gmul2n(curve, 2 * (gexpo(t) - precision + tuning::realPairErrorBits));
        if (atMiddle == atLow && gcmp(gabs(gtofp(value, lowPrec), lowPrec), dip) > 0) return false;
    }
    return false;
}

} // namespace

void settleComponents(GEN f, GEN all, long first, long last, long bits) {
    const long m = last - first + 1;
    // Per entry (numbered from 1): its component, and whether its mirror image meets
    // another disc.
    GEN centres = cgetg(m + 1, t_VEC), radii = cgetg(m + 1, t_VEC);
    for (long i = 1; i <= m; ++i) {
        gel(centres, i) = rootOf(gel(all, first + i - 1));
        gel(radii, i) = radiusOf(gel(all, first + i - 1));
    }
    GEN component = discComponents(centres, radii), mirrorMeets = zero_zv(m);
    forOverlappingPairs(centres, radii, [&](long i, long j) {
        if (discsMeet(gconj(gel(centres, i)), gel(radii, i), gel(centres, j), gel(radii, j)))
            mirrorMeets[i] = mirrorMeets[j] = 1;
    });
    // Per component (numbered by its root entry): width, size, whether all its discs meet
    // the real axis, and its first two members.
    GEN width = cgetg(m + 1, t_VEC), count = cgetg(m + 1, t_VECSMALL);
    GEN onAxis = cgetg(m + 1, t_VECSMALL), members = cgetg(m + 1, t_VEC);
    for (long c = 1; c <= m; ++c) {
        gel(width, c) = gen_0;
        count[c] = 0;
        onAxis[c] = 1;
        gel(members, c) = mkvecsmall2(0, 0);
    }
    for (long i = 1; i <= m; ++i) {
        const long c = component[i];
        GEN a = gel(all, first + i - 1);
        gel(width, c) = gadd(gel(width, c), gmul2n(radiusOf(a), 1));
        if (count[c] < 2) mael(members, c, count[c] + 1) = first + i - 1;
        ++count[c];
        onAxis[c] = onAxis[c] && meetsRealAxis(a);
    }
    GEN real = cgetg(m + 1, t_VECSMALL);
    for (long c = 1; c <= m; ++c)
        real[c] = count[c] == 2 && onAxis[c] &&
                  pairIsReal(f, all, first, last, mael(members, c, 1), mael(members, c, 2),
                             gel(width, c), bits);
    for (long i = 1; i <= m; ++i) {
        const long c = component[i];
        GEN a = gel(all, first + i - 1);
        if (count[c] > 1) {
            gel(a, RADIUS) = gel(width, c);
            if (real[c]) gel(a, REAL) = gen_1;
        } else if (!mirrorMeets[i] && meetsRealAxis(a)) {
            gel(a, REAL) = gen_1;
        }
    }
}
