/*
 * Turns decimal numbers into text and back, with exponents far beyond a double's range. Writing
 * works on an exact integer's digits and picks a plain or a scientific layout from the exponent.
 * Reading splits the text into sign, digits and power of ten, and keeps a signed mantissa of
 * magnitude in [1, 10), or zero, beside a separate exponent. The last two methods combine that
 * pair into a logarithm or a plain double.
 */
#include "engine/detail/RealFormat.h"
#include "engine/Decimal.h"
#include "engine/Limits.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

std::string formatDecimal(const mpz_class &mantissa, long exponent, int digits) {
    if (mantissa == 0) return "0";
    std::string d = mpz_class(abs(mantissa)).get_str();
    // exponent belongs to the first digit, so dropping zeros at the end leaves it valid: 150 with
    // digits 3 becomes "15", written "1.5" at exponent 0, "150" at 2 and "0.015" at -2.
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();
    std::string out = mantissa < 0 ? "-" : "";
    if (exponent < -4 || exponent >= digits) {
        out += d[0];
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
        // std::string for "." + std::string (GCC bug 105329).
        if (d.size() > 1) out.append(".").append(d, 1);
        out += exponent < 0 ? "e-" : "e+";
        const std::string e = std::to_string(std::labs(exponent));
        out += (e.size() < 2 ? "0" : "") + e;
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + d;
    } else {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (d.size() <= intDigits)
            out += d + std::string(intDigits - d.size(), '0');
        else
            out += d.substr(0, intDigits) + "." + d.substr(intDigits);
    }
    return out;
}

std::optional<Decimal> readDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        // from_chars accepts a minus sign but no plus.
        if (!power.empty() && power[0] == '+') power.remove_prefix(1);
        const char *last = power.data() + power.size();
        const auto [end, error] = std::from_chars(power.data(), last, exponent);
        // Far past any exponent written, and safe from overflow below.
        if (power.empty() || error != std::errc() || end != last ||
            std::labs(exponent) > limits::maxDecimalExponent)
            return std::nullopt;
    }
    const std::string_view number = text.substr(0, e);
    const size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point),
                           fraction =
                               point == std::string_view::npos ? "" : number.substr(point + 1);
    const auto isDigits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // isDigits holds for an empty string, so "5." and ".5" pass; only a number with no digit on
    // either side is refused here.
    if ((whole.empty() && fraction.empty()) || !isDigits(whole) || !isDigits(fraction))
        return std::nullopt;
    // The point is dropped here and made up for in lead: 0.00123e5 gives "000123" with first = 3,
    // so lead = 6 - 1 - 3 - 5 + 5 = 2, meaning 1.23 * 10^2.
    const std::string digits = std::string(whole) + std::string(fraction);
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{0, 0};
    // The first significant digit's power of ten, and the mantissa from up to 17 digits.
    long lead = static_cast<long>(digits.size() - 1 - first) - static_cast<long>(fraction.size()) +
                exponent;
    std::string m(1, digits[first]);
    m += '.';
    m.append(digits, first + 1, 16);
    double mantissa = 0;
    std::from_chars(m.data(), m.data() + m.size(), mantissa);
    if (mantissa >= 10) { // 9.99...9 rounded up
        mantissa /= 10;
        ++lead;
    }
    return Decimal{negative ? -mantissa : mantissa, lead};
}

// The exponent is added outside the logarithm, so the result stays finite where value() gives 0 or
// infinity.
double Decimal::log10Magnitude() const {
    return mantissa == 0 ? -std::numeric_limits<double>::infinity()
                         : std::log10(std::abs(mantissa)) + static_cast<double>(exponent);
}

double Decimal::value() const {
    // Zero must leave first: at exponent 350 the power is infinite, and 0 times infinity is NaN.
    if (mantissa == 0 || exponent < -400) return 0;
    if (exponent > 400) return std::copysign(std::numeric_limits<double>::infinity(), mantissa);
    return mantissa * std::pow(10.0, static_cast<double>(exponent));
}
