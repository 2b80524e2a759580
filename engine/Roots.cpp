#include "engine/Roots.h"
#include "engine/Failures.h"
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

// Real or imaginary part of a root, zeroed when negligible next to the root's size.
GEN partOf(GEN z, bool imaginary, long bits, bool roundToZero) {
    GEN part = imaginary ? imag_i(z) : real_i(z);
    if (typ(part) != t_REAL) return part;
    if (roundToZero && !gequal0(z) && gexpo(part) < gexpo(z) - (bits - 32)) return gen_0;
    return part;
}

// The binary exponent two numbers are compared at: that of the larger, and at least 0.
long comparisonScale(GEN a, GEN b) {
    return std::max(0L, std::max(gexpo(a), gexpo(b)));
}

struct SortContext {
    long bits;
};

// Real part descending, then imaginary part descending; parts equal within the accuracy tie.
int rootOrder(void *context, GEN a, GEN b) {
    const long bits = static_cast<SortContext *>(context)->bits;
    for (int imaginary = 0; imaginary < 2; ++imaginary) {
        GEN pa = imaginary ? imag_i(gel(a, 1)) : real_i(gel(a, 1));
        GEN pb = imaginary ? imag_i(gel(b, 1)) : real_i(gel(b, 1));
        GEN d = gsub(pa, pb);
        const long scale = comparisonScale(gel(a, 1), gel(b, 1));
        if (!gequal0(d) && gexpo(d) > scale - (bits - 32)) return gsigne(d) > 0 ? -1 : 1;
    }
    return 0;
}

// One Newton step for a simple root z of f, carried out with guard bits: it
// doubles the root's correct bits, so the guard digits cost no larger root search.
GEN polished(GEN f, GEN derivative, GEN z, long bits) {
    GEN w = gprec_w(z, nbits2prec(bits + rootGuardBits));
    return gsub(w, gdiv(poleval(f, w), poleval(derivative, w)));
}

// Roots of the squarefree parts of P, each [root, multiplicity], or NULL when two
// distinct roots are too close to be told apart safely at this precision.
GEN isolatedRoots(GEN P, long bits) {
    GEN multiplicities;
    GEN parts = ZX_squff(P, &multiplicities);
    const long prec = nbits2prec(bits);
    long n = 0;
    for (long i = 1; i < lg(parts); ++i)
        n += degpol(gel(parts, i));
    GEN all = cgetg(n + 1, t_VEC);
    for (long i = 1, k = 1; i < lg(parts); ++i) {
        GEN f = gel(parts, i), derivative = ZX_deriv(f);
        GEN r = roots(f, prec);
        for (long j = 1; j < lg(r); ++j)
            gel(all, k++) =
                mkvec2(polished(f, derivative, gel(r, j), bits), stoi(multiplicities[i]));
    }
    for (long i = 1; i <= n; ++i)
        for (long j = i + 1; j <= n; ++j) {
            GEN a = gmael(all, i, 1), b = gmael(all, j, 1);
            if (gexpo(gsub(a, b)) < comparisonScale(a, b) - bits / 2) return nullptr;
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
    long bits = static_cast<long>(std::ceil(precision.workingDigits * M_LN10 / M_LN2));
    for (; bits <= tuning::rootMaxBits; bits *= 2) {
        // Each entry: re, im of the root, then re, im of x at the root, as decimal parts.
        std::string text = pari::call(
            [&]() -> GEN {
                GEN P = pari::toZXScaled(x.coefficients(), d);
                GEN found = isolatedRoots(P, bits);
                if (!found) return gen_0;
                SortContext context{bits};
                found = gen_sort(found, &context, rootOrder);
                GEN D = pari::toInt(d.get_mpz_t());
                GEN out = cgetg(lg(found), t_VEC);
                for (long i = 1; i < lg(found); ++i) {
                    GEN z = gmael(found, i, 1);
                    // Extended with zeros so the value shows the root's own error, not rounding.
                    GEN value =
                        gdiv(poleval(P, gprec_w(z, nbits2prec(bits + 2 * rootGuardBits))), D);
                    gel(out, i) =
                        mkvec4(decimalParts(partOf(z, false, bits, doRoundToZero), outputDigits),
                               decimalParts(partOf(z, true, bits, doRoundToZero), outputDigits),
                               decimalParts(real_i(value), outputDigits),
                               decimalParts(imag_i(value), outputDigits));
                    gel(out, i) = mkvec2(gel(out, i), gmael(found, i, 2));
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
