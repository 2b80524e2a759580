#include "engine/detail/RealFormat.h"
#include <cstdlib>

std::string formatDecimal(const mpz_class &mantissa, long exponent, int digits) {
    if (mantissa == 0) return "0";
    std::string d = mpz_class(abs(mantissa)).get_str();
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();
    std::string out = mantissa < 0 ? "-" : "";
    if (exponent < -4 || exponent >= digits) {
        out += d[0];
        if (d.size() > 1) out += "." + d.substr(1);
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
