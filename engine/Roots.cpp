#include "engine/Roots.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/Evaluator.h"
#include "engine/detail/MpsRoots.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/RealFormat.h"
#include "engine/detail/RootShape.h"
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

// |f(z)| evaluated with guard bits, plus a bound on that evaluation's own rounding
// (from the magnitudes of f's coefficients).
GEN residualBound(const Evaluator &f, GEN z, long bits) {
    const long prec = nbits2prec(bits + rootGuardBits);
    GEN w = gprec_w(z, prec);
    GEN rounding = gmul2n(f.magnitude(gabs(w, prec)), -bits);
    return gadd(magnitudeBound(f.value(w), prec), rounding);
}

// One Newton step for a simple root z of f, carried out with guard bits: it doubles
// the root's correct bits where it converges, and the certificate catches it where not.
GEN polished(const Evaluator &f, GEN z, long bits) {
    GEN w = exactCentre(gprec_w(z, nbits2prec(bits + rootGuardBits)));
    GEN slope = f.slope(w);
    return gequal0(slope) ? w : exactCentre(gsub(w, gdiv(f.value(w), slope)));
}

// A word's precision: distances and radii need few correct bits, and are doubled to
// cover their rounding.
const long lowPrec = nbits2prec(tuning::rootRadiusBits);

// `bits` and the bits f loses to cancellation when evaluated near its root z: the size
// of its terms there over the size of its change across z's width. Evaluated with that
// many bits, f's value at z means as much as a well-conditioned polynomial's at `bits`
// (the orthogonal families lose hundreds near their roots at degree a few hundred).
long bitsNear(const Evaluator &f, GEN z, long bits) {
    const long size = gexpo(f.magnitude(gabs(gtofp(z, lowPrec), lowPrec)));
    // f' itself is found with the bits it needs: in a cluster it cancels as much as f.
    for (long precision = bits;; precision *= 2) {
        GEN w = gprec_w(z, nbits2prec(precision + rootGuardBits));
        GEN change = gmul(f.slope(w), w);
        if (gequal0(change)) return bits;
        const long needed = bits + std::max(0L, size - gexpo(change));
        if (needed <= precision || precision >= tuning::rootMaxBits) return needed;
    }
}

GEN distance(GEN a, GEN b) {
    return gabs(gtofp(gsub(a, b), lowPrec), lowPrec);
}

bool discsMeet(GEN a, GEN ra, GEN b, GEN rb) {
    return gcmp(distance(a, b), gadd(ra, rb)) <= 0;
}

// Calls visit(i, j) for each pair of the discs (centres, radii) whose stretches of the
// real axis (real part -+ radius) overlap: only those discs can meet, or meet each
// other's mirror image. A sweep in order of the stretches' left ends; visit keeps nothing
// it allocates on PARI's stack.
template <class Visit> void forOverlappingPairs(GEN centres, GEN radii, Visit visit) {
    const long m = lg(centres) - 1;
    GEN left = cgetg(m + 1, t_VEC), right = cgetg(m + 1, t_VEC);
    for (long i = 1; i <= m; ++i) {
        GEN radius = gtofp(gel(radii, i), lowPrec), re = gtofp(real_i(gel(centres, i)), lowPrec);
        gel(left, i) = gsub(re, radius);
        gel(right, i) = gadd(re, radius);
    }
    GEN order = indexsort(left);
    for (long p = 1; p <= m; ++p)
        for (long q = p + 1; q <= m && gcmp(gel(left, order[q]), gel(right, order[p])) <= 0; ++q) {
            pari_sp av = avma;
            visit(order[p], order[q]);
            set_avma(av);
        }
}

// MPSolve's roots of f with its discs, each disc widened by the rounding of MPSolve's
// value to `bits` bits. A Newton step is taken where it stays inside the root's disc:
// the new point, of far smaller residual, is within the radius plus the step of the root.
GEN polishedInside(const Evaluator &f, GEN found, long bits) {
    for (long j = 1; j < lg(gel(found, 1)); ++j) {
        GEN z = gmael(found, 1, j);
        GEN radius = gadd(gmael(found, 2, j), gmul2n(gabs(gtofp(z, lowPrec), lowPrec), 1 - bits));
        gmael(found, 2, j) = radius;
        GEN w = polished(f, z, bitsNear(f, z, bits));
        // The step's bound: a difference PARI holds as "zero to an accuracy" counts as
        // that accuracy, never as zero.
        GEN step = magnitudeBound(gtofp(gsub(w, z), lowPrec), lowPrec);
        if (gcmp(step, radius) > 0) continue;
        gmael(found, 1, j) = w;
        gmael(found, 2, j) = gadd(radius, gmul2n(step, 1));
    }
    return found;
}

// The approximations r of f's roots, polished by a Newton step, with Weierstrass discs:
// for f of degree n with leading coefficient a, radius n |f(z)| / |a prod_{j != i} (z_i -
// z_j)| (Braess and Hadeler), doubled for the rounding. NULL when two approximations
// coincide.
GEN weierstrassDiscs(const Evaluator &f, GEN r, long bits) {
    const long d = lg(r) - 1;
    GEN evaluationBits = cgetg(d + 1, t_VECSMALL);
    for (long j = 1; j <= d; ++j) {
        evaluationBits[j] = bitsNear(f, gel(r, j), bits);
        gel(r, j) = polished(f, gel(r, j), evaluationBits[j]);
    }
    GEN radii = cgetg(d + 1, t_VEC);
    for (long j = 1; j <= d; ++j) {
        pari_sp av = avma;
        GEN product = gabs(itor(leading_coeff(f.polynomial()), lowPrec), lowPrec);
        for (long l = 1; l <= d; ++l)
            if (l != j) product = gerepileupto(av, gmul(product, distance(gel(r, j), gel(r, l))));
        if (gequal0(product)) return nullptr;
        gel(radii, j) = gerepileupto(
            av, gdiv(gmulsg(2 * d, gtofp(residualBound(f, gel(r, j), evaluationBits[j]), lowPrec)),
                     product));
    }
    return mkvec2(r, radii);
}

// Newton's steps from an approximation z of a root of f, good to about `fromBits` bits,
// each to twice the bits of the one before, until they reach `bits` (the bits f loses to
// cancellation near z added). Where they do not converge, the certificate finds the disc
// too wide.
GEN refinedRoot(const Evaluator &f, GEN z, long fromBits, long bits) {
    const long lost = bitsNear(f, z, fromBits) - fromBits;
    for (long reached = 2 * fromBits; reached < 2 * bits; reached *= 2)
        z = polished(f, z, std::min(reached, bits) + lost);
    return z;
}

// refinedRoot for each of the approximations r.
GEN refined(const Evaluator &f, GEN r, long fromBits, long bits) {
    for (long j = 1; j < lg(r); ++j)
        gel(r, j) = refinedRoot(f, gel(r, j), fromBits, bits);
    return r;
}

// A root of f isolated near z, good to about `fromBits` bits, refined by Newton's steps
// to `bits`, as [w, radius]. Newton's disc about a point v, radius n |f(v)| / |f'(v)|
// doubled for the rounding, holds a root of f; about the end w of the last step from v
// it is widened by twice the step. NULL when the disc is too wide to have refined the
// root to half the bits.
GEN newtonDisc(const Evaluator &f, GEN z, long fromBits, long bits) {
    GEN v = refinedRoot(f, z, fromBits, bits);
    const long evaluationBits = bitsNear(f, v, bits);
    const long prec = nbits2prec(evaluationBits + rootGuardBits);
    // Steps at the full bits until one moves v by less than them: an isolated root may
    // have come with fewer correct bits than the doubling above took for granted.
    for (int step = 1;; ++step) {
        v = exactCentre(gtofp(v, prec)); // an exact point would keep the steps exact
        GEN slope = f.slope(v), value = f.value(v);
        if (gequal0(slope)) return nullptr;
        GEN w = exactCentre(gsub(v, gdiv(value, slope)));
        GEN move = magnitudeBound(gtofp(gsub(w, v), lowPrec), lowPrec);
        if (gexpo(move) >= gexpo(w) - bits && step < tuning::rootSettlingSteps) {
            v = w;
            continue;
        }
        GEN rounding = gmul2n(f.magnitude(gabs(gtofp(v, lowPrec), lowPrec)), 1 - evaluationBits);
        GEN residual = gadd(gtofp(magnitudeBound(value, lowPrec), lowPrec), rounding);
        GEN radius =
            gadd(gdiv(gmulsg(2 * f.degree(), residual), gabs(gtofp(slope, lowPrec), lowPrec)),
                 gmul2n(move, 1));
        return gexpo(radius) > gexpo(w) - bits / 2 ? nullptr : mkvec2(w, radius);
    }
}

// Approximations of f's roots, each good to about `fromBits` bits and lying in a disc of
// `isolated` ([roots, radii]) apart from the others, each with its Newton disc. f is
// real: a root whose disc lies above the real axis is refined, and its mirror image
// taken for the root below; those below are skipped. When the n discs so drawn are apart,
// each holds exactly one root. NULL when two meet, one is too wide, or the roots above
// and below do not pair up.
GEN newtonDiscs(const Evaluator &f, GEN isolated, long fromBits, long bits) {
    const long n = f.degree();
    GEN centres = cgetg(n + 1, t_VEC), radii = cgetg(n + 1, t_VEC);
    long drawn = 0;
    for (long j = 1; j <= n; ++j) {
        GEN z = gmael(isolated, 1, j), height = gtofp(imag_i(z), lowPrec);
        const bool onAxis = gcmp(gabs(height, lowPrec), gmael(isolated, 2, j)) <= 0;
        if (!onAxis && gsigne(height) < 0) continue;
        GEN disc = newtonDisc(f, z, fromBits, bits);
        if (!disc || drawn + (onAxis ? 1 : 2) > n) return nullptr;
        gel(centres, ++drawn) = gel(disc, 1);
        gel(radii, drawn) = gel(disc, 2);
        if (onAxis) continue;
        gel(centres, ++drawn) = gconj(gel(disc, 1));
        gel(radii, drawn) = gel(disc, 2);
    }
    bool apart = drawn == n;
    forOverlappingPairs(centres, radii, [&](long i, long j) {
        apart = apart && !discsMeet(gel(centres, i), gel(radii, i), gel(centres, j), gel(radii, j));
    });
    return apart ? mkvec2(centres, radii) : nullptr;
}

// PARI's roots of f, found at a modest precision (its search takes little less time at
// fewer bits, far less than the steps that refine them) unless `retry`. Where f's roots
// are all real they come far faster from its search of the real line, which is tried
// first when `realFirst` (it slows down sharply where two real roots lie very close).
GEN pariRoots(const Evaluator &f, long bits, bool realFirst, bool retry) {
    const long searchBits = retry ? bits : std::min(bits, tuning::rootSearchBits);
    GEN found = nullptr;
    if (realFirst) {
        GEN real = realroots(f.polynomial(), nullptr, nbits2prec(searchBits));
        if (lg(real) - 1 == f.degree()) found = real;
    }
    if (!found) found = roots(f.polynomial(), nbits2prec(searchBits));
    return searchBits < bits ? refined(f, found, searchBits, bits) : found;
}

// The roots of f = a (x - c)^n + b in closed form, with Newton's discs: about an
// approximation y of a root of g = a y^n + b lies a root within n |g(y)| / |g'(y)|, so
// that discs too small to meet hold one root each (the roots lie 2 |y| sin(pi / n)
// apart). Widened by the rounding of the shift by c. NULL when f has no such form or the
// discs could meet.
GEN binomialDiscs(GEN f, long bits) {
    GEN shape = shiftedBinomialRoots(f, bits);
    if (!shape) return nullptr;
    GEN found = gel(shape, 1), c = gmael(shape, 2, 1), g = gmael(shape, 2, 2);
    const long n = lg(found) - 1, prec = nbits2prec(bits + rootGuardBits);
    const Evaluator binomial(g);
    GEN lead = leading_coeff(g);
    GEN radii = cgetg(n + 1, t_VEC), widest = real_0(lowPrec);
    for (long j = 1; j <= n; ++j) {
        pari_sp av = avma;
        GEN y = gsub(gel(found, j), c);
        GEN slope = gtofp(gmul(mulsi(n, lead), gpowgs(gtofp(y, prec), n - 1)), lowPrec);
        GEN radius = gdiv(gmulsg(2 * n, gtofp(residualBound(binomial, y, bits), lowPrec)),
                          gabs(slope, lowPrec));
        GEN shift = gmul2n(
            gadd(gabs(gtofp(gel(found, j), lowPrec), lowPrec), gabs(gtofp(c, lowPrec), lowPrec)),
            2 - bits - rootGuardBits);
        gel(radii, j) = gerepileupto(av, gadd(radius, shift));
        if (gcmp(gel(radii, j), widest) > 0) widest = gel(radii, j);
    }
    GEN y = gtofp(gsub(gel(found, 1), c), lowPrec);
    GEN apart = gmul(gmul2n(gabs(y, lowPrec), 1), gsin(divrs(mppi(lowPrec), n), lowPrec));
    return gcmp(gmul2n(widest, 2), apart) < 0 ? mkvec2(found, radii) : nullptr;
}

// The passes of the search, each at higher precision than the one before.
enum class Pass { First, Second, Later };

GEN includedRoots(GEN f, long bits, Pass pass);

// For f = g(x^k), k >= 2: the k-th roots of g's roots (found at degree n / k), each with
// its Newton disc in f. A root y of g within r of its approximation w has its k-th
// roots within about r / (k |w|^(1 - 1/k)) of w's. NULL for any other f, or when g's
// roots cannot be had or the discs meet.
GEN powerRoots(const Evaluator &f, long bits, Pass pass) {
    const long k = exponentStep(f.polynomial());
    if (k < 2) return nullptr;
    GEN found = includedRoots(RgX_deflate(f.polynomial(), k), bits, pass);
    if (!found) return nullptr;
    const long n = f.degree(), prec = nbits2prec(bits + rootGuardBits);
    GEN roots = cgetg(n + 1, t_VEC), radii = cgetg(n + 1, t_VEC);
    for (long j = 1, i = 1; j < lg(gel(found, 1)); ++j) {
        GEN w = gmael(found, 1, j), size = gabs(gtofp(w, lowPrec), lowPrec);
        if (gequal0(size)) return nullptr;
        GEN radius = gdiv(gmul(gmael(found, 2, j), sqrtnr(size, k)), mulsr(k, size));
        GEN kth = nthRoots(w, k, prec);
        for (long l = 1; l <= k; ++l, ++i) {
            gel(roots, i) = gel(kth, l);
            gel(radii, i) = radius;
        }
    }
    return newtonDiscs(f, mkvec2(roots, radii), bits, bits);
}

// The roots of a squarefree f as [approximations, radii], each radius that of a disc
// about its approximation; the discs' union holds every root, and each connected
// component of it as many roots as discs. Exact forms first. Where f's coefficients
// cancel near its roots and they may all be real, PARI's search of the real line (it
// works at the precision that needs; MPSolve climbs there slowly). Elsewhere MPSolve's
// floating-point phase isolates the roots (far ahead of PARI at high degree and on
// Mignotte's clusters) and Newton's steps refine them (MPSolve's own refinement is many
// times slower); where Newton's discs do not come apart, MPSolve's roots to the bits
// asked, or PARI's if f cancels. The second pass skips the floating-point phase and
// asks MPSolve again, at the bits the first pass fell short by: it raises the precision
// of the roots that need it only (a cluster among hundreds of plain roots), where PARI's
// search works at it throughout. Later passes ask PARI, whose discs come apart where
// MPSolve's polished roots did not (three roots 10^-100 apart). NULL when the discs
// cannot be had at this precision.
GEN includedRoots(GEN f, long bits, Pass pass) {
    if (GEN found = binomialDiscs(f, bits)) return found;
    const Evaluator evaluator(f);
    if (GEN found = powerRoots(evaluator, bits, pass)) return found;
    const bool retry = pass != Pass::First;
    const bool cancels = cancelsNearRoots(evaluator);
    const bool realLine = !retry && cancels && mayBeRealRooted(f);
    if (!retry && !realLine) {
        GEN isolated = mpsolveRoots(f, tuning::rootIsolationBits, MpsGoal::Isolate);
        if (isolated)
            if (GEN found = newtonDiscs(evaluator, isolated, tuning::rootIsolationBits, bits))
                return found;
    }
    if (!cancels && pass != Pass::Later)
        if (GEN found = mpsolveRoots(f, bits, MpsGoal::Approximate))
            return polishedInside(evaluator, found, bits);
    return weierstrassDiscs(evaluator, pariRoots(evaluator, bits, realLine, retry), bits);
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
    const int atLow = gsigne(poleval(f, low)), atHigh = gsigne(poleval(f, high));
    if (atLow == 0 || atLow != atHigh) return false;
    GEN derivative = ZX_deriv(f), second = ZX_deriv(derivative);
    GEN t = gmul2n(gadd(ra, rb), -1);
    for (long precision = bits;
         precision <= std::min(tuning::realPairBitsFactor * bits, tuning::rootMaxBits);
         precision *= 2) {
        t = gtofp(t, nbits2prec(precision + rootGuardBits));
        for (int step = 0; step < tuning::realPairNewtonSteps; ++step) {
            GEN slope = poleval(second, t);
            if (gequal0(slope)) return false;
            GEN move = gdiv(poleval(derivative, t), slope);
            t = gsub(t, move);
            if (gequal0(move) || gexpo(move) < gexpo(t) - precision) break;
        }
        if (gequal0(t)) return false;
        GEN middle = dyadicBound(t, precision - gexpo(t) + tuning::rootRadiusBits, false);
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
// too); so do the two discs of a pair shown to hold two real roots. Whether every disc
// stands alone.
bool settleComponents(GEN f, GEN all, long first, long last, long bits) {
    const long m = last - first + 1;
    // Per entry (numbered from 1): a union-find parent, and whether its mirror image
    // meets another disc.
    GEN parent = cgetg(m + 1, t_VECSMALL), mirrorMeets = cgetg(m + 1, t_VECSMALL);
    for (long i = 1; i <= m; ++i) {
        parent[i] = i;
        mirrorMeets[i] = 0;
    }
    auto component = [&](long i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    GEN centres = cgetg(m + 1, t_VEC), radii = cgetg(m + 1, t_VEC);
    for (long i = 1; i <= m; ++i) {
        gel(centres, i) = rootOf(gel(all, first + i - 1));
        gel(radii, i) = radiusOf(gel(all, first + i - 1));
    }
    forOverlappingPairs(centres, radii, [&](long i, long j) {
        GEN a = gel(centres, i), b = gel(centres, j);
        if (discsMeet(a, gel(radii, i), b, gel(radii, j))) parent[component(i)] = component(j);
        if (discsMeet(gconj(a), gel(radii, i), b, gel(radii, j)))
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
        const long c = component(i);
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
    bool alone = true;
    for (long i = 1; i <= m; ++i) {
        const long c = component(i);
        GEN a = gel(all, first + i - 1);
        alone = alone && count[c] == 1;
        if (count[c] > 1) {
            gel(a, RADIUS) = gel(width, c);
            if (real[c]) gel(a, REAL) = gen_1;
        } else if (!mirrorMeets[i] && meetsRealAxis(a)) {
            gel(a, REAL) = gen_1;
        }
    }
    return alone;
}

// Why a pass fell short: the precision its widest shortfall asks for (a root's radius
// falls with the bits it is found to; 0 where a search failed), and whether every disc
// stood alone (each root isolated: then MPSolve is asked again, else PARI).
struct Shortfall {
    long bits = 0;
    bool alone = true;
};

// The roots of the squarefree parts of P, each certified to lie within its radius of a
// root of its own, or NULL when the radii at this precision are too wide to fix each
// part's shown digits. Then `shortfall` says what the next pass should be.
GEN certifiedRoots(GEN P, long bits, long shownBits, Pass pass, Shortfall &shortfall) {
    shortfall = {};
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
        GEN found = includedRoots(gel(parts, i), bits, pass);
        if (!found) return nullptr;
        const long first = k;
        for (long j = 1; j < lg(gel(found, 1)); ++j)
            gel(all, k++) = mkvec4(exactCentre(gmael(found, 1, j)), stoi(multiplicities[i]),
                                   gmael(found, 2, j), gen_0);
        if (!settleComponents(gel(parts, i), all, first, k - 1, bits)) shortfall.alone = false;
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
            if (gequal0(size)) return nullptr;
            const long missing =
                gexpo(radiusOf(a)) - (gexpo(size) - (shownBits + tuning::rootShownGuardBits));
            if (missing >= 0)
                shortfall.bits =
                    std::max(shortfall.bits, bits + missing + tuning::rootShortfallMarginBits);
        }
    }
    return shortfall.bits > 0 ? nullptr : all;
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
    // A power of x is split off exactly: the degree left is what the search has to do.
    long searched = x.Deg();
    while (searched > 0 && x.coefficients()[static_cast<size_t>(x.Deg() - searched)] == 0)
        --searched;
    if (searched > limits::maxRootsDegree)
        throw qkOverflowOrNegativeException("degree " + std::to_string(searched) +
                                            " is past Find Roots' limit of " +
                                            std::to_string(limits::maxRootsDegree));
    const mpz_class d = pari::commonDenominator(x.coefficients());
    const long firstBits = static_cast<long>(std::ceil(precision.workingDigits * M_LN10 / M_LN2));
    long bits = firstBits;
    const long shownBits = static_cast<long>(std::ceil(outputDigits * M_LN10 / M_LN2));
    // A pass that falls short names the bits it wants; at least the bits are doubled.
    Pass pass = Pass::First;
    for (Shortfall shortfall;;
         bits = std::min(std::max(2 * bits, shortfall.bits), tuning::rootMaxBits),
         pass = pass == Pass::First && shortfall.alone ? Pass::Second : Pass::Later) {
        // Each entry: re, im of the root, then re, im of x at the root, as decimal parts;
        // its multiplicity; its radius.
        std::optional<std::vector<FoundRoot>> certified = pari::call(
            [&]() -> GEN {
                GEN P = pari::toZXScaled(x.coefficients(), d);
                GEN found = certifiedRoots(P, bits, shownBits, pass, shortfall);
                if (!found) return gen_0;
                SortContext context{bits};
                found = gen_sort(found, &context, rootOrder);
                GEN D = pari::toInt(d.get_mpz_t());
                const Evaluator valueOf(P);
                GEN out = cgetg(lg(found), t_VEC);
                for (long i = 1; i < lg(found); ++i) {
                    GEN entry = gel(found, i);
                    GEN z = isReal(entry) ? real_i(rootOf(entry)) : rootOf(entry);
                    // Extended with zeros so the value shows the root's own error, not rounding.
                    GEN value =
                        gdiv(valueOf.value(gprec_w(z, nbits2prec(bits + 2 * rootGuardBits))), D);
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
        if (bits == tuning::rootMaxBits) break;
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
