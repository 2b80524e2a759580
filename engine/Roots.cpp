#include "engine/Roots.h"
#include "engine/Failures.h"
#include "engine/detail/MpsRoots.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/RealFormat.h"
#include "engine/detail/Tuning.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using tuning::rootGuardBits;

// [mantissa, exponent] of x to `digits` significant decimal digits; [0, 0] for zero.
GEN decimalParts(GEN x, long digits) {
    if (gequal0(x)) return mkvec2(gen_0, gen_0);
    long e = static_cast<long>(std::floor(static_cast<double>(gexpo(x)) * M_LN2 / M_LN10));
    GEN low = powis(utoipos(10), digits - 1), high = powis(utoipos(10), digits);
    for (;;) {
        const long shift = digits - 1 - e;
        GEN scaled = gmul(x, powis(utoipos(10), shift));
        GEN n = ground(scaled);
        if (abscmpii(n, high) >= 0)
            ++e;
        else if (abscmpii(n, low) < 0)
            --e;
        else
            return mkvec2(n, stoi(e));
    }
}

// A root found and certified: its approximation z, its multiplicity, the radius of a
// disc about z that holds exactly this root, and whether the root is known to be real.
enum Field { Z = 1, MULTIPLICITY, RADIUS, REAL };

GEN rootOf(GEN entry) {
    return gel(entry, Z);
}
GEN radiusOf(GEN entry) {
    return gel(entry, RADIUS);
}
bool isReal(GEN entry) {
    return !gequal0(gel(entry, REAL)); // gen_sort copies the entries: compare values
}

// The real part of a root; zeroed when negligible next to the root's size (a real
// root's size is its real part: its imaginary part is only noise).
GEN realPart(GEN entry, long bits, bool roundToZero) {
    GEN z = rootOf(entry), part = real_i(z);
    if (typ(part) != t_REAL || isReal(entry)) return part;
    if (roundToZero && gexpo(part) < gexpo(z) - (bits - 32)) return gen_0;
    return part;
}

// The imaginary part of a root: exactly zero for a root known to be real.
GEN imaginaryPart(GEN entry, bool roundToZero) {
    return roundToZero && isReal(entry) ? gen_0 : imag_i(rootOf(entry));
}

// -1, 0 or 1 as a is below, overlaps or is above b, each a value plus or minus a radius.
int compareWithin(GEN a, GEN ra, GEN b, GEN rb, long prec) {
    GEN gap = gsub(a, b);
    if (gcmp(gabs(gap, prec), gadd(ra, rb)) <= 0) return 0;
    return gsigne(gap);
}

struct SortContext {
    long bits;
};

// Real part descending, then imaginary part descending; parts whose discs overlap tie.
int rootOrder(void *context, GEN a, GEN b) {
    const long bits = static_cast<SortContext *>(context)->bits, prec = nbits2prec(bits);
    if (const int c = compareWithin(realPart(a, bits, true), radiusOf(a), realPart(b, bits, true),
                                    radiusOf(b), prec))
        return -c;
    return -compareWithin(imaginaryPart(a, true), radiusOf(a), imaginaryPart(b, true), radiusOf(b),
                          prec);
}

// z with the parts PARI holds only as "zero to some accuracy" made exactly zero, so
// that a disc's centre is an exact point and f's value there means what it says.
GEN exactCentre(GEN z) {
    if (typ(z) != t_COMPLEX) return z;
    GEN re = gel(z, 1), im = gel(z, 2);
    if (gequal0(im)) return gequal0(re) ? gen_0 : re;
    return gequal0(re) ? mkcomplex(gen_0, im) : z;
}

// An upper bound of |v|; a real zero stands for its accuracy, 2^exponent.
GEN magnitudeBound(GEN v, long prec) {
    if (!gequal0(v)) return gabs(v, prec);
    return typ(v) == t_INT ? real_0(prec) : real2n(gexpo(v), prec);
}

// f with each coefficient replaced by its absolute value.
GEN magnitudesOf(GEN f) {
    GEN out = cgetg(lg(f), t_POL);
    out[1] = f[1];
    for (long k = 2; k < lg(f); ++k)
        gel(out, k) = absi(gel(f, k));
    return out;
}

// |f(z)| evaluated with guard bits, plus a bound on that evaluation's own rounding
// (from the magnitudes of f's coefficients).
GEN residualBound(GEN f, GEN magnitudes, GEN z, long bits) {
    const long prec = nbits2prec(bits + rootGuardBits);
    GEN w = gprec_w(z, prec);
    GEN rounding = gmul2n(poleval(magnitudes, gabs(w, prec)), -bits);
    return gadd(magnitudeBound(poleval(f, w), prec), rounding);
}

// One Newton step for a simple root z of f, carried out with guard bits: it doubles
// the root's correct bits where it converges, and the certificate catches it where not.
GEN polished(GEN f, GEN derivative, GEN z, long bits) {
    GEN w = exactCentre(gprec_w(z, nbits2prec(bits + rootGuardBits)));
    GEN slope = poleval(derivative, w);
    return gequal0(slope) ? w : exactCentre(gsub(w, gdiv(poleval(f, w), slope)));
}

// A word's precision: distances and radii need few correct bits, and are doubled to
// cover their rounding.
const long lowPrec = nbits2prec(64);

GEN distance(GEN a, GEN b) {
    return gabs(gtofp(gsub(a, b), lowPrec), lowPrec);
}

bool discsMeet(GEN a, GEN ra, GEN b, GEN rb) {
    return gcmp(distance(a, b), gadd(ra, rb)) <= 0;
}

// MPSolve's roots of f with its discs, each disc widened by the rounding of MPSolve's
// value to `bits` bits. A Newton step is taken where it stays inside the root's disc:
// the new point, of far smaller residual, is within the radius plus the step of the root.
GEN polishedInside(GEN f, GEN found, long bits) {
    GEN derivative = ZX_deriv(f);
    for (long j = 1; j < lg(gel(found, 1)); ++j) {
        GEN z = gmael(found, 1, j);
        GEN radius = gadd(gmael(found, 2, j), gmul2n(gabs(gtofp(z, lowPrec), lowPrec), 1 - bits));
        gmael(found, 2, j) = radius;
        GEN w = polished(f, derivative, z, bits);
        // The step's bound: a difference PARI holds as "zero to an accuracy" counts as
        // that accuracy, never as zero.
        GEN step = magnitudeBound(gtofp(gsub(w, z), lowPrec), lowPrec);
        if (gcmp(step, radius) > 0) continue;
        gmael(found, 1, j) = w;
        gmael(found, 2, j) = gadd(radius, gmul2n(step, 1));
    }
    return found;
}

// PARI's roots of f, polished by a Newton step, with Weierstrass discs: for f of degree n
// with leading coefficient a, radius n |f(z_i)| / |a prod_{j != i} (z_i - z_j)| (Braess
// and Hadeler), doubled for the rounding. NULL when two approximations coincide.
GEN weierstrassDiscs(GEN f, long bits) {
    GEN r = roots(f, nbits2prec(bits)), derivative = ZX_deriv(f), magnitudes = magnitudesOf(f);
    const long d = lg(r) - 1;
    for (long j = 1; j <= d; ++j)
        gel(r, j) = polished(f, derivative, gel(r, j), bits);
    GEN radii = cgetg(d + 1, t_VEC);
    for (long j = 1; j <= d; ++j) {
        GEN product = gabs(itor(leading_coeff(f), lowPrec), lowPrec);
        for (long l = 1; l <= d; ++l)
            if (l != j) product = gmul(product, distance(gel(r, j), gel(r, l)));
        if (gequal0(product)) return nullptr;
        gel(radii, j) = gdiv(
            gmulsg(2 * d, gtofp(residualBound(f, magnitudes, gel(r, j), bits), lowPrec)), product);
    }
    return mkvec2(r, radii);
}

// The roots of a squarefree f as [approximations, radii], each radius that of a disc
// about its approximation; the discs' union holds every root, and each connected
// component of it as many roots as discs. First MPSolve's own discs: it is far ahead at
// high degree and on clusters; a retry at higher precision asks PARI. NULL when the
// discs cannot be had at this precision.
GEN includedRoots(GEN f, long bits, bool retry) {
    if (!retry)
        if (GEN found = mpsolveRoots(f, bits)) return polishedInside(f, found, bits);
    return weierstrassDiscs(f, bits);
}

bool meetsRealAxis(GEN entry) {
    return gcmp(gabs(gtofp(imag_i(rootOf(entry)), lowPrec), lowPrec), radiusOf(entry)) <= 0;
}

// A rational at or above x (up) or at or below it, within 2^(1 - shift) of it.
GEN dyadicBound(GEN x, long shift, bool up) {
    return gdiv(addis(gtrunc2n(x, shift), up ? 1 : -1), int2n(shift));
}

// Whether the two roots in a component of two discs of f, each meeting the real axis, are
// both real. Between two real roots f' has a root t, found by Newton's method from the
// middle. If f changes sign on both sides of t within the stretch of the axis the discs
// cover, and no other disc meets that stretch, two real roots lie there, and they are the
// component's two. The signs are exact (f at rational points); t is sought at rising
// precision, as the two roots may lie far closer together than the discs are wide.
bool pairIsReal(GEN f, GEN all, long first, long last, long a, long b, GEN width, long bits) {
    GEN ra = real_i(rootOf(gel(all, a))), rb = real_i(rootOf(gel(all, b)));
    const long shift = std::max(0L, 64 - gexpo(width));
    GEN low = dyadicBound(gsub(gmin(ra, rb), width), shift, false);
    GEN high = dyadicBound(gadd(gmax(ra, rb), width), shift, true);
    for (long j = first; j <= last; ++j) {
        GEN other = gel(all, j);
        if (j == a || j == b || !meetsRealAxis(other)) continue;
        GEN re = real_i(rootOf(other));
        if (gcmp(gadd(re, radiusOf(other)), low) >= 0 && gcmp(gsub(re, radiusOf(other)), high) <= 0)
            return false;
    }
    const int atLow = gsigne(poleval(f, low)), atHigh = gsigne(poleval(f, high));
    if (atLow == 0 || atLow != atHigh) return false;
    GEN derivative = ZX_deriv(f), second = ZX_deriv(derivative);
    GEN t = gmul2n(gadd(ra, rb), -1);
    for (long precision = bits; precision <= std::min(32 * bits, tuning::rootMaxBits);
         precision *= 2) {
        t = gtofp(t, nbits2prec(precision + rootGuardBits));
        for (int step = 0; step < 100; ++step) {
            GEN slope = poleval(second, t);
            if (gequal0(slope)) return false;
            GEN move = gdiv(poleval(derivative, t), slope);
            t = gsub(t, move);
            if (gequal0(move) || gexpo(move) < gexpo(t) - precision) break;
        }
        if (gequal0(t)) return false;
        GEN middle = dyadicBound(t, precision - gexpo(t) + 64, false);
        if (gcmp(middle, low) <= 0 || gcmp(middle, high) >= 0) return false;
        if (gsigne(poleval(f, middle)) == -atLow) return true;
    }
    return false;
}

// The entries first..last of f, one squarefree part, their radii those of their own
// discs. Discs that meet form a component holding as many roots as discs, so each
// centre lies within the component's width (the sum of its diameters) of a root of its
// own: that width becomes its radius. A lone disc that meets the real axis, and whose
// mirror image meets no other disc, holds a real root (the root's conjugate is a root
// too); so do the two discs of a pair shown to hold two real roots.
void settleComponents(GEN f, GEN all, long first, long last, long bits) {
    GEN component = cgetg(last - first + 2, t_VECSMALL); // each entry's component label
    for (long i = first; i <= last; ++i)
        component[i - first + 1] = i;
    for (long i = first; i <= last; ++i)
        for (long j = i + 1; j <= last; ++j) {
            const long from = component[j - first + 1], to = component[i - first + 1];
            if (from == to || !discsMeet(rootOf(gel(all, i)), radiusOf(gel(all, i)),
                                         rootOf(gel(all, j)), radiusOf(gel(all, j))))
                continue;
            for (long k = first; k <= last; ++k)
                if (component[k - first + 1] == from) component[k - first + 1] = to;
        }
    GEN width = cgetg(last - first + 2, t_VEC), count = cgetg(last - first + 2, t_VECSMALL);
    for (long i = first; i <= last; ++i) {
        gel(width, i - first + 1) = gen_0;
        count[i - first + 1] = 0;
    }
    for (long i = first; i <= last; ++i) {
        const long c = component[i - first + 1] - first + 1;
        gel(width, c) = gadd(gel(width, c), gmul2n(radiusOf(gel(all, i)), 1));
        ++count[c];
    }
    for (long c = 1; c <= last - first + 1; ++c) {
        if (count[c] < 2) continue;
        GEN members = cgetg(count[c] + 1, t_VECSMALL);
        bool onAxis = true;
        for (long i = first, m = 1; i <= last; ++i)
            if (component[i - first + 1] - first + 1 == c) {
                members[m++] = i;
                onAxis = onAxis && meetsRealAxis(gel(all, i));
            }
        const bool real =
            onAxis && count[c] == 2 &&
            pairIsReal(f, all, first, last, members[1], members[2], gel(width, c), bits);
        for (long m = 1; m < lg(members); ++m) {
            GEN a = gel(all, members[m]);
            gel(a, RADIUS) = gel(width, c);
            if (real) gel(a, REAL) = gen_1;
        }
    }
    for (long i = first; i <= last; ++i) {
        GEN a = gel(all, i);
        if (count[component[i - first + 1] - first + 1] > 1 || !meetsRealAxis(a)) continue;
        bool mirrorApart = true;
        for (long j = first; j <= last && mirrorApart; ++j)
            mirrorApart = j == i || !discsMeet(gconj(rootOf(a)), radiusOf(a), rootOf(gel(all, j)),
                                               radiusOf(gel(all, j)));
        if (mirrorApart) gel(a, REAL) = gen_1;
    }
}

// The roots of the squarefree parts of P, each certified to lie within its radius of a
// root of its own, or NULL when the radii at this precision are too wide to fix each
// part's shown digits.
GEN certifiedRoots(GEN P, long bits, long shownBits, bool retry) {
    GEN rest;
    const long zeros = ZX_valrem(P, &rest);
    GEN multiplicities;
    GEN parts = degpol(rest) > 0 ? ZX_squff(rest, &multiplicities) : cgetg(1, t_VEC);
    long n = zeros > 0;
    for (long i = 1; i < lg(parts); ++i)
        n += degpol(gel(parts, i));
    GEN all = cgetg(n + 1, t_VEC);
    long k = 1;
    if (zeros > 0) gel(all, k++) = mkvec4(gen_0, stoi(zeros), gen_0, gen_1); // exact: radius 0
    for (long i = 1; i < lg(parts); ++i) {
        GEN found = includedRoots(gel(parts, i), bits, retry);
        if (!found) return nullptr;
        const long first = k;
        for (long j = 1; j < lg(gel(found, 1)); ++j)
            gel(all, k++) = mkvec4(exactCentre(gmael(found, 1, j)), stoi(multiplicities[i]),
                                   gmael(found, 2, j), gen_0);
        settleComponents(gel(parts, i), all, first, k - 1, bits);
    }
    // Every part shown must be known to its shown digits: a part shown as zero (other
    // than a real root's imaginary part) must be negligible next to the root's size.
    for (long i = 1; i <= n; ++i) {
        GEN a = gel(all, i);
        if (gequal0(radiusOf(a))) continue; // x = 0, split off exactly
        for (int imaginary = 0; imaginary < 2; ++imaginary) {
            if (imaginary && isReal(a)) continue;
            GEN part = imaginary ? imaginaryPart(a, true) : realPart(a, bits, true);
            GEN size = gabs(gtofp(gequal0(part) ? rootOf(a) : part, lowPrec), lowPrec);
            if (gequal0(size) || gcmp(radiusOf(a), gmul2n(size, -(shownBits + 8))) > 0)
                return nullptr;
        }
    }
    return all;
}

std::string decimalText(GEN parts, int digits) {
    return formatDecimal(pari::fromInt(gel(parts, 1)), itos(gel(parts, 2)), digits);
}

} // namespace

std::vector<FoundRoot> qkFindRoots(const BigPoly &x, bool doRoundToZero, RootPrecision precision) {
    const int outputDigits = precision.shownDigits;
    if (outputDigits < 1 || outputDigits > precision.workingDigits)
        throw qkPrecisionNotMetException("shown digits out of range");
    if (x.Deg() == 0) return {};
    const mpz_class d = pari::commonDenominator(x.coefficients());
    const long firstBits = static_cast<long>(std::ceil(precision.workingDigits * M_LN10 / M_LN2));
    long bits = firstBits;
    const long shownBits = static_cast<long>(std::ceil(outputDigits * M_LN10 / M_LN2));
    for (; bits <= tuning::rootMaxBits; bits *= 2) {
        // Each entry: re, im of the root, then re, im of x at the root, as decimal parts;
        // its multiplicity; its radius.
        std::optional<std::vector<FoundRoot>> certified = pari::call(
            [&]() -> GEN {
                GEN P = pari::toZXScaled(x.coefficients(), d);
                GEN found = certifiedRoots(P, bits, shownBits, bits > firstBits);
                if (!found) return gen_0;
                SortContext context{bits};
                found = gen_sort(found, &context, rootOrder);
                GEN D = pari::toInt(d.get_mpz_t());
                GEN out = cgetg(lg(found), t_VEC);
                for (long i = 1; i < lg(found); ++i) {
                    GEN entry = gel(found, i);
                    GEN z = isReal(entry) ? real_i(rootOf(entry)) : rootOf(entry);
                    // Extended with zeros so the value shows the root's own error, not rounding.
                    GEN value =
                        gdiv(poleval(P, gprec_w(z, nbits2prec(bits + 2 * rootGuardBits))), D);
                    gel(out, i) =
                        mkvec4(decimalParts(realPart(entry, bits, doRoundToZero), outputDigits),
                               decimalParts(imaginaryPart(entry, doRoundToZero), outputDigits),
                               decimalParts(real_i(value), outputDigits),
                               decimalParts(imag_i(value), outputDigits));
                    // A radius shown to 3 digits: 1% above it, rounded, stays above it.
                    gel(out, i) = mkvec3(gel(out, i), gel(entry, MULTIPLICITY),
                                         decimalParts(gmul(radiusOf(entry), dbltor(1.01)), 3));
                }
                return out;
            },
            [&](GEN out) -> std::optional<std::vector<FoundRoot>> {
                if (typ(out) != t_VEC) return std::nullopt;
                std::vector<FoundRoot> roots;
                for (long i = 1; i < lg(out); ++i) {
                    GEN parts = gmael(out, i, 1);
                    roots.push_back({decimalText(gel(parts, 1), outputDigits),
                                     decimalText(gel(parts, 2), outputDigits),
                                     decimalText(gel(parts, 3), outputDigits),
                                     decimalText(gel(parts, 4), outputDigits),
                                     static_cast<int>(itos(gmael(out, i, 2))),
                                     decimalText(gmael(out, i, 3), 3)});
                }
                return roots;
            });
        if (certified) return *certified;
    }
    throw qkPrecisionNotMetException("roots too close together");
}

std::string rootsText(const std::vector<FoundRoot> &roots) {
    std::string rootsPart = "roots:\n", valuesPart = "Polynomial(root):\n";
    for (const auto &root : roots)
        for (int k = 0; k < root.multiplicity; ++k) {
            rootsPart += "(" + root.re + "," + root.im + ")\n\n";
            valuesPart += "(" + root.valueRe + "," + root.valueIm + ")\n\n";
        }
    return rootsPart + valuesPart;
}

std::string qkFindNullex2(const BigPoly &x, bool doRoundToZero, RootPrecision precision) {
    return rootsText(qkFindRoots(x, doRoundToZero, precision));
}
