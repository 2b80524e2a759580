#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
#include <gmpxx.h>
#include <string>

// Writes mantissa * 10^(exponent - digits + 1) the way C's "%.<digits>g" does,
// for a mantissa of exactly `digits` decimal digits (or zero), with any
// exponent: "2", "1.5", "-0.8660254037844386", "3.13624911945264e-145".
std::string formatDecimal(const mpz_class &mantissa, long exponent, int digits);
