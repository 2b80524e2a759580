#include "engine/detail/NtlFactor.h"
#include "engine/Threads.h"
#include <NTL/BasicThreadPool.h>
#include <NTL/GF2XFactoring.h>
#include <NTL/ZZ_pXFactoring.h>
#include <NTL/lzz_pXFactoring.h>
#include <bit>

namespace {

// One body for NTL's fields: GF2, zz_p (p of at most NTL_SP_NBITS bits, in a word) and
// ZZ_p (any p). zz_p and ZZ_p must be initialised before the call.
template <class Poly>
std::vector<ResidueFactor> factorIn(const std::vector<std::uint64_t> &residues,
                                    const auto &toCoefficient, const auto &toResidue) {
    Poly f;
    f.SetLength(static_cast<long>(residues.size()));
    for (size_t i = 0; i < residues.size(); ++i)
        SetCoeff(f, static_cast<long>(i), toCoefficient(residues[i]));
    NTL::Vec<NTL::Pair<Poly, long>> factors;
    CanZass(factors, f);
    std::vector<ResidueFactor> out;
    for (const auto &[g, k] : factors) {
        ResidueFactor factor{std::vector<std::uint64_t>(static_cast<size_t>(deg(g)) + 1), k};
        for (long i = 0; i <= deg(g); ++i)
            factor.residues[static_cast<size_t>(i)] = toResidue(coeff(g, i));
        out.push_back(std::move(factor));
    }
    return out;
}

static_assert(std::endian::native == std::endian::little, "NTL reads and writes bytes low first");

NTL::ZZ toZZ(std::uint64_t v) {
    NTL::ZZ z;
    NTL::ZZFromBytes(z, reinterpret_cast<const unsigned char *>(&v), sizeof v);
    return z;
}

} // namespace

std::vector<ResidueFactor> ntlFactor(const std::vector<std::uint64_t> &residues, std::uint64_t p) {
    if (p == 2) { // bits packed in words
        return factorIn<NTL::GF2X>(
            residues, [](std::uint64_t c) { return NTL::GF2(static_cast<long>(c)); },
            [](NTL::GF2 c) { return static_cast<std::uint64_t>(rep(c)); });
    }
    if (p < (std::uint64_t{1} << NTL_SP_NBITS)) {
        NTL::zz_pPush field(static_cast<long>(p));
        return factorIn<NTL::zz_pX>(
            residues, [](std::uint64_t c) { return NTL::zz_p(static_cast<long>(c)); },
            [](const NTL::zz_p &c) { return static_cast<std::uint64_t>(rep(c)); });
    }
    // ZZ_p's products run over several FFT primes, which NTL's pool shares out: about 2x on two
    // cores at degree 2000 modulo 2^61 - 1. zz_p's single-prime arithmetic above does not
    // use the pool, so it keeps to one thread.
    const long threads = static_cast<long>(threadCount());
    if (NTL::AvailableThreads() != threads) NTL::SetNumThreads(threads);
    NTL::ZZ_pPush field(toZZ(p));
    return factorIn<NTL::ZZ_pX>(
        residues, [](std::uint64_t c) { return NTL::conv<NTL::ZZ_p>(toZZ(c)); },
        [](const NTL::ZZ_p &c) {
            std::uint64_t v = 0;
            NTL::BytesFromZZ(reinterpret_cast<unsigned char *>(&v), rep(c), sizeof v);
            return v;
        });
}
