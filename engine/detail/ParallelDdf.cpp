#include "engine/detail/ParallelDdf.h"
#include "engine/detail/ParallelFor.h"
#include "engine/detail/Tuning.h"
#include <NTL/GF2XFactoring.h>
#include <NTL/ZZ_pXFactoring.h>
#include <NTL/lzz_pXFactoring.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// NTL's table of powers, its argument of a composition for ZZ_p and GF(2).
template <class Argument, class Poly>
void setPowersTable(Argument &a, const std::vector<Poly> &powers) {
    a.H.SetLength(static_cast<long>(powers.size()));
    for (size_t i = 0; i < powers.size(); ++i)
        a.H[static_cast<long>(i)] = powers[i];
}

template <class P, class Ps, class M, class Mul, class C, bool cheap> struct FieldTypes {
    using Poly = P;
    using Polys = Ps;
    using Modulus = M;
    using Multiplier = Mul;
    using Context = C;
    static constexpr bool cheapPower = cheap;
};

// What differs between NTL's fields: word-size p, multi-precision p, GF(2) bit-packed.
// Where x -> x^p is cheap (one squaring over GF(2)), the baby steps are a chain of
// powers and more of them, with fewer giant steps to compose.
struct WordField : FieldTypes<NTL::zz_pX, NTL::vec_zz_pX, NTL::zz_pXModulus, NTL::zz_pXMultiplier,
                              NTL::zz_pContext, false> {
    // Composition as one matrix product with the powers as rows: faster than NTL's
    // inner products in a word.
    using Argument = NTL::zz_pXNewArgument;
    static void setArgument(Argument &a, const std::vector<Poly> &powers, long n) {
        const long m = static_cast<long>(powers.size()) - 1;
        a.mat.SetDims(m, n);
        for (long i = 0; i < m; ++i)
            NTL::VectorCopy(a.mat[i], powers[static_cast<size_t>(i)], n);
        a.poly = powers.back();
    }
    static long modulus() { return NTL::zz_p::modulus(); }
    static void prepare(Multiplier &m, const Poly &g, const Modulus &F) { build(m, g, F); }
};

struct BigField : FieldTypes<NTL::ZZ_pX, NTL::vec_ZZ_pX, NTL::ZZ_pXModulus, NTL::ZZ_pXMultiplier,
                             NTL::ZZ_pContext, false> {
    // NTL keeps the matrix form of ZZ_p opaque; its table of powers composes as well.
    using Argument = NTL::ZZ_pXArgument;
    static void setArgument(Argument &a, const std::vector<Poly> &powers, long) {
        setPowersTable(a, powers);
    }
    static const NTL::ZZ &modulus() { return NTL::ZZ_p::modulus(); }
    static void prepare(Multiplier &m, const Poly &g, const Modulus &F) { build(m, g, F); }
};

// NTL has no precomputed multiplier for GF(2): the factor itself serves.
struct Gf2Field
    : FieldTypes<NTL::GF2X, NTL::vec_GF2X, NTL::GF2XModulus, NTL::GF2X, NoModulus, true> {
    using Argument = NTL::GF2XArgument;
    static void setArgument(Argument &a, const std::vector<Poly> &powers, long) {
        setPowersTable(a, powers);
    }
    static long modulus() { return 2; }
    static void prepare(Multiplier &m, const Poly &g, const Modulus &) { m = g; }
};

// The irreducible factors of g, the product of some of degree d; h = x^p mod a multiple
// of g.
template <class Polys, class Poly>
void splitEqualDegree(Polys &out, const Poly &g, long d, const Poly &h) {
    if (d == 1) {
        RootEDF(out, g);
        return;
    }
    Poly b;
    rem(b, h, g);
    EDF(out, g, b, d);
}

void splitEqualDegree(NTL::vec_GF2X &out, const NTL::GF2X &g, long d, const NTL::GF2X &) {
    EDF(out, g, d);
}

// The distinct-degree factorisation of f (F's modulus) from h = x^p mod f: pairs of the
// product of f's irreducible factors of one degree and that degree. With k baby steps
// h_j = x^(p^j) and l giant steps H_i = x^(p^(k i)), a factor of degree d in
// ((i - 1) k, i k] divides the interval product prod_j (H_i - h_j), not an earlier one.
template <class Field> class DistinctDegree {
  public:
    using Poly = typename Field::Poly;
    using Team = ThreadTeam<typename Field::Context>;

    DistinctDegree(const typename Field::Modulus &modulus, Team &threads)
        : F(modulus), team(threads), n(modulus.n),
          k(std::min(n / 2,
                     NTL::SqrRoot(n / 2) * (Field::cheapPower ? tuning::cheapPowerBabySteps : 1))),
          l((n / 2 + k - 1) / k) {}

    // The giant steps come a doubling round at a time, each round's intervals checked
    // before the next: what is left may soon be too small to hold two factors.
    std::vector<std::pair<Poly, long>> run(const Poly &h) {
        if (Field::cheapPower) {
            baby = powerChain(h);
        } else {
            start(baby, h);
            while (extend(baby, k)) {
            }
        }
        start(giant, baby[static_cast<size_t>(k)]);
        Poly rest = F.f;
        std::vector<std::pair<Poly, long>> parts;
        for (long done = 0;;) {
            const long known = static_cast<long>(giant.size()) - 1;
            const std::vector<Poly> common = intervalGcds(done + 1, known);
            // Each interval's part of what the earlier ones left: the degrees below it are out.
            for (long i = done + 1; i <= known && 2 * ((i - 1) * k + 1) <= deg(rest); ++i) {
                Poly g;
                GCD(g, common[static_cast<size_t>(i - done - 1)], rest);
                if (deg(g) <= 0) continue;
                div(rest, rest, g);
                parts.emplace_back(std::move(g), i);
            }
            done = known;
            if (2 * (done * k + 1) > deg(rest) || !extend(giant, l)) break;
        }
        std::vector<std::vector<std::pair<Poly, long>>> refined(parts.size());
        team.forEach(static_cast<long>(parts.size()), [&](long t) {
            refined[static_cast<size_t>(t)] =
                refine(parts[static_cast<size_t>(t)].first, parts[static_cast<size_t>(t)].second);
        });
        std::vector<std::pair<Poly, long>> out;
        for (auto &r : refined)
            std::move(r.begin(), r.end(), std::back_inserter(out));
        if (deg(rest) > 0) out.emplace_back(rest, deg(rest)); // no two factors fit in it
        return out;
    }

  private:
    const typename Field::Modulus &F;
    Team &team;
    const long n, k, l;
    std::vector<Poly> baby, giant;

    // h_0 = x, h_1 = h, ..., h_k, each the previous one to the p-th power.
    std::vector<Poly> powerChain(const Poly &h) const {
        std::vector<Poly> out(static_cast<size_t>(k) + 1);
        SetX(out[0]);
        out[1] = h;
        for (long j = 2; j <= k; ++j)
            PowerMod(out[static_cast<size_t>(j)], out[static_cast<size_t>(j - 1)], Field::modulus(),
                     F);
        return out;
    }

    // g^0 .. g^m mod f, by doubling: each round multiplies those known by the highest.
    std::vector<Poly> powers(const Poly &g, long m) const {
        std::vector<Poly> out(static_cast<size_t>(m) + 1);
        set(out[0]);
        out[1] = g;
        for (long known = 1; known < m; known *= 2) {
            typename Field::Multiplier top;
            Field::prepare(top, out[static_cast<size_t>(known)], F);
            team.forEach(std::min(known, m - known), [&](long i) {
                MulMod(out[static_cast<size_t>(known + 1 + i)], out[static_cast<size_t>(1 + i)],
                       top, F);
            });
        }
        return out;
    }

    // Steps s_0 = x, s_1 = g, with s_(i + j) = s_i(s_j) mod f.
    static void start(std::vector<Poly> &s, const Poly &g) {
        s.assign(2, Poly());
        SetX(s[0]);
        s[1] = g;
    }

    // One doubling round of steps towards s_count: those known composed with the highest,
    // all at once. False when there were none to add.
    bool extend(std::vector<Poly> &s, long count) const {
        const long known = static_cast<long>(s.size()) - 1, more = std::min(known, count - known);
        if (more <= 0) return false;
        typename Field::Argument top;
        Field::setArgument(top, powers(s.back(), 2 * NTL::SqrRoot(n)), n);
        s.resize(static_cast<size_t>(known + more) + 1);
        team.forEach(more, [&](long i) {
            CompMod(s[static_cast<size_t>(known + 1 + i)], s[static_cast<size_t>(1 + i)], top, F);
        });
        return true;
    }

    // gcd(f, prod_(j < k) (H_i - h_j) mod f) for i = from .. to, each product cut into
    // pieces when the intervals alone are too few to keep every thread busy.
    std::vector<Poly> intervalGcds(long from, long to) const {
        const long count = to - from + 1;
        const long pieces = std::clamp((static_cast<long>(team.size()) + count - 1) / count, 1L, k);
        std::vector<Poly> part(static_cast<size_t>(count * pieces));
        team.forEach(count * pieces, [&](long t) {
            const Poly &H = giant[static_cast<size_t>(from + t / pieces)];
            Poly &product = part[static_cast<size_t>(t)];
            sub(product, H, baby[static_cast<size_t>(t % pieces)]);
            Poly difference;
            for (long j = t % pieces + pieces; j < k; j += pieces) {
                sub(difference, H, baby[static_cast<size_t>(j)]);
                MulMod(product, product, difference, F);
            }
        });
        std::vector<Poly> out(static_cast<size_t>(count));
        team.forEach(count, [&](long i) {
            Poly &product = part[static_cast<size_t>(i * pieces)];
            for (long piece = 1; piece < pieces; ++piece)
                MulMod(product, product, part[static_cast<size_t>(i * pieces + piece)], F);
            GCD(out[static_cast<size_t>(i)], F.f, product);
        });
        return out;
    }

    // Interval i's part g split by degree, lowest first: a factor of degree d = i k - j
    // divides H_i - h_j, and those of lower degree are out by then.
    std::vector<std::pair<Poly, long>> refine(Poly g, long i) const {
        std::vector<std::pair<Poly, long>> out;
        Poly H, step, common;
        rem(H, giant[static_cast<size_t>(i)], g);
        for (long j = k - 1; j >= 0 && 2 * (i * k - j) <= deg(g); --j) {
            rem(step, baby[static_cast<size_t>(j)], g);
            sub(step, H, step);
            GCD(common, g, step);
            if (deg(common) <= 0) continue;
            div(g, g, common);
            rem(H, H, g);
            out.emplace_back(common, i * k - j);
        }
        if (deg(g) > 0) out.emplace_back(std::move(g), deg(g)); // one factor left
        return out;
    }
};

template <class Field>
void split(typename Field::Polys &factors, const typename Field::Poly &f, unsigned threads) {
    using Poly = typename Field::Poly;
    factors.SetLength(0);
    if (deg(f) <= 1) {
        append(factors, f);
        return;
    }
    typename Field::Modulus F;
    build(F, f);
    Poly h;
    PowerXMod(h, Field::modulus(), F);
    ThreadTeam<typename Field::Context> team(threads);
    const std::vector<std::pair<Poly, long>> parts = DistinctDegree<Field>(F, team).run(h);
    // The equal-degree splits, independent of each other.
    std::vector<typename Field::Polys> pieces(parts.size());
    team.forEach(static_cast<long>(parts.size()), [&](long t) {
        const auto &[g, d] = parts[static_cast<size_t>(t)];
        typename Field::Polys &out = pieces[static_cast<size_t>(t)];
        if (deg(g) == d)
            append(out, g);
        else
            splitEqualDegree(out, g, d, h);
    });
    for (const auto &p : pieces)
        append(factors, p);
}

} // namespace

void splitSquareFree(NTL::vec_zz_pX &factors, const NTL::zz_pX &f, unsigned threads) {
    split<WordField>(factors, f, threads);
}

void splitSquareFree(NTL::vec_ZZ_pX &factors, const NTL::ZZ_pX &f, unsigned threads) {
    split<BigField>(factors, f, threads);
}

void splitSquareFree(NTL::vec_GF2X &factors, const NTL::GF2X &f, unsigned threads) {
    split<Gf2Field>(factors, f, threads);
}
