#include "engine/Roots.h"
#include "engine/Failures.h"
#include "engine/Limits.h"
#include "engine/detail/RootDriver.h"

std::vector<FoundRoot> qkFindRoots(const BigPoly &x, bool doRoundToZero) {
    if (x.Deg() == 0) return {};
    // A power of x is split off exactly: the degree left is what the search has to do.
    long searched = x.Deg();
    while (searched > 0 && x.coefficients()[static_cast<size_t>(x.Deg() - searched)] == 0)
        --searched;
    if (searched > limits::maxRootsDegree)
        throw qkOverflowOrNegativeException("degree " + std::to_string(searched) +
                                            " is past Find Roots' limit of " +
                                            std::to_string(limits::maxRootsDegree));
    return certifiedRootsOf(x, doRoundToZero);
}

std::string qkFindNullex2(const BigPoly &x, bool doRoundToZero) {
    return rootsText(qkFindRoots(x, doRoundToZero));
}
