#pragma once
// The eight failure classes of the engine. Callers never tell them apart; the
// class only helps whoever reads a description.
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
