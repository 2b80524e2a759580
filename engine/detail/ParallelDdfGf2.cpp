#include "engine/detail/ParallelDdf.h"
#include "engine/detail/ParallelFor.h"
#include "engine/detail/Tuning.h"
#include <NTL/GF2XFactoring.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using NTL::GF2X;
using Parts = std::vector<std::pair<GF2X, long>>;

// A block of degrees [low, high]'s part g split by degree, lowest first: a factor of
// degree d divides x^(2^d) - x, and those of lower degree are out by then.
void refine(Parts &out, GF2X g, long low, long high, const std::vector<GF2X> &frobenius) {
    GF2X x, common;
    SetX(x);
    for (long d = low; d <= high && 2 * d <= deg(g); ++d) {
        rem(common, frobenius[static_cast<size_t>(d)], g);
        add(common, common, x);
        GCD(common, g, common);
        if (deg(common) <= 0) continue;
        div(g, g, common);
        out.emplace_back(common, d);
    }
    if (deg(g) > 0) out.emplace_back(std::move(g), deg(g)); // one factor left
}

// The distinct-degree factorisation of f: x^(2^d) mod f goes on by squaring, a chain no
// thread can share, while the other threads multiply the earlier blocks' x^(2^d) - x
// together and take each block's gcd with f, a round behind.
Parts distinctDegree(const GF2X &f, unsigned threads) {
    using tuning::gf2DdfBlock;
    NTL::GF2XModulus F;
    build(F, f);
    GF2X x;
    SetX(x);
    std::vector<GF2X> frobenius(static_cast<size_t>(deg(f) / 2) + 1); // x^(2^d) mod f
    frobenius[0] = x;
    std::vector<std::pair<GF2X, long>> blocks; // each block's part, and its lowest degree
    GF2X rest = f;
    long top = 0, done = 0; // x^(2^d) known up to top, blocks done up to done
    for (long round = 1; 2 * (done + 1) <= deg(rest); ++round) {
        const long need = deg(rest) / 2, upto = std::min(top, need);
        const long to =
            std::min(need, top + gf2DdfBlock * std::min(round, tuning::gf2DdfRoundBlocks));
        const long count = (upto - done + gf2DdfBlock - 1) / gf2DdfBlock;
        std::vector<GF2X> common(static_cast<size_t>(count));
        forEach<NoModulus>(count + 1, threads, [&](long t) {
            if (t == 0) {
                for (long d = top + 1; d <= to; ++d)
                    SqrMod(frobenius[static_cast<size_t>(d)], frobenius[static_cast<size_t>(d - 1)],
                           F);
                return;
            }
            const long low = done + (t - 1) * gf2DdfBlock + 1;
            const long high = std::min(upto, low + gf2DdfBlock - 1);
            GF2X product, term;
            add(product, frobenius[static_cast<size_t>(low)], x);
            for (long d = low + 1; d <= high; ++d) {
                add(term, frobenius[static_cast<size_t>(d)], x);
                MulMod(product, product, term, F);
            }
            GCD(common[static_cast<size_t>(t - 1)], f, product);
        });
        // Each block's part of what the earlier ones left: the degrees below it are out.
        for (long i = 0; i < count; ++i) {
            GF2X g;
            GCD(g, common[static_cast<size_t>(i)], rest);
            if (deg(g) <= 0) continue;
            div(rest, rest, g);
            blocks.emplace_back(std::move(g), done + i * gf2DdfBlock + 1);
        }
        done = upto;
        top = to;
    }
    Parts out;
    for (auto &[g, low] : blocks)
        refine(out, std::move(g), low, low + gf2DdfBlock - 1, frobenius);
    if (deg(rest) > 0) out.emplace_back(rest, deg(rest)); // no two factors fit in it
    return out;
}

} // namespace

void splitSquareFree(NTL::vec_GF2X &factors, const GF2X &f, unsigned threads) {
    const Parts parts = distinctDegree(f, threads);
    std::vector<NTL::vec_GF2X> pieces(parts.size());
    forEach<NoModulus>(static_cast<long>(parts.size()), threads, [&](long t) {
        const auto &[g, d] = parts[static_cast<size_t>(t)];
        EDF(pieces[static_cast<size_t>(t)], g, d);
    });
    factors.SetLength(0);
    for (const auto &p : pieces)
        append(factors, p);
}
