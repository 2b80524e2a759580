#pragma once
// PARI asked directly, apart from the code under test, for the reference answers of the
// engine's tests.
#include "engine/BigPoly.h"
#include "engine/PolyOps.h"
#include <gtest/gtest.h>
#include <pari/pari.h>
#include <sstream>
#include <string>

// f in gp's syntax.
inline std::string gpText(const BigPoly &f) {
    std::ostringstream out;
    for (long i = 0; i <= f.Deg(); ++i)
        out << (i ? "+" : "") << f.coefficients()[static_cast<size_t>(i)].get_str() << "*x^" << i;
    return out.str();
}

// f over GF(p) in gp's syntax.
inline std::string gpTextModp(const BigPoly &f, std::int64_t p) {
    return "(" + gpText(f) + ")*Mod(1," + std::to_string(p) + ")";
}

// The value of a gp expression that gives a small integer.
inline long pariLong(const std::string &query) {
    static const bool started = !qkGCD(BigPoly("x"), BigPoly("x")).isZero(); // PARI runs
    EXPECT_TRUE(started);
    const pari_sp top = avma;
    const long value = itos(gp_read_str(query.c_str()));
    set_avma(top);
    return value;
}
