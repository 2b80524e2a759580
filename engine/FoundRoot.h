#pragma once
#include <string>

// A distinct root as Find Roots shows it, its parts and x's value there as decimal
// texts ("-3.5e-401"), with its multiplicity and the radius of a disc about it that holds
// the root: 3 significant digits, rounded up ("0" for a root known exactly).
struct FoundRoot {
    std::string re, im;
    std::string valueRe, valueIm;
    int multiplicity = 1;
    std::string radius;
    friend bool operator==(const FoundRoot &, const FoundRoot &) = default;
};
