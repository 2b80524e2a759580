#include "engine/detail/NtlFactor.h"
#include "engine/Threads.h"
#include "engine/detail/ParallelDdf.h"
#include "engine/detail/Tuning.h"
#include <NTL/GF2XFactoring.h>
#include <NTL/ZZ_pXFactoring.h>
#include <NTL/lzz_pXFactoring.h>
#include <type_traits>

namespace {

// Threads pay from a degree on; below it NTL's own sequential steps are faster.
template <class Poly> void factorSquareFree(NTL::Vec<Poly> &factors, const Poly &f) {
    constexpr long threadedFrom = std::is_same_v<Poly, NTL::GF2X> ? tuning::threadedFactorDegreeGf2
                                  : std::is_same_v<Poly, NTL::zz_pX>
                                      ? tuning::threadedFactorDegreeWord
                                      : tuning::threadedFactorDegreeBig;
    const unsigned threads = deg(f) >= threadedFrom ? threadCount() : 1;
    if (threads > 1)
        splitSquareFree(factors, f, threads);
    else
        SFCanZass(factors, f);
}

// One body for NTL's fields: GF2, zz_p (p of at most NTL_SP_NBITS bits, in a word) and
// ZZ_p (any p). zz_p and ZZ_p must be initialised before the call.
template <class Poly>
std::vector<ResidueFactor> factorIn(const std::vector<mpz_class> &residues,
                                    const auto &toCoefficient, const auto &toResidue) {
    Poly f;
    f.SetLength(static_cast<long>(residues.size()));
    for (size_t i = 0; i < residues.size(); ++i)
        SetCoeff(f, static_cast<long>(i), toCoefficient(residues[i]));
    NTL::Vec<NTL::Pair<Poly, long>> parts;
    SquareFreeDecomp(parts, f);
    std::vector<ResidueFactor> out;
    for (const auto &[part, k] : parts) {
        NTL::Vec<Poly> factors;
        factorSquareFree(factors, part);
        for (const Poly &g : factors) {
            ResidueFactor factor{std::vector<mpz_class>(static_cast<size_t>(deg(g)) + 1), k};
            for (long i = 0; i <= deg(g); ++i)
                factor.residues[static_cast<size_t>(i)] = toResidue(coeff(g, i));
            out.push_back(std::move(factor));
        }
    }
    return out;
}

long toWord(const mpz_class &v) {
    return static_cast<long>(mpz_get_ui(v.get_mpz_t()));
}

// GMP and NTL meet through bytes, lowest first.
NTL::ZZ toZZ(const mpz_class &v) {
    std::vector<unsigned char> bytes((mpz_sizeinbase(v.get_mpz_t(), 2) + 7) / 8);
    size_t count = 0;
    mpz_export(bytes.data(), &count, -1, 1, 0, 0, v.get_mpz_t());
    NTL::ZZ z;
    NTL::ZZFromBytes(z, bytes.data(), static_cast<long>(count));
    return z;
}

mpz_class fromZZ(const NTL::ZZ &z) {
    std::vector<unsigned char> bytes(static_cast<size_t>(NTL::NumBytes(z)));
    NTL::BytesFromZZ(bytes.data(), z, static_cast<long>(bytes.size()));
    mpz_class v;
    mpz_import(v.get_mpz_t(), bytes.size(), -1, 1, 0, 0, bytes.data());
    return v;
}

} // namespace

std::vector<ResidueFactor> ntlFactor(const std::vector<mpz_class> &residues, const mpz_class &p) {
    if (p == 2) { // bits packed in words
        return factorIn<NTL::GF2X>(
            residues, [](const mpz_class &c) { return NTL::GF2(toWord(c)); },
            [](NTL::GF2 c) { return mpz_class(static_cast<unsigned long>(rep(c))); });
    }
    if (mpz_sizeinbase(p.get_mpz_t(), 2) <= NTL_SP_NBITS) {
        NTL::zz_pPush field(toWord(p));
        return factorIn<NTL::zz_pX>(
            residues, [](const mpz_class &c) { return NTL::zz_p(toWord(c)); },
            [](const NTL::zz_p &c) { return mpz_class(static_cast<unsigned long>(rep(c))); });
    }
    // NTL's own pool stays off: sharing each product's FFT primes out cost more than it
    // gained here (degree 3000 modulo 2^61 - 1: 3.97 s on one thread, 5.70 s on 15).
    NTL::ZZ_pPush field(toZZ(p));
    return factorIn<NTL::ZZ_pX>(
        residues, [](const mpz_class &c) { return NTL::conv<NTL::ZZ_p>(toZZ(c)); },
        [](const NTL::ZZ_p &c) { return fromZZ(rep(c)); });
}
