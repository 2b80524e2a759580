#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// An integer polynomial readied for evaluation at many points, as Find Roots does at
// each root: by Horner's rule where it is dense, term by term from powers of the point
// where it has few terms (x^5000 + x + 1 costs a few dozen products a point, not 5000).
// It holds PARI objects only: it may live inside PARI work.
#include <pari/pari.h>

class Evaluator {
  public:
    // f: a t_POL with t_INT coefficients, degree at least 1.
    explicit Evaluator(GEN f);

    GEN polynomial() const { return f_.poly; }
    long degree() const { return degpol(f_.poly); }
    GEN value(GEN z) const { return evaluate(f_, z); }
    GEN slope(GEN z) const { return evaluate(derivative_, z); }
    // The sum of |a_k| r^k for a real r >= 0: what bounds the rounding of f(z) at |z| = r.
    GEN magnitude(GEN r) const { return evaluate(magnitudes_, r); }
    // About the products one value costs: a measure of the work at each point.
    long cost() const { return f_.cost; }

  private:
    // A polynomial, the exponents of its nonzero terms when it has few (else NULL), and
    // about the products its value at a point costs.
    struct Terms {
        GEN poly;
        GEN exponents;
        long cost;
    };
    static Terms termsOf(GEN poly);
    static GEN evaluate(const Terms &terms, GEN z);

    Terms f_, derivative_, magnitudes_;
};
