#include "engine/Roots.h"
#include "engine/Failures.h"
#include "engine/detail/MpsRoots.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/RealFormat.h"
#include "engine/detail/Tuning.h"
#include <cmath>

namespace {

using tuning::rootGuardBits;

// [mantissa, exponent] of x to `digits` significant decimal digits; [0, 0] for zero.
GEN decimalParts(GEN x, long digits) {
    if (gequal0(x)) return mkvec2(gen_0, gen_0);
    long e = static_cast<long>(std::floor(static_cast<double>(gexpo(x)) * M_LN2 / M_LN10));
    GEN low = powiu(utoipos(10), digits - 1), high = powiu(utoipos(10), digits);
    for (;;) {
        const long shift = digits - 1 - e;
        GEN scaled =
            gmul(x, shift >= 0 ? powiu(utoipos(10), shift) : ginv(powiu(utoipos(10), -shift)));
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

// Approximations to the roots of f. MPSolve's first: it is far ahead at high degree
// (degree 300 in 0.6 s against PARI's 4.7 s). A retry at higher precision means roots
// in a tight cluster, where MPSolve's time grows faster than PARI's (the Mignotte
// polynomial of degree 100: 10 s at 1704 bits against PARI's 2.7 s for every try).
GEN approximations(GEN f, long bits, bool retry) {
    GEN r = retry ? nullptr : mpsolveRoots(f, bits);
    return r ? r : roots(f, nbits2prec(bits));
}

// The roots of the squarefree parts of P, each certified by an inclusion disc, or NULL
// when the discs at this precision are too wide to tell the roots apart or to fix
// each part's shown digits. For a squarefree f of degree n with leading coefficient a,
// every root lies in the union of the discs about z_i of radius
// n |f(z_i)| / |a prod_{j != i} (z_i - z_j)|, and each disc apart from the others holds
// exactly one root.
GEN certifiedRoots(GEN P, long bits, long shownBits, bool retry) {
    // Distances and radii need few correct bits: they are taken at a word's precision,
    // and the radii doubled to cover that rounding.
    const long low = nbits2prec(64);
    const auto distance = [&](GEN a, GEN b) { return gabs(gtofp(gsub(a, b), low), low); };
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
        GEN f = gel(parts, i), derivative = ZX_deriv(f), magnitudes = magnitudesOf(f);
        GEN r = approximations(f, bits, retry);
        const long d = lg(r) - 1;
        for (long j = 1; j <= d; ++j)
            gel(r, j) = polished(f, derivative, gel(r, j), bits);
        for (long j = 1; j <= d; ++j) {
            GEN product = gabs(itor(leading_coeff(f), low), low);
            for (long l = 1; l <= d; ++l)
                if (l != j) product = gmul(product, distance(gel(r, j), gel(r, l)));
            if (gequal0(product)) return nullptr;
            GEN radius = gdiv(
                gmulsg(2 * d, gtofp(residualBound(f, magnitudes, gel(r, j), bits), low)), product);
            gel(all, k++) = mkvec4(gel(r, j), stoi(multiplicities[i]), radius, gen_0);
        }
    }
    // The discs must be apart; a disc that meets the real axis, and whose mirror image
    // meets no other disc, holds a real root (the root's conjugate is a root too).
    for (long i = 1; i <= n; ++i) {
        GEN a = gel(all, i);
        for (long j = i + 1; j <= n; ++j)
            if (gcmp(distance(rootOf(a), rootOf(gel(all, j))),
                     gadd(radiusOf(a), radiusOf(gel(all, j)))) <= 0)
                return nullptr;
        if (gcmp(gabs(gtofp(imag_i(rootOf(a)), low), low), radiusOf(a)) > 0) continue;
        bool mirrorApart = true;
        for (long j = 1; j <= n && mirrorApart; ++j)
            mirrorApart = j == i || gcmp(distance(gconj(rootOf(a)), rootOf(gel(all, j))),
                                         gadd(radiusOf(a), radiusOf(gel(all, j)))) > 0;
        if (mirrorApart) gel(a, REAL) = gen_1;
    }
    // Every part shown must be known to its shown digits: a part shown as zero (other
    // than a real root's imaginary part) must be negligible next to the root's size.
    for (long i = 1; i <= n; ++i) {
        GEN a = gel(all, i);
        if (gequal0(radiusOf(a))) continue; // x = 0, split off exactly
        for (int imaginary = 0; imaginary < 2; ++imaginary) {
            if (imaginary && isReal(a)) continue;
            GEN part = imaginary ? imaginaryPart(a, true) : realPart(a, bits, true);
            GEN size = gabs(gtofp(gequal0(part) ? rootOf(a) : part, low), low);
            if (gequal0(size) || gcmp(radiusOf(a), gmul2n(size, -(shownBits + 8))) > 0)
                return nullptr;
        }
    }
    return all;
}

std::string complexText(GEN parts, long index, int outputDigits) {
    auto number = [&](long k) {
        GEN p = gel(parts, k);
        return formatDecimal(pari::fromInt(gel(p, 1)), itos(gel(p, 2)), outputDigits);
    };
    return "(" + number(index) + "," + number(index + 1) + ")\n\n";
}

} // namespace

std::string qkFindNullex2(const BigPoly &x, bool doRoundToZero, RootPrecision precision) {
    const int outputDigits = precision.shownDigits;
    if (outputDigits < 1 || outputDigits > precision.workingDigits)
        throw qkPrecisionNotMetException("shown digits out of range");
    if (x.Deg() == 0) return "roots:\nPolynomial(root):\n";
    const mpz_class d = pari::commonDenominator(x.coefficients());
    const long firstBits = static_cast<long>(std::ceil(precision.workingDigits * M_LN10 / M_LN2));
    long bits = firstBits;
    const long shownBits = static_cast<long>(std::ceil(outputDigits * M_LN10 / M_LN2));
    for (; bits <= tuning::rootMaxBits; bits *= 2) {
        // Each entry: re, im of the root, then re, im of x at the root, as decimal parts.
        std::string text = pari::call(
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
                    gel(out, i) = mkvec2(gel(out, i), gel(entry, MULTIPLICITY));
                }
                return out;
            },
            [&](GEN out) -> std::string {
                if (typ(out) != t_VEC) return {};
                std::string rootsText = "roots:\n", valuesText = "Polynomial(root):\n";
                for (long i = 1; i < lg(out); ++i) {
                    GEN parts = gmael(out, i, 1);
                    for (long k = itos(gmael(out, i, 2)); k > 0; --k) {
                        rootsText += complexText(parts, 1, outputDigits);
                        valuesText += complexText(parts, 3, outputDigits);
                    }
                }
                return rootsText + valuesText;
            });
        if (!text.empty()) return text;
    }
    throw qkPrecisionNotMetException("roots too close together");
}
