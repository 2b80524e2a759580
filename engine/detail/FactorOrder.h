#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// The order factors are listed in, wherever a factorisation is shown: lower degree
// first, then higher multiplicity, then by coefficients from the highest power down,
// smaller magnitude first, positive before negative.
#include "engine/BigPoly.h"
#include <vector>

bool factorOrderLess(const BigPoly &a, long aMultiplicity, const BigPoly &b, long bMultiplicity);
// The same on coefficients lowest power first, without trailing zeros: mpq_class, or
// mpz_class for an integer polynomial.
template <class Number>
bool factorOrderLess(const std::vector<Number> &a, long aMultiplicity, const std::vector<Number> &b,
                     long bMultiplicity);
