#include "engine/FieldInspector.h"
#include "engine/Limits.h"
#include "engine/Primality.h"
#include "engine/detail/FactorOrder.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/Tuning.h"
#include <algorithm>
#include <vector>

namespace {

// The PARI side works on GENs only: a PARI error jumps out of it, past any C++ object.
// What it cannot factor comes back as a column [k, j, c]: p^k - 1 needs the composite
// c, a factor of Phi_j(p), split, and c has more digits than we factor.

bool isInfeasible(GEN g) {
    // The type alone marks failure, so ordinary results passed to this test must not be columns:
    // primesOf and factoredExponent return a t_VEC, unitOrder an integer.
    return typ(g) == t_COL;
}

// PARI keeps exponents either as machine words in a t_VECSMALL or as integer objects, which are
// read differently.
long exponentAt(GEN exponents, long i) {
    return typ(exponents) == t_VECSMALL ? exponents[i] : itos(gel(exponents, i));
}

// The primes below the trial bound of n = Phi_j(p), and n's rest (1 or a number with no
// prime factor below the bound, a prime one may come among the primes). A prime q that
// does not divide j divides Phi_j(p) only where p has order j modulo q, so that
// q = 1 mod j: for larger j only those and j's own primes are tried.
GEN smallPrimes(GEN n, long j, GEN *rest) {
    const ulong bound = tuning::orderTrialDivisionBound;
    if (j < tuning::orderSteppedTrialFrom) {
        GEN composite = nullptr; // [c, e], c composite
        GEN fa = absZ_factor_limit_strict(n, bound, &composite);
        *rest = composite ? gel(composite, 1) : gen_1;
        GEN primes = gel(fa, 1);
        settyp(primes, t_VEC);
        return primes;
    }
    GEN primes = cgetg(1, t_VEC);
    const auto divideOut = [&](ulong q) {
        if (umodiu(n, q) != 0) return;
        primes = vec_append(primes, utoipos(q));
        do
            n = diviuexact(n, q);
        while (umodiu(n, q) == 0);
    };
    GEN own = gel(factoru(static_cast<ulong>(j)), 1);
    for (long i = 1; i < lg(own); ++i)
        divideOut(static_cast<ulong>(own[i]));
    // For odd j the even numbers 1 mod j are skipped.
    const ulong step = static_cast<ulong>(j % 2 ? 2 * j : j);
    for (ulong q = step + 1; q < bound; q += step)
        if (uisprime(q)) divideOut(q);
    *rest = n;
    return primes;
}

// n's primes below the trial bound and the rest of n, as [primes, composites] (t_VECs),
// or the infeasible column (with the caller's k and j) where a composite has more digits
// than we split.
GEN trialPrimes(GEN n, long k, long j) {
    GEN rest = gen_1;
    GEN candidates = smallPrimes(n, j, &rest);
    if (!equali1(rest)) candidates = vec_append(candidates, rest);
    GEN primes = cgetg(1, t_VEC), composites = cgetg(1, t_VEC);
    for (long i = 1; i < lg(candidates); ++i) {
        GEN c = gel(candidates, i);
        if (BPSW_psp(c)) {
            primes = vec_append(primes, c);
            continue;
        }
        if (logint(c, utoipos(10)) + 1 > limits::maxOrderCofactorDigits)
            return mkcol3(stoi(k), stoi(j), c);
        composites = vec_append(composites, c);
    }
    return mkvec2(primes, composites);
}

// [N, factorisation of N] for N = the least common multiple of p^k - 1 over the degrees
// k, times p^t; each p^k - 1 split along the cyclotomic values Phi_j(p), j | k, so that
// no number larger than one of them is ever factored. Each Phi_j(p) is divided by the
// small primes once, and all of them before any composite rest is split: a rest past the
// digit cap makes N unavailable at once, without the seconds the others may take.
GEN factoredExponent(GEN p, GEN degrees, long t) {
    GEN n = gen_1;
    GEN primes = cgetg(1, t_VEC), composites = cgetg(1, t_VEC);
    GEN seen = zero_zv(vecsmall_max(degrees));
    for (long i = 1; i < lg(degrees); ++i) {
        const long k = degrees[i];
        n = lcmii(n, subiu(powiu(p, static_cast<ulong>(k)), 1));
        GEN divisors = divisorsu(static_cast<ulong>(k));
        for (long d = 1; d < lg(divisors); ++d) {
            const long j = divisors[d];
            if (seen[j]) continue;
            seen[j] = 1;
            GEN piece = trialPrimes(polcyclo_eval(j, p), k, j);
            if (isInfeasible(piece)) return piece;
            primes = shallowconcat(primes, gel(piece, 1));
            composites = shallowconcat(composites, gel(piece, 2));
        }
    }
    for (long i = 1; i < lg(composites); ++i) {
        GEN split = gel(Z_factor(gel(composites, i)), 1);
        settyp(split, t_VEC);
        primes = shallowconcat(primes, split);
    }
    if (t > 0) {
        n = mulii(n, powiu(p, static_cast<ulong>(t)));
        primes = vec_append(primes, p);
    }
    primes = ZV_sort_uniq(primes);
    GEN exponents = cgetg(lg(primes), t_COL);
    for (long i = 1; i < lg(primes); ++i)
        gel(exponents, i) = stoi(Z_pval(n, gel(primes, i)));
    settyp(primes, t_COL);
    return mkvec2(n, mkmat2(primes, exponents));
}

// The order of a in the units modulo T, given a multiple of it factored; gen_0 when a is
// not a unit.
GEN unitOrder(GEN a, GEN exponent, GEN T, GEN p) {
    // Tested before the exponent, so that an element with no order is reported as such even when
    // the exponent could not be factored. The callers compare with gen_0 by address, so it must be
    // that very object.
    if (signe(a) == 0 || degpol(FpX_gcd(a, T, p)) > 0) return gen_0;
    if (isInfeasible(exponent)) return exponent;
    // Happens for p = 2 with distinct linear factors only: 1 is then the one unit, and there are
    // no primes to work with.
    if (equali1(gel(exponent, 1))) return gen_1;
    return FpXQ_order(a, exponent, T, p);
}

// PARI vectors count from 1. slotCount is the length of the report and must stay equal to the last
// slot.
enum Slot : long {
    degreeSlot = 1,
    leadSlot,
    factorsSlot,
    orderXSlot,
    fieldOrderSlot,
    rootsSlot,
    minpolySlot,
    orderYSlot,
    powerSlot,
    slotCount = powerSlot
};

// Everything the facts need, in one pass on the PARI stack.
GEN inspect(GEN f, GEN p, GEN y, GEN n) {
    // Slots not filled below stay gen_0; factsOf recognises a constant f by the gen_0 left in
    // leadSlot.
    GEN out = zerovec(slotCount);
    GEN F = FpX_red(f, p);
    const long d = degpol(F);
    // The zero polynomial has degree -1 in PARI and is reported as 0.
    gel(out, degreeSlot) = stoi(std::max(d, 0L));
    if (d <= 0) return out;
    gel(out, leadSlot) = leading_coeff(F);
    GEN T = FpX_normalize(F, p);

    GEN fa = FpX_factor(T, p);
    GEN polys = gel(fa, 1), exps = gel(fa, 2);
    const long count = lg(polys) - 1;
    GEN factors = cgetg(count + 1, t_VEC);
    GEN degrees = cgetg(1, t_VECSMALL);
    long t = 0; // p^t reaches the highest multiplicity
    GEN roots = cgetg(1, t_VEC), rootMultiplicities = cgetg(1, t_VEC);
    for (long i = 1; i <= count; ++i) {
        GEN g = gel(polys, i);
        const long e = exponentAt(exps, i);
        gel(factors, i) = mkvec2(g, stoi(e));
        degrees = vecsmall_append(degrees, degpol(g));
        long ti = 0;
        // Finds the least ti with p^ti >= e: for p = 2, e = 3 the power goes 1, 2, 4 and ti is 2.
        // Raising to p^ti lifts a congruence to 1 modulo g to one modulo g^e.
        for (GEN power = gen_1; cmpis(power, e) < 0; power = mulii(power, p))
            ++ti;
        t = std::max(t, ti);
        if (degpol(g) == 1) {
            // The factor is monic, so x + c has the root -c: modulo 7, x + 3 gives 4.
            roots = vec_append(roots, Fp_neg(constant_coeff(g), p));
            rootMultiplicities = vec_append(rootMultiplicities, stoi(e));
        }
    }
    gel(out, factorsSlot) = factors;
    // One permutation sorts both lists, keeping each root beside its multiplicity.
    GEN order = indexsort(roots);
    gel(out, rootsSlot) = mkvec2(vecpermute(roots, order), vecpermute(rootMultiplicities, order));

    degrees = vecsmall_uniq(degrees);
    GEN exponent = factoredExponent(p, degrees, t);
    // The reduction matters when T is linear: modulo x - 3, x is the constant 3.
    gel(out, orderXSlot) = unitOrder(FpX_rem(pol_x(0), T, p), exponent, T, p);
    const bool irreducible = count == 1 && exponentAt(exps, 1) == 1;
    // With one factor of multiplicity 1, t is 0 and the exponent is exactly p^d - 1, the order of
    // the field's group.
    if (irreducible) gel(out, fieldOrderSlot) = exponent;

    if (y || n) {
        // Without y, the power asked for is that of x.
        GEN a = y ? FpX_rem(FpX_red(y, p), T, p) : FpX_rem(pol_x(0), T, p);
        if (y) {
            if (irreducible) gel(out, minpolySlot) = FpXQ_minpoly(a, T, p);
            gel(out, orderYSlot) = unitOrder(a, exponent, T, p);
        }
        if (n) gel(out, powerSlot) = FpXQ_pow(a, n, T, p);
    }
    return out;
}

std::string polyText(GEN fpx, const mpz_class &p) {
    return BigPoly(pari::fromFpX(fpx, p)).Str();
}

std::string intText(GEN n) {
    return pari::fromInt(n).get_str();
}

std::string infeasibleReason(GEN g) {
    const GEN c = gel(g, 3);
    return "factoring p^" + intText(gel(g, 1)) + " - 1 needs a " +
           std::to_string(logint(c, utoipos(10)) + 1) + "-digit composite factor of Φ_" +
           intText(gel(g, 2)) + "(p) split, past the " +
           std::to_string(limits::maxOrderCofactorDigits) + " digits Varnex factors";
}

Fact orderFact(GEN g) {
    if (isInfeasible(g)) return Fact::unavailable(infeasibleReason(g));
    if (g == gen_0) return Fact::known("none");
    return Fact::known(intText(g));
}

std::string factorisationText(GEN nf) {
    std::string out = intText(gel(nf, 1)) + " =";
    GEN fa = gel(nf, 2);
    const long count = lg(gel(fa, 1)) - 1;
    // An empty factorisation belongs to N = 1, written "1 = 1".
    if (count == 0) return out + " 1";
    for (long i = 1; i <= count; ++i) {
        out += i == 1 ? " " : " · ";
        out += intText(gcoeff(fa, i, 1));
        if (const long e = itos(gcoeff(fa, i, 2)); e > 1) out += "^" + std::to_string(e);
    }
    return out;
}

std::string productText(GEN factors, GEN lead, const mpz_class &p) {
    struct Piece {
        BigPoly poly;
        long multiplicity;
    };
    std::vector<Piece> pieces;
    for (long i = 1; i < lg(factors); ++i)
        pieces.push_back(
            {BigPoly(pari::fromFpX(gmael(factors, i, 1), p)), itos(gmael(factors, i, 2))});
    std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
        return factorOrderLess(a.poly, a.multiplicity, b.poly, b.multiplicity);
    });
    // Wrapping the leading coefficient as a constant polynomial gives it the same symmetric
    // residues as the factors: 2 modulo 3 is written -1, which leaves just a minus sign in front.
    const std::string leadText = BigPoly(pari::fromFpX(scalarpol(lead, 0), p)).Str();
    std::string out = leadText == "1" ? "" : leadText == "-1" ? "-" : leadText;
    for (const Piece &piece : pieces) {
        out += '(';
        out += piece.poly.Str();
        out += ')';
        if (piece.multiplicity > 1) out += "^" + std::to_string(piece.multiplicity);
    }
    return out;
}

std::string rootsText(GEN roots) {
    GEN values = gel(roots, 1), multiplicities = gel(roots, 2);
    if (lg(values) == 1) return "none";
    std::string out;
    for (long i = 1; i < lg(values); ++i) {
        if (i > 1) out += ", ";
        out += intText(gel(values, i));
        if (const long e = itos(gel(multiplicities, i)); e > 1) out += "^" + std::to_string(e);
    }
    return out;
}

FieldFacts unavailableFacts(const FieldQuestion &q, Fact degree, const std::string &why) {
    FieldFacts facts;
    facts.degree = std::move(degree);
    for (Fact *fact : {&facts.irreducible, &facts.factors, &facts.orderOfX, &facts.primitive,
                       &facts.groupOrder, &facts.roots})
        *fact = Fact::unavailable(why);
    // Facts about y and the power are set only if asked for; otherwise they stay empty optionals.
    if (q.y) facts.minimalPolynomialOfY = facts.orderOfY = Fact::unavailable(why);
    if (q.n) facts.power = Fact::unavailable(why);
    return facts;
}

FieldFacts factsOf(const FieldQuestion &q, GEN report, const mpz_class &p) {
    const Fact degree = Fact::known(intText(gel(report, degreeSlot)));
    // inspect stopped early here, so the later slots hold no vectors and must not be read.
    if (gel(report, leadSlot) == gen_0)
        return unavailableFacts(q, degree, "f has degree 0 modulo p");
    FieldFacts facts;
    facts.degree = degree;
    GEN factors = gel(report, factorsSlot);
    const bool irreducible = lg(factors) == 2 && equali1(gmael(factors, 1, 2));
    facts.irreducible = Fact::known(irreducible ? "yes" : "no");
    facts.factors = Fact::known(productText(factors, gel(report, leadSlot), p));
    facts.orderOfX = orderFact(gel(report, orderXSlot));
    facts.roots = Fact::known(rootsText(gel(report, rootsSlot)));
    const std::string reducible = "f is reducible";
    GEN fieldOrder = gel(report, fieldOrderSlot);
    if (!irreducible) {
        facts.primitive = Fact::known("no");
        facts.groupOrder = Fact::unavailable(reducible);
    } else if (isInfeasible(fieldOrder)) {
        facts.primitive = facts.groupOrder = Fact::unavailable(infeasibleReason(fieldOrder));
    } else {
        // Primitive means x generates the whole group: over GF(2), x^4 + x + 1 has order 15 = 2^4
        // - 1, while x^4 + x^3 + x^2 + x + 1 is irreducible with order 5. For f = x the order is
        // gen_0 and the answer is no.
        GEN order = gel(report, orderXSlot);
        facts.primitive =
            Fact::known(order != gen_0 && equalii(order, gel(fieldOrder, 1)) ? "yes" : "no");
        facts.groupOrder = Fact::known(factorisationText(fieldOrder));
    }
    if (q.y) {
        GEN minpoly = gel(report, minpolySlot);
        facts.minimalPolynomialOfY =
            irreducible ? Fact::known(polyText(minpoly, p)) : Fact::unavailable(reducible);
        // Unlike the minimal polynomial, the order of y is given for a reducible f too, since it
        // needs only y to be a unit.
        facts.orderOfY = orderFact(gel(report, orderYSlot));
    }
    if (q.n) facts.power = Fact::known(polyText(gel(report, powerSlot), p));
    return facts;
}

// The degree of f with its coefficients taken modulo p (as they are when p < 2).
long degreeModulo(const BigPoly &f, const mpz_class &p) {
    long d = f.Deg();
    if (p < 2) return d;
    // Leading coefficients that vanish modulo p are skipped: 6x^2 + x modulo 6 has degree 1. The
    // constant term is never tested, so the loop ends at 0.
    while (d > 0 &&
           mpz_divisible_p(f.coefficients()[static_cast<size_t>(d)].get_num_mpz_t(), p.get_mpz_t()))
        --d;
    return d;
}

} // namespace

FieldFacts qkInspectField(const FieldQuestion &q) {
    const mpz_class &p = q.p.value();
    // Must come first: the PARI routines used by inspect work over a field and expect p to be
    // prime.
    if (!qkIsItPrime(q.p, primeTrials)) {
        const Fact degree = Fact::known(std::to_string(degreeModulo(q.f, p)));
        return unavailableFacts(q, degree, "p = " + p.get_str() + " is not prime");
    }
    return pari::call(
        [&] {
            // A null y or n tells inspect that the question leaves it out.
            GEN y = q.y ? pari::toZX(q.y->coefficients()) : nullptr;
            GEN n = q.n ? pari::toInt(q.n->value().get_mpz_t()) : nullptr;
            return inspect(pari::toZX(q.f.coefficients()), pari::toInt(p.get_mpz_t()), y, n);
        },
        [&](GEN report) { return factsOf(q, report, p); });
}
