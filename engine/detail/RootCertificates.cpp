#include "engine/detail/RootCertificates.h"
#include "engine/detail/PariParallel.h"
#include "engine/detail/RootShape.h"
#include <algorithm>
#include <climits>

using tuning::rootGuardBits;

namespace {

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

// A Newton step from z, polished with `bits`, or NULL where it moves z by more than
// 2^-trustBits of its size: from a point good to twice trustBits, a step that long is no
// refinement but a leap out of a cluster (between two close roots f' nearly vanishes),
// and would leave a disc that meets every other.
GEN steadyPolished(const Evaluator &f, GEN z, long bits, long trustBits) {
    GEN w = polished(f, z, bits);
    if (gequal0(z)) return w;
    return gexpo(gtofp(gsub(w, z), lowPrec)) > gexpo(z) - trustBits ? nullptr : w;
}

// `bits` and the bits f loses to cancellation when evaluated near its root z: the size
// of its terms there over the size of its change across z's width. Evaluated with that
// many bits, f's value at z means as much as a well-conditioned polynomial's at `bits`
// (the orthogonal families lose hundreds near their roots at degree a few hundred).
long bitsNear(const Evaluator &f, GEN z, long bits) {
    const long size = gexpo(f.magnitude(gabs(gtofp(z, lowPrec), lowPrec)));
    // f' itself is found with the bits it needs: in a cluster it cancels as much as f. Its
    // size is right once it loses no more than `precision`: the guard bits cover the
    // rounding (of some n 2^-(precision + guard) times f's size).
    for (long precision = bits;; precision *= 2) {
        GEN w = gprec_w(z, nbits2prec(precision + rootGuardBits));
        GEN change = gmul(f.slope(w), w);
        if (gequal0(change)) return bits;
        const long lost = std::max(0L, size - gexpo(change));
        if (lost <= precision || precision >= tuning::rootMaxBits) return bits + lost;
    }
}

// Newton's steps from an approximation z of a root of f, good to about `fromBits` bits,
// each to twice the bits of the one before, until they reach `bits` (the bits f loses to
// cancellation near z added), or a step leaps. Where they do not converge, the
// certificate finds the disc too wide.
GEN refinedRoot(const Evaluator &f, GEN z, long fromBits, long bits) {
    if (fromBits >= bits) return z; // no step to take: spare bitsNear's evaluations
    const long lost = bitsNear(f, z, fromBits) - fromBits;
    for (long reached = 2 * fromBits; reached < 2 * bits; reached *= 2) {
        GEN w = steadyPolished(f, z, std::min(reached, bits) + lost, reached / 4);
        if (!w) break;
        z = w;
    }
    return z;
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

// The approximations r, any two that coincide (a cluster tighter than the bits they came
// with) set apart by a step far below those bits, so that each has a disc of its own.
void setApart(GEN r, long bits) {
    const long n = lg(r) - 1;
    GEN zeros = cgetg(n + 1, t_VEC), repeated = zero_zv(n);
    for (long j = 1; j <= n; ++j)
        gel(zeros, j) = gen_0;
    forOverlappingPairs(r, zeros, [&](long i, long j) {
        if (gequal0(gsub(gel(r, i), gel(r, j)))) repeated[std::max(i, j)] = 1;
    });
    for (long j = 1; j <= n; ++j) {
        if (!repeated[j]) continue;
        GEN z = gel(r, j);
        const long prec = nbits2prec(bits + rootGuardBits);
        const long e = (gequal0(z) ? -bits : gexpo(z)) - bits / 2;
        gel(r, j) = gadd(gtofp(z, prec), mkcomplex(real2n(e, prec), real2n(e - j % 7, prec)));
    }
}

// The components of more than one disc among the discs [centres, radii], each as the
// t_VECSMALL of its discs' indices.
GEN clusters(GEN discs) {
    GEN component = discComponents(gel(discs, 1), gel(discs, 2));
    const long n = lg(component) - 1;
    GEN size = zero_zv(n);
    long count = 0;
    for (long i = 1; i <= n; ++i)
        count += ++size[component[i]] == 2;
    GEN out = cgetg(count + 1, t_VEC), slot = zero_zv(n);
    for (long i = 1, k = 0; i <= n; ++i) {
        const long c = component[i];
        if (size[c] < 2) continue;
        if (!slot[c]) {
            slot[c] = ++k;
            gel(out, k) = cgetg(1, t_VECSMALL);
        }
        gel(out, slot[c]) = vecsmall_append(gel(out, slot[c]), i);
    }
    return out;
}

// f's Taylor coefficients about c up to degree m, as the t_POL t with f(c + y) = t(y) +
// O(y^(m + 1)): t_k = f^(k)(c) / k!, each derivative exact and evaluated at c, one held at
// a time.
GEN taylorAbout(GEN f, GEN c, long m) {
    GEN taylor = cgetg(m + 3, t_POL);
    taylor[1] = evalsigne(1) | evalvarn(0);
    for (long k = 0; k <= m; ++k)
        gel(taylor, k + 2) = gen_0;
    pari_sp av = avma;
    GEN derivative = f, factorial = gen_1;
    for (long k = 0; k <= m; ++k) {
        if (k > 1) factorial = mulis(factorial, k);
        gel(taylor, k + 2) = gdiv(poleval(derivative, c), factorial);
        if (k < m) derivative = ZX_deriv(derivative);
        gerepileall(av, 3, &taylor, &derivative, &factorial);
    }
    return taylor;
}

// The m roots of f about its cluster of approximations r[members], from f's Taylor
// polynomial of degree m about the cluster's centre: where the cluster looks like a root
// of multiplicity m from afar, Aberth's steps only creep in on it (a third of the way each
// step). The centre is the root of f^(m-1) that Newton's steps reach from the mean of
// the points; about it the m roots are those of f's Taylor polynomial, to within the
// cluster's width over the distance to the other roots. NULL where the steps fail.
GEN localRoots(const Evaluator &f, GEN r, GEN members, long bits) {
    const long m = lg(members) - 1;
    GEN centre = gen_0;
    for (long i = 1; i <= m; ++i)
        centre = gadd(centre, gel(r, members[i]));
    centre = gdivgs(centre, m);
    const long prec = nbits2prec(bitsNear(f, centre, bits) + rootGuardBits);
    centre = gtofp(centre, prec);
    // Newton's steps on f^(m-1), kept exact with f^(m): no more than two derivatives are
    // held at once (f may have thousands of terms of thousands of digits).
    pari_sp av = avma;
    GEN top = f.polynomial();
    for (long k = 1; k < m; ++k)
        top = gerepileupto(av, ZX_deriv(top));
    centre = newtonSteps(top, ZX_deriv(top), centre, bits, tuning::rootClusterSteps);
    if (!centre) return nullptr;
    centre = gerepilecopy(av, centre);
    GEN taylor = taylorAbout(f.polynomial(), centre, m);
    if (gequal0(gel(taylor, m + 2))) return nullptr;
    GEN found = roots(taylor, prec);
    for (long i = 1; i <= m; ++i)
        gel(found, i) = exactCentre(gadd(centre, gel(found, i)));
    return found;
}

// One Aberth step for the approximation r[i] of a root of f, the others held: Newton's
// step for f divided by the linear factors of the others, z - N / (1 - N sum 1 / (z - r_j))
// with N = f(z) / f'(z). Where roots cluster, Newton's steps from two points converge on
// one root; Aberth's keep them apart, each converging on a root of its own. f is
// evaluated with `bits`; a point that meets another is set apart.
GEN aberthStep(const Evaluator &f, GEN r, long i, long bits) {
    const long prec = nbits2prec(bits + rootGuardBits);
    GEN z = gtofp(gel(r, i), prec), slope = f.slope(z);
    if (gequal0(slope)) return gel(r, i);
    GEN newton = gdiv(f.value(z), slope), sum = gen_0;
    pari_sp av = avma;
    for (long j = 1; j < lg(r); ++j) {
        if (j == i) continue;
        GEN gap = gsub(z, gel(r, j));
        if (gequal0(gap)) return gel(r, i); // set apart when the discs are drawn
        sum = gadd(sum, ginv(gap));
        if (gc_needed(av, 1)) sum = gerepileupto(av, sum);
    }
    GEN denominator = gsubsg(1, gmul(newton, sum));
    if (gequal0(denominator)) return gel(r, i);
    return exactCentre(gsub(z, gdiv(newton, denominator)));
}
} // namespace

GEN newtonSteps(GEN g, GEN slope, GEN t, long bits, int steps) {
    for (int step = 0; step < steps; ++step) {
        GEN change = poleval(slope, t);
        if (gequal0(change)) return nullptr;
        GEN move = gdiv(poleval(g, t), change);
        t = gsub(t, move);
        if (gequal0(move) || gexpo(move) < gexpo(t) - bits) break;
    }
    return t;
}

GEN discComponents(GEN centres, GEN radii) {
    const long n = lg(centres) - 1;
    GEN parent = cgetg(n + 1, t_VECSMALL);
    for (long i = 1; i <= n; ++i)
        parent[i] = i;
    auto component = [&](long i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    forOverlappingPairs(centres, radii, [&](long i, long j) {
        if (discsMeet(gel(centres, i), gel(radii, i), gel(centres, j), gel(radii, j)))
            parent[component(i)] = component(j);
    });
    for (long i = 1; i <= n; ++i)
        parent[i] = component(i);
    return parent;
}

GEN exactCentre(GEN z) {
    if (typ(z) != t_COMPLEX) return z;
    GEN re = gel(z, 1), im = gel(z, 2);
    if (gequal0(im)) return gequal0(re) ? gen_0 : re;
    return gequal0(re) ? mkcomplex(gen_0, im) : z;
}

GEN distance(GEN a, GEN b) {
    return gabs(gtofp(gsub(a, b), lowPrec), lowPrec);
}

bool discsMeet(GEN a, GEN ra, GEN b, GEN rb) {
    return gcmp(distance(a, b), gadd(ra, rb)) <= 0;
}

GEN weierstrassDiscs(const Evaluator &f, GEN r, long bits) {
    const long d = lg(r) - 1;
    // Each root polished, with the bits f is evaluated with near it.
    GEN steps = pari::parallelMap(d, f.cost(), [&](long j) {
        const long evaluationBits = bitsNear(f, gel(r, j), bits);
        GEN w = steadyPolished(f, gel(r, j), evaluationBits, bits / 4);
        return mkvec2(stoi(evaluationBits), w ? w : gel(r, j));
    });
    for (long j = 1; j <= d; ++j)
        gel(r, j) = gmael(steps, j, 2);
    setApart(r, bits);
    GEN radii = pari::parallelMap(d, f.cost(), [&](long j) -> GEN {
        pari_sp av = avma;
        GEN product = gabs(itor(leading_coeff(f.polynomial()), lowPrec), lowPrec);
        for (long l = 1; l <= d; ++l)
            if (l != j) product = gerepileupto(av, gmul(product, distance(gel(r, j), gel(r, l))));
        const long evaluationBits = itos(gmael(steps, j, 1));
        return gerepileupto(
            av, gdiv(gmulsg(2 * d, gtofp(residualBound(f, gel(r, j), evaluationBits), lowPrec)),
                     product));
    });
    return mkvec2(r, radii);
}

GEN apartDiscs(const Evaluator &f, GEN r, long bits) {
    GEN discs = weierstrassDiscs(f, r, bits), groups = clusters(discs);
    if (lg(groups) == 1) return discs;
    r = gel(discs, 1);
    GEN members = cgetg(1, t_VECSMALL);
    for (long c = 1; c < lg(groups); ++c) {
        GEN group = gel(groups, c);
        members = vecsmall_concat(members, group);
        if (lg(group) - 1 > tuning::rootClusterDegree) continue;
        if (GEN found = localRoots(f, r, group, bits))
            for (long i = 1; i < lg(group); ++i)
                gel(r, group[i]) = gel(found, i);
    }
    // Aberth's steps on the members still moving: a member is held from the step that
    // falls below the bits, or that fails to shrink to a quarter of the one before (from
    // the third on): its cluster is then tighter than the bits tell apart, and its steps
    // only creep in on it, or wander in the rounding.
    GEN evaluationBits = cgetg(lg(members), t_VECSMALL), lastMove = cgetg(lg(members), t_VECSMALL);
    for (long m = 1; m < lg(members); ++m) {
        evaluationBits[m] = bitsNear(f, gel(r, members[m]), bits);
        lastMove[m] = LONG_MAX;
    }
    for (int round = 0; round < tuning::rootClusterSteps && lg(members) > 1; ++round) {
        GEN moved = pari::parallelMap(lg(members) - 1, f.degree() + f.cost(), [&](long m) {
            return aberthStep(f, r, members[m], evaluationBits[m]);
        });
        long moving = 0;
        for (long m = 1; m < lg(members); ++m) {
            GEN z = gel(r, members[m]), w = gel(moved, m);
            const long move = gexpo(magnitudeBound(gtofp(gsub(w, z), lowPrec), lowPrec));
            gel(r, members[m]) = w;
            const bool shrinking = round < 2 || move <= lastMove[m] - 2;
            if (gequal0(w) || (move >= gexpo(w) - bits && shrinking)) {
                members[++moving] = members[m];
                evaluationBits[moving] = evaluationBits[m];
                lastMove[moving] = move;
            }
        }
        members = vecsmall_shorten(members, moving);
        evaluationBits = vecsmall_shorten(evaluationBits, moving);
        lastMove = vecsmall_shorten(lastMove, moving);
    }
    return weierstrassDiscs(f, r, bits);
}

GEN refined(const Evaluator &f, GEN r, long fromBits, long bits) {
    GEN steps = pari::parallelMap(
        lg(r) - 1, f.cost(), [&](long j) { return refinedRoot(f, gel(r, j), fromBits, bits); });
    for (long j = 1; j < lg(r); ++j)
        gel(r, j) = gel(steps, j);
    return r;
}

GEN newtonDiscs(const Evaluator &f, GEN isolated, long fromBits, long bits) {
    const long n = f.degree();
    // The roots refined: each on the axis stands for itself, each above it for itself and
    // its mirror image.
    GEN refinedOnes = cgetg(n + 1, t_VECSMALL), onAxis = cgetg(n + 1, t_VECSMALL);
    long count = 0, drawn = 0;
    for (long j = 1; j <= n; ++j) {
        GEN z = gmael(isolated, 1, j), height = gtofp(imag_i(z), lowPrec);
        const bool axis = gcmp(gabs(height, lowPrec), gmael(isolated, 2, j)) <= 0;
        if (!axis && gsigne(height) < 0) continue;
        refinedOnes[++count] = j;
        onAxis[count] = axis;
        drawn += axis ? 1 : 2;
    }
    if (drawn != n) return nullptr;
    GEN discs = pari::parallelMap(count, f.cost(), [&](long i) {
        return newtonDisc(f, gmael(isolated, 1, refinedOnes[i]), fromBits, bits);
    });
    if (!discs) return nullptr;
    GEN centres = cgetg(n + 1, t_VEC), radii = cgetg(n + 1, t_VEC);
    for (long i = 1, k = 0; i <= count; ++i) {
        GEN disc = gel(discs, i);
        gel(centres, ++k) = gel(disc, 1);
        gel(radii, k) = gel(disc, 2);
        if (onAxis[i]) continue;
        gel(centres, ++k) = gconj(gel(disc, 1));
        gel(radii, k) = gel(disc, 2);
    }
    bool apart = true;
    forOverlappingPairs(centres, radii, [&](long i, long j) {
        apart = apart && !discsMeet(gel(centres, i), gel(radii, i), gel(centres, j), gel(radii, j));
    });
    return apart ? mkvec2(centres, radii) : nullptr;
}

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

GEN powerDiscs(const Evaluator &f, GEN found, long k, long bits) {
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
