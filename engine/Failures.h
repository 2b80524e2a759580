#pragma once
// The eight failure classes of the engine. Callers never tell them apart; the
// class only helps whoever reads a description. A failure that carries data for its
// reader (ResultTooLarge here, Misread in Notation.h) derives from one of them.
#include <stdexcept>
#include <string>

class qkFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Name is a class name, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VARNEX_ENGINE_FAILURE(Name, defaultText)                                                   \
    class Name : public qkFailure {                                                                \
      public:                                                                                      \
        Name() : qkFailure(defaultText) {}                                                         \
        explicit Name(const std::string &what) : qkFailure(what) {}                                \
    };
// NOLINTEND(bugprone-macro-parentheses)

VARNEX_ENGINE_FAILURE(qkBadInputException, "bad input")
VARNEX_ENGINE_FAILURE(qkDivideByZeroException, "division by zero")
VARNEX_ENGINE_FAILURE(qkNilObjectException, "missing value")
VARNEX_ENGINE_FAILURE(qkNegativeNumberException, "negative number")
VARNEX_ENGINE_FAILURE(qkNegativeOrZeroException, "number not positive")
VARNEX_ENGINE_FAILURE(qkBadEntryNumberException, "not a number")
VARNEX_ENGINE_FAILURE(qkOverflowOrNegativeException, "result too large")
VARNEX_ENGINE_FAILURE(qkPrecisionNotMetException, "precision not met")

#undef VARNEX_ENGINE_FAILURE

// A result refused before it is made, with its estimated size and the cap as data; its
// description is "result too large: " and the clause.
class ResultTooLarge : public qkOverflowOrNegativeException {
  public:
    enum class Measure { Mebibytes, Degree }; // of text; of the polynomial
    ResultTooLarge(Measure what, long long estimate, long long cap)
        : qkOverflowOrNegativeException("result too large: " + clauseOf(what, estimate, cap)),
          measure(what), size(estimate), limit(cap) {}

    // "about 900 MiB of text, at most 64 MiB", "degree 5000000, at most 4194304"
    std::string clause() const { return clauseOf(measure, size, limit); }

    Measure measure;
    long long size, limit;

  private:
    static std::string clauseOf(Measure what, long long estimate, long long cap) {
        if (what == Measure::Degree)
            return "degree " + std::to_string(estimate) + ", at most " + std::to_string(cap);
        return "about " + std::to_string(estimate) + " MiB of text, at most " +
               std::to_string(cap) + " MiB";
    }
};
