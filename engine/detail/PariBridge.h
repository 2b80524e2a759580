#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Private to the engine: the header through which the engine reaches PARI. It starts
// PARI once, runs PARI work inside one error catch, and converts between engine values
// and PARI objects.
#include <cstddef>
#include <gmpxx.h>
#include <vector>

#include <pari/pari.h>

class BigPoly;

namespace pari {

void ensureStarted();
// The most PARI's stack may grow to: the tuning cap, within half the machine's memory and
// a quarter of the address space the process may have (its ceiling).
std::size_t stackCeiling();
[[noreturn]] void throwFailure(long errorNumber);

// Resets the PARI stack when the C++ side is done with an operation's result.
class StackMark {
  public:
    StackMark() : av_((ensureStarted(), avma)) {}
    ~StackMark() { set_avma(av_); }
    StackMark(const StackMark &) = delete;
    StackMark &operator=(const StackMark &) = delete;

  private:
    pari_sp av_;
};

// Runs compute() (PARI work only: it must create no C++ object with a destructor, since a
// PARI error jumps out of it) and returns its result, which it leaves on PARI's stack for
// a caller that holds a StackMark below it: C++ work (MPSolve) may run between two such
// steps. A PARI error becomes one of the engine's failures.
template <class Compute> auto run(Compute compute) -> decltype(compute()) {
    ensureStarted();
    decltype(compute()) volatile result{};
    volatile long error = -1;
    pari_CATCH(CATCH_ALL) {
        error = err_get_num(pari_err_last());
    }
    pari_TRY {
        result = compute();
    }
    pari_ENDCATCH;
    if (error >= 0) throwFailure(error);
    return result;
}

// Runs compute() as run does, then convert(result); the PARI stack is reset afterwards in
// every case.
template <class Compute, class Convert>
auto call(Compute compute, Convert convert) -> decltype(convert(GEN{})) {
    StackMark mark;
    return convert(run(compute));
}

GEN toInt(mpz_srcptr z);
mpz_class fromInt(GEN g);
void setFromInt(GEN g, mpz_ptr out);

// An integer polynomial (t_POL in variable x) from integer coefficients.
GEN toZX(const std::vector<mpq_class> &integerCoefficients);
GEN toZX(const std::vector<mpz_class> &coefficients);
// The coefficients of a t_POL with t_INT coefficients, or of a t_INT (a constant).
std::vector<mpz_class> fromZX(GEN pol);
// The least common denominator of the coefficients, and the polynomial scaled by it.
mpz_class commonDenominator(const std::vector<mpq_class> &coefficients);
GEN toZXScaled(const std::vector<mpq_class> &coefficients, const mpz_class &denominator);
mpq_class fromRational(GEN c, const mpz_class &divisor = 1);
// Coefficients of a t_POL with t_INT or t_FRAC coefficients, each divided by divisor.
// Like every conversion back below, it leaves any trailing zeros to BigPoly.
std::vector<mpq_class> fromPol(GEN pol, const mpz_class &divisor = 1);

// A polynomial over Z/pZ from integer coefficients, with t_INT coefficients (FpX),
// for which PARI picks the faster multiplication itself; and back, in the symmetric
// residue class.
GEN toFpX(const std::vector<mpq_class> &integerCoefficients, GEN p);
std::vector<mpq_class> fromFpX(GEN fpx, const mpz_class &p);

} // namespace pari
