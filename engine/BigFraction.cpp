/*
 * Reads a fraction from the calculator's notation and writes it back.
 */
#include "engine/BigFraction.h"
#include "engine/Notation.h"

BigFraction::BigFraction(std::string_view text) : value_(readNumber(text)) {}

std::string BigFraction::Str() const {
    return writeNumber(value_);
}
