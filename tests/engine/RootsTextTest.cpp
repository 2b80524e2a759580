#include "engine/Engine.h"
#include <gtest/gtest.h>

namespace {

// Each root's parts once per multiplicity, as the text lists them.
std::vector<RootText> listed(const std::vector<FoundRoot> &roots) {
    std::vector<RootText> out;
    for (const FoundRoot &root : roots)
        for (int k = 0; k < root.multiplicity; ++k)
            out.push_back({root.re, root.im});
    return out;
}

} // namespace

// What the writer writes, the reader reads back: every root, as often as its multiplicity,
// in order, whatever its parts' forms; the values below the second heading are not roots.
TEST(RootsText, ReadsBackWhatItWrites) {
    const std::vector<std::vector<FoundRoot>> cases = {
        {},
        {{"0", "0", "0", "0", 4, "0"}},
        {{"1.5", "-2.25e-400", "3e-17", "-1e-16", 1, "1e-30"},
         {"-1.414213562373095", "0", "0", "-2.1e-155", 2, "2e-120"},
         {"-7e+300", "1.000000000000001e-300", "-4.5e+140", "0", 3, "1e-100"}},
    };
    for (const auto &roots : cases) {
        const std::string text = rootsText(roots);
        const auto read = readRootsText(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, listed(roots)) << text;
    }
}

// Find Roots' own texts: the reader finds the roots of the data, once per multiplicity.
TEST(RootsText, ReadsFindRootsTextsBackToTheirData) {
    for (const char *x :
         {"x^2 - 2", "(x - 1)^3 (x^2 + 1)^2 x^2", "x^5 - 3x^4 + 4x^3 - 4x^2 + 3x - 1",
          "1/3x^3 - 1/7", "10000000000000000000000000000000000000000x^2 - 1"}) {
        const std::vector<FoundRoot> found = qkFindRoots(BigPoly(x), true);
        const auto read = readRootsText(qkFindNullex2(BigPoly(x), true));
        ASSERT_TRUE(read) << x;
        EXPECT_EQ(*read, listed(found)) << x;
    }
}
