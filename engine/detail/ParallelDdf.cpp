#include "engine/detail/ParallelDdf.h"
#include "engine/detail/ParallelFor.h"
#include <NTL/ZZ_pXFactoring.h>
#include <NTL/lzz_pXFactoring.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What differs between NTL's word-size field and its multi-precision one.
struct WordField {
    using Poly = NTL::zz_pX;
    using Polys = NTL::vec_zz_pX;
    using Modulus = NTL::zz_pXModulus;
    using Multiplier = NTL::zz_pXMultiplier;
    using Context = NTL::zz_pContext;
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
};

struct BigField {
    using Poly = NTL::ZZ_pX;
    using Polys = NTL::vec_ZZ_pX;
    using Modulus = NTL::ZZ_pXModulus;
    using Multiplier = NTL::ZZ_pXMultiplier;
    using Context = NTL::ZZ_pContext;
    // NTL keeps the matrix form of ZZ_p opaque; its table of powers composes as well.
    using Argument = NTL::ZZ_pXArgument;
    static void setArgument(Argument &a, const std::vector<Poly> &powers, long) {
        a.H.SetLength(static_cast<long>(powers.size()));
        for (size_t i = 0; i < powers.size(); ++i)
            a.H[static_cast<long>(i)] = powers[i];
    }
    static const NTL::ZZ &modulus() { return NTL::ZZ_p::modulus(); }
};

// The distinct-degree factorisation of f (F's modulus) from h = x^p mod f: pairs of the
// product of f's irreducible factors of one degree and that degree. With k baby steps
// h_j = x^(p^j) and l giant steps H_i = x^(p^(k i)), a factor of degree d in
// ((i - 1) k, i k] divides the interval product prod_j (H_i - h_j), not an earlier one.
template <class Field> class DistinctDegree {
  public:
    using Poly = typename Field::Poly;

    DistinctDegree(const typename Field::Modulus &modulus, unsigned threadLimit)
        : F(modulus), threads(threadLimit), n(modulus.n), k(NTL::SqrRoot(n / 2)),
          l((n / 2 + k - 1) / k) {}

    std::vector<std::pair<Poly, long>> run(const Poly &h) {
        baby = steps(h, k);
        giant = steps(baby[static_cast<size_t>(k)], l);
        const std::vector<Poly> products = intervalProducts();
        std::vector<Poly> common(static_cast<size_t>(l) + 1);
        forEach<typename Field::Context>(l, threads, [&](long i) {
            GCD(common[static_cast<size_t>(i) + 1], F.f, products[static_cast<size_t>(i) + 1]);
        });
        // Each interval's part of what the earlier ones left: the degrees below it are out.
        std::vector<std::pair<Poly, long>> parts;
        Poly rest = F.f;
        for (long i = 1; i <= l && 2 * ((i - 1) * k + 1) <= deg(rest); ++i) {
            Poly g;
            GCD(g, common[static_cast<size_t>(i)], rest);
            if (deg(g) <= 0) continue;
            div(rest, rest, g);
            parts.emplace_back(std::move(g), i);
        }
        std::vector<std::vector<std::pair<Poly, long>>> refined(parts.size());
        forEach<typename Field::Context>(static_cast<long>(parts.size()), threads, [&](long t) {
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
    const unsigned threads;
    const long n, k, l;
    std::vector<Poly> baby, giant;

    // g^0 .. g^m mod f, by doubling: each round multiplies those known by the highest.
    std::vector<Poly> powers(const Poly &g, long m) const {
        std::vector<Poly> out(static_cast<size_t>(m) + 1);
        set(out[0]);
        out[1] = g;
        for (long known = 1; known < m; known *= 2) {
            typename Field::Multiplier top;
            build(top, out[static_cast<size_t>(known)], F);
            forEach<typename Field::Context>(std::min(known, m - known), threads, [&](long i) {
                MulMod(out[static_cast<size_t>(known + 1 + i)], out[static_cast<size_t>(1 + i)],
                       top, F);
            });
        }
        return out;
    }

    // s_0 = x, s_1 = g, ..., s_count with s_(i + j) = s_i(s_j) mod f, by doubling: each
    // round composes those known with the highest, all at once.
    std::vector<Poly> steps(const Poly &g, long count) const {
        std::vector<Poly> out(static_cast<size_t>(count) + 1);
        SetX(out[0]);
        out[1] = g;
        for (long known = 1; known < count; known *= 2) {
            typename Field::Argument top;
            Field::setArgument(top, powers(out[static_cast<size_t>(known)], 2 * NTL::SqrRoot(n)),
                               n);
            forEach<typename Field::Context>(std::min(known, count - known), threads, [&](long i) {
                CompMod(out[static_cast<size_t>(known + 1 + i)], out[static_cast<size_t>(1 + i)],
                        top, F);
            });
        }
        return out;
    }

    // prod_(j < k) (H_i - h_j) mod f for i = 1 .. l, each cut into pieces when the
    // intervals alone are too few to keep every thread busy.
    std::vector<Poly> intervalProducts() const {
        const long pieces = std::clamp((static_cast<long>(threads) + l - 1) / l, 1L, k);
        std::vector<Poly> part(static_cast<size_t>(l * pieces));
        forEach<typename Field::Context>(l * pieces, threads, [&](long t) {
            const Poly &H = giant[static_cast<size_t>(t / pieces + 1)];
            Poly &product = part[static_cast<size_t>(t)];
            sub(product, H, baby[static_cast<size_t>(t % pieces)]);
            Poly difference;
            for (long j = t % pieces + pieces; j < k; j += pieces) {
                sub(difference, H, baby[static_cast<size_t>(j)]);
                MulMod(product, product, difference, F);
            }
        });
        std::vector<Poly> out(static_cast<size_t>(l) + 1);
        forEach<typename Field::Context>(l, threads, [&](long i) {
            Poly &product = out[static_cast<size_t>(i) + 1];
            product = part[static_cast<size_t>(i * pieces)];
            for (long piece = 1; piece < pieces; ++piece)
                MulMod(product, product, part[static_cast<size_t>(i * pieces + piece)], F);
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
    const std::vector<std::pair<Poly, long>> parts = DistinctDegree<Field>(F, threads).run(h);
    // The equal-degree splits, independent of each other.
    std::vector<typename Field::Polys> pieces(parts.size());
    forEach<typename Field::Context>(static_cast<long>(parts.size()), threads, [&](long t) {
        const auto &[g, d] = parts[static_cast<size_t>(t)];
        typename Field::Polys &out = pieces[static_cast<size_t>(t)];
        if (deg(g) == d) {
            append(out, g);
        } else if (d == 1) {
            RootEDF(out, g);
        } else {
            Poly b;
            rem(b, h, g);
            EDF(out, g, b, d);
        }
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
