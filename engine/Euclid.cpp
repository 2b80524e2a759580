/*
 * Works division, Euclid's algorithm and the extended GCD over Q or modulo p through one helper,
 * Field, which brings each result back into the symmetric residue class when p is a modulus. The
 * two routines that record their working run on BigPoly arithmetic and refuse large degrees first.
 * The extended GCD keeps no steps: it settles zero and constant inputs itself and passes the rest
 * to PARI, with one path for Q and one for a modulus.
 */
#include "engine/Euclid.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/PolyOps.h"
#include "engine/detail/Modulus.h"
#include "engine/detail/PariBridge.h"

namespace {

void requireWorkable(const BigPoly &v) {
    if (v.Deg() > limits::maxWorkingDegree)
        throw qkOverflowOrNegativeException("too large to show the working: degree " +
                                            std::to_string(v.Deg()) + ", at most " +
                                            std::to_string(limits::maxWorkingDegree));
}

// c reduced into the symmetric residue class modulo p; an integer is required.
mpq_class reduced(const mpq_class &c, const mpz_class &p) {
    if (c.get_den() != 1) throw qkBadInputException("not an integer polynomial");
    mpz_class r;
    // Floor division gives 0 to p - 1 for a negative c too, so one subtraction is enough to centre
    // it. Modulo 5, 2 stays and 3 becomes -2.
    mpz_fdiv_r(r.get_mpz_t(), c.get_num_mpz_t(), p.get_mpz_t());
    if (r > p / 2) r -= p;
    return mpq_class(r);
}

// Arithmetic over Q (p == 0) or modulo p, on coefficients.
class Field {
  public:
    // A stored 0 means Q, so any p up to 1, negative ones included, selects rational arithmetic.
    explicit Field(const BigInteger &p) : p_(p > 1 ? p.value() : mpz_class(0)) {}
    bool modular() const { return p_ != 0; }
    mpq_class fix(const mpq_class &c) const { return modular() ? reduced(c, p_) : c; }
    BigPoly fix(const BigPoly &v) const {
        if (!modular()) return v;
        std::vector<mpq_class> c = v.coefficients();
        for (auto &k : c)
            k = fix(k);
        return BigPoly(std::move(c));
    }
    // Modulo p only the numerator is read, so c must have been through fix already. mpz_invert
    // fails when c shares a factor with p, which for a prime p means c is 0; its result is not
    // centred, hence the last fix.
    mpq_class inverse(const mpq_class &c) const {
        if (!modular()) return 1 / c;
        mpz_class out;
        if (mpz_invert(out.get_mpz_t(), c.get_num_mpz_t(), p_.get_mpz_t()) == 0)
            throw qkDivideByZeroException(c.get_str() + " has no inverse modulo " + p_.get_str());
        return fix(mpq_class(out));
    }
    // Gives v times c x^shift. The low shift entries stay 0, and the constructor trims a top
    // coefficient that the product reduced to 0.
    BigPoly scaled(const BigPoly &v, const mpq_class &c, long shift = 0) const {
        if (v.isZero()) return v;
        std::vector<mpq_class> out(static_cast<size_t>(shift) + v.coefficients().size());
        for (size_t i = 0; i < v.coefficients().size(); ++i)
            out[i + static_cast<size_t>(shift)] = fix(v.coefficients()[i] * c);
        return BigPoly(std::move(out));
    }
    BigPoly minus(const BigPoly &a, const BigPoly &b) const { return fix(a - b); }
    BigPoly times(const BigPoly &a, const BigPoly &b) const { return fix(a * b); }
    BigPoly monic(const BigPoly &v) const {
        return v.isZero() ? v : scaled(v, inverse(v.coefficients().back()));
    }
    // Returns the quotient and leaves the remainder in r. b must be nonzero and, modulo p, already
    // reduced, because its last coefficient is inverted.
    BigPoly divide(BigPoly &r, const BigPoly &a, const BigPoly &b) const {
        if (!modular()) return qkDivEuclid(r, a, b);
        // The quotient a term at a time: b's leading coefficient need not be 1.
        const mpq_class lead = inverse(b.coefficients().back());
        std::vector<mpq_class> q(a.Deg() >= b.Deg() ? static_cast<size_t>(a.Deg() - b.Deg()) + 1
                                                    : 0);
        r = a;
        // Each pass cancels r's leading term, so its degree falls and k never repeats. The zero
        // test is needed because zero also reports degree 0 and would pass the degree test against
        // a constant b.
        while (!r.isZero() && r.Deg() >= b.Deg()) {
            const long k = r.Deg() - b.Deg();
            const mpq_class c = fix(r.coefficients().back() * lead);
            q[static_cast<size_t>(k)] = c;
            r = minus(r, scaled(b, c, k));
        }
        return BigPoly(std::move(q));
    }

  private:
    mpz_class p_;
};

BigPoly constant(const mpq_class &c) {
    return BigPoly(std::vector<mpq_class>{c});
}

} // namespace

LongDivision qkLongDivision(const BigPoly &x, const BigPoly &y, const BigInteger &p) {
    if (y.isZero()) throw qkDivideByZeroException("division by the zero polynomial");
    requireWorkable(x);
    requireWorkable(y);
    const Field f(p);
    LongDivision out;
    out.remainder = f.fix(x);
    const BigPoly divisor = f.fix(y);
    // A y that is nonzero over the integers can still vanish here, as 5x + 10 does modulo 5.
    if (divisor.isZero()) throw qkDivideByZeroException("division by a multiple of p");
    const mpq_class lead = f.inverse(divisor.coefficients().back());
    std::vector<mpq_class> q;
    // For x^2 + 1 by 2x + 1 modulo 5, lead is -2, the inverse of 2. The first step takes the term
    // -2x with product x^2 - 2x and leaves 2x + 1; the second takes 1 and leaves 0, so the
    // quotient is -2x + 1.
    while (!out.remainder.isZero() && out.remainder.Deg() >= divisor.Deg()) {
        const long k = out.remainder.Deg() - divisor.Deg();
        const mpq_class c = f.fix(out.remainder.coefficients().back() * lead);
        // The first term has the highest power, so it fixes the size once. If no step runs, q
        // stays empty and the quotient is zero.
        if (q.empty()) q.resize(static_cast<size_t>(k) + 1);
        q[static_cast<size_t>(k)] = c;
        BigPoly product = f.scaled(divisor, c, k);
        out.remainder = f.minus(out.remainder, product);
        out.steps.push_back({{k, c}, std::move(product), out.remainder});
    }
    out.quotient = BigPoly(std::move(q));
    return out;
}

EuclidWorking qkEuclidWorking(const BigPoly &x, const BigPoly &y, const BigInteger &p) {
    requireWorkable(x);
    requireWorkable(y);
    const Field f(p);
    EuclidWorking out;
    // Each remainder r_i = s_i x + t_i y, from r_0 = x and r_1 = y.
    Combination before{f.fix(x), constant(1), BigPoly()}, now{f.fix(y), BigPoly(), constant(1)};
    // With y zero, x itself is the last remainder, as 1 x + 0 y, and no step is recorded.
    if (now.remainder.isZero()) {
        now = before;
    } else {
        // For x^2 + 1 and x over Q, the first quotient is x and the remainder 1, kept as 1 (x^2 +
        // 1) - x x. The second division leaves 0, so last is 1, s is 1 and t is -x.
        for (;;) {
            BigPoly r;
            BigPoly q = f.divide(r, before.remainder, now.remainder);
            out.steps.push_back({before.remainder, q, now.remainder, r});
            if (r.isZero()) break;
            // As r = before - q now, the same subtraction applied to s and t keeps remainder = s x
            // + t y true for the new row.
            Combination next{r, f.minus(before.s, f.times(q, now.s)),
                             f.minus(before.t, f.times(q, now.t))};
            out.back.push_back(next);
            // next is already built from both rows, so they can shift now; before must take now's
            // value ahead of its being overwritten.
            before = std::move(now);
            now = std::move(next);
        }
    }
    out.last = now.remainder;
    if (out.last.isZero()) return out; // both 0: g, s and t are 0
    // One factor scales the remainder, s and t alike, so the identity still holds once g is monic.
    const mpq_class c = f.inverse(out.last.coefficients().back());
    out.unit = c;
    out.g = f.scaled(now.remainder, c);
    out.s = f.scaled(now.s, c);
    out.t = f.scaled(now.t, c);
    return out;
}

namespace {

// gcdext over Q on x and y scaled to integer polynomials, made monic and reduced to the
// smallest pair: s is taken modulo y / g, and t follows from it.
ExtendedGcd extendedOverQ(const BigPoly &x, const BigPoly &y) {
    const mpz_class dx = pari::commonDenominator(x.coefficients());
    const mpz_class dy = pari::commonDenominator(y.coefficients());
    // The first function computes [g, s, t] in PARI, and the second turns that vector into GMP
    // coefficients.
    return pari::call(
        [&] {
            GEN X = pari::toZXScaled(x.coefficients(), dx),
                Y = pari::toZXScaled(y.coefficients(), dy);
            GEN u, v;
            GEN d = RgX_extgcd(X, Y, &u, &v);
            GEN c = leading_coeff(d);
            GEN g = RgX_Rg_div(d, c);
            u = RgX_Rg_div(u, c);
            // Adding a multiple of h = Y / g to s can be offset in t, so the remainder modulo h
            // gives the smallest s. A constant h means Y divides X, and s is then 0. The division
            // for t is exact, since g - s X is a multiple of Y.
            GEN h = RgX_div(Y, g);
            GEN s = degpol(h) > 0 ? RgX_rem(u, h) : pol_0(0);
            GEN t = RgX_div(RgX_sub(g, RgX_mul(s, X)), Y);
            return mkvec3(g, s, t);
        },
        [&](GEN gst) {
            // The identity found is s (dx x) + t (dy y) = g, so s takes the factor dx and t the
            // factor dy to hold for x and y themselves.
            std::vector<mpq_class> s = pari::fromPol(gel(gst, 2)), t = pari::fromPol(gel(gst, 3));
            for (auto &c : s)
                c *= dx;
            for (auto &c : t)
                c *= dy;
            return ExtendedGcd{BigPoly::inLowestTerms(pari::fromPol(gel(gst, 1))),
                               BigPoly::inLowestTerms(std::move(s)),
                               BigPoly::inLowestTerms(std::move(t))};
        });
}

// The same steps as extendedOverQ in arithmetic modulo p, with no denominators to clear. Both x
// and y must be nonzero after reduction, because Y is a divisor here.
ExtendedGcd extendedModp(const BigPoly &x, const BigPoly &y, const BigInteger &p) {
    const mpz_class &q = checkedModulus(p);
    const Field f(p);
    const BigPoly xr = f.fix(x), yr = f.fix(y);
    return pari::call(
        [&] {
            GEN P = pari::toInt(q.get_mpz_t());
            GEN X = pari::toFpX(xr.coefficients(), P), Y = pari::toFpX(yr.coefficients(), P);
            GEN u, v;
            GEN d = FpX_extgcd(X, Y, P, &u, &v);
            GEN c = Fp_inv(leading_coeff(d), P);
            GEN g = FpX_Fp_mul(d, c, P);
            u = FpX_Fp_mul(u, c, P);
            GEN h = FpX_div(Y, g, P);
            GEN s = degpol(h) > 0 ? FpX_rem(u, h, P) : pol_0(0);
            GEN t = FpX_div(FpX_sub(g, FpX_mul(s, X, P), P), Y, P);
            return mkvec3(g, s, t);
        },
        [&](GEN gst) {
            return ExtendedGcd{BigPoly(pari::fromFpX(gel(gst, 1), q)),
                               BigPoly(pari::fromFpX(gel(gst, 2), q)),
                               BigPoly(pari::fromFpX(gel(gst, 3), q))};
        });
}

} // namespace

ExtendedGcd qkExtendedGCD(const BigPoly &x, const BigPoly &y, const BigInteger &p) {
    const Field f(p);
    const BigPoly xr = f.fix(x), yr = f.fix(y);
    // The zero cases by hand: PARI's answers for them differ from one routine to another.
    if (xr.isZero() && yr.isZero()) return {};
    if (yr.isZero()) {
        const mpq_class c = f.inverse(xr.coefficients().back());
        return {f.scaled(xr, c), constant(c), BigPoly()};
    }
    // With x zero or y a nonzero constant, y alone gives the GCD, so s is 0 and t is the inverse
    // of y's leading coefficient. For y = 4 modulo 7, held as -3, t is 2 and g is 1.
    if (xr.isZero() || yr.Deg() == 0) {
        const mpq_class c = f.inverse(yr.coefficients().back());
        return {f.scaled(yr, c), BigPoly(), constant(c)};
    }
    return f.modular() ? extendedModp(xr, yr, p) : extendedOverQ(xr, yr);
}
