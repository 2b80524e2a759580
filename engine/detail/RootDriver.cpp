#include "engine/detail/RootDriver.h"
#include "engine/Failures.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/PariParallel.h"
#include "engine/detail/RealFormat.h"
#include "engine/detail/RootCertificates.h"
#include "engine/detail/RootComponents.h"
#include "engine/detail/RootSources.h"
#include "engine/detail/Tuning.h"
#include <algorithm>
#include <cmath>

namespace {

static_assert(tuning::rootShownDigits >= 1 && tuning::rootShownDigits <= tuning::rootWorkingDigits);

// [mantissa, exponent] of x to `digits` significant decimal digits; [0, 0] for zero.
GEN decimalParts(GEN x, long digits) {
    if (gequal0(x)) return mkvec2(gen_0, gen_0);
    long e = static_cast<long>(std::floor(static_cast<double>(gexpo(x)) * M_LN2 / M_LN10));
    GEN low = powiu(utoipos(10), static_cast<ulong>(digits - 1)),
        high = powiu(utoipos(10), static_cast<ulong>(digits));
    for (;;) {
        const long shift = digits - 1 - e;
        GEN scaled = gmul(x, shift >= 0 ? powiu(utoipos(10), static_cast<ulong>(shift))
                                        : ginv(powiu(utoipos(10), static_cast<ulong>(-shift))));
        GEN n = ground(scaled);
        if (abscmpii(n, high) >= 0)
            ++e;
        else if (abscmpii(n, low) < 0)
            --e;
        else
            return mkvec2(n, stoi(e));
    }
}

// The real part of a root; zeroed when negligible next to the root's size (a real
// root's size is its real part: its imaginary part is only noise).
GEN realPart(GEN entry, long bits, bool roundToZero) {
    GEN z = rootOf(entry), part = real_i(z);
    if (typ(part) != t_REAL || isReal(entry)) return part;
    if (roundToZero && gexpo(part) < gexpo(z) - (bits - tuning::rootNoiseBits)) return gen_0;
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

// Why a pass fell short: the precision its widest shortfall asks for (a root's radius
// falls with the bits it is found to; 0 where a search failed).
struct Shortfall {
    long bits = 0;
};

// Each squarefree part's approximations from the last pass that found them, kept off
// PARI's stack (each pass resets it) for the next pass to refine.
class Carried {
  public:
    Carried() = default;
    Carried(const Carried &) = delete;
    Carried &operator=(const Carried &) = delete;
    ~Carried() {
        for (const Earlier &part : parts_)
            if (part.roots) gunclone(part.roots);
    }
    Earlier of(long part) const {
        const auto i = static_cast<std::size_t>(part - 1);
        return i < parts_.size() ? parts_[i] : Earlier{};
    }
    void keep(long part, GEN roots, long bits) {
        const auto i = static_cast<std::size_t>(part - 1);
        if (i >= parts_.size()) parts_.resize(i + 1);
        if (parts_[i].roots) gunclone(parts_[i].roots);
        parts_[i] = {pari::run([&] { return gclone(roots); }), bits};
    }

  private:
    std::vector<Earlier> parts_;
};

// The roots of the squarefree parts of P, each certified to lie within its radius of a
// root of its own, or NULL when the radii at this precision are too wide to fix each
// part's shown digits. Then `shortfall` says what the next pass should be, and `carried`
// holds the approximations found, from which it starts. Runs outside any PARI error
// catch, its PARI steps leaving their results on the caller's stack.
GEN certifiedRoots(GEN P, long bits, long shownBits, bool retry, Carried &carried,
                   Shortfall &shortfall) {
    shortfall = {};
    // [squarefree parts, their multiplicities, room for every entry, the next entry's
    // index]; the root 0 first, split off exactly.
    GEN split = pari::run([&] {
        GEN rest;
        const long zeros = ZX_valrem(P, &rest);
        GEN multiplicities = cgetg(1, t_VECSMALL);
        GEN parts = degpol(rest) > 0 ? ZX_squff(rest, &multiplicities) : cgetg(1, t_VEC);
        long n = zeros > 0;
        for (long i = 1; i < lg(parts); ++i)
            n += degpol(gel(parts, i));
        GEN all = cgetg(n + 1, t_VEC);
        if (zeros > 0) gel(all, 1) = mkvec4(gen_0, stoi(zeros), gen_0, gen_1); // exact: radius 0
        return mkvec4(parts, multiplicities, all, stoi(zeros > 0 ? 2 : 1));
    });
    GEN parts = gel(split, 1), multiplicities = gel(split, 2), all = gel(split, 3);
    long k = itos(gel(split, 4));
    for (long i = 1; i < lg(parts); ++i) {
        GEN found = includedRoots(gel(parts, i), bits, retry, carried.of(i));
        if (!found) return nullptr;
        carried.keep(i, gel(found, 1), bits);
        const long first = k;
        k += lg(gel(found, 1)) - 1;
        pari::run([&] {
            for (long j = 1; j < lg(gel(found, 1)); ++j)
                gel(all, first + j - 1) =
                    mkvec4(exactCentre(gmael(found, 1, j)), stoi(multiplicities[i]),
                           gmael(found, 2, j), gen_0);
            settleComponents(gel(parts, i), all, first, k - 1, bits);
            return 0;
        });
    }
    // Every part shown must be known to its shown digits: a part shown as zero (other
    // than a real root's imaginary part) must be negligible next to the root's size.
    const bool sized = pari::run([&] {
        for (long i = 1; i < lg(all); ++i) {
            GEN a = gel(all, i);
            if (gequal0(radiusOf(a))) continue; // x = 0, split off exactly
            for (int imaginary = 0; imaginary < 2; ++imaginary) {
                if (imaginary && isReal(a)) continue;
                GEN part = imaginary ? imaginaryPart(a, true) : realPart(a, bits, true);
                GEN size = gabs(gtofp(gequal0(part) ? rootOf(a) : part, lowPrec), lowPrec);
                if (gequal0(size)) return false;
                const long missing =
                    gexpo(radiusOf(a)) - (gexpo(size) - (shownBits + tuning::rootShownGuardBits));
                if (missing >= 0)
                    shortfall.bits =
                        std::max(shortfall.bits, bits + missing + tuning::rootShortfallMarginBits);
            }
        }
        return true;
    });
    return sized && shortfall.bits == 0 ? all : nullptr;
}

// The roots in `found` in their order, with x's value at each (P = d x).
GEN shownRoots(GEN found, GEN P, const mpz_class &d, long bits, bool doRoundToZero) {
    SortContext context{bits};
    found = gen_sort(found, &context, rootOrder);
    GEN D = pari::toInt(d.get_mpz_t());
    const Evaluator valueOf(P);
    const int digits = tuning::rootShownDigits;
    return pari::parallelMap(lg(found) - 1, valueOf.cost(), [&](long i) {
        GEN entry = gel(found, i);
        GEN z = isReal(entry) ? real_i(rootOf(entry)) : rootOf(entry);
        GEN value =
            gdiv(valueOf.value(gprec_w(z, nbits2prec(bits + tuning::rootValueGuardBits))), D);
        GEN parts =
            mkvec4(decimalParts(realPart(entry, bits, doRoundToZero), digits),
                   decimalParts(imaginaryPart(entry, doRoundToZero), digits),
                   decimalParts(real_i(value), digits), decimalParts(imag_i(value), digits));
        // Rounded to a few digits, a margin above the radius stays above it.
        return mkvec3(parts, gel(entry, MULTIPLICITY),
                      decimalParts(gmul(radiusOf(entry), dbltor(tuning::rootRadiusMargin)),
                                   tuning::rootRadiusDigits));
    });
}

std::string decimalText(GEN parts, int digits) {
    return formatDecimal(pari::fromInt(gel(parts, 1)), itos(gel(parts, 2)), digits);
}

} // namespace

std::vector<FoundRoot> certifiedRootsOf(const BigPoly &x, bool doRoundToZero) {
    const mpz_class d = pari::commonDenominator(x.coefficients());
    const long firstBits = static_cast<long>(std::ceil(tuning::rootWorkingDigits * M_LN10 / M_LN2));
    long bits = firstBits;
    const long shownBits = static_cast<long>(std::ceil(tuning::rootShownDigits * M_LN10 / M_LN2));
    // A pass that falls short names the bits it wants; at least the bits are doubled.
    Carried carried;
    for (Shortfall shortfall;;
         bits = std::min(std::max(2 * bits, shortfall.bits), tuning::rootMaxBits)) {
        const pari::StackMark mark;
        GEN P = pari::run([&] { return pari::toZXScaled(x.coefficients(), d); });
        GEN found = certifiedRoots(P, bits, shownBits, bits != firstBits, carried, shortfall);
        if (found)
            return pari::call(
                [&] { return shownRoots(found, P, d, bits, doRoundToZero); },
                [](GEN out) {
                    // Each entry: re, im of the root, then re, im of x at the
                    // root, as decimal parts; its multiplicity; its radius.
                    const int digits = tuning::rootShownDigits;
                    std::vector<FoundRoot> roots;
                    for (long i = 1; i < lg(out); ++i) {
                        GEN parts = gmael(out, i, 1);
                        roots.push_back(
                            {decimalText(gel(parts, 1), digits), decimalText(gel(parts, 2), digits),
                             decimalText(gel(parts, 3), digits), decimalText(gel(parts, 4), digits),
                             static_cast<int>(itos(gmael(out, i, 2))),
                             decimalText(gmael(out, i, 3), tuning::rootRadiusDigits)});
                    }
                    return roots;
                });
        if (bits == tuning::rootMaxBits) break;
    }
    throw qkPrecisionNotMetException("roots too close together");
}
