#pragma once
// Reading back what Find Roots wrote: the roots, as text, with their multiplicities.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One root as Find Roots prints it: "(re,im)" split into its two parts.
struct RootText {
    std::string re, im;
    friend bool operator==(const RootText &, const RootText &) = default;
};

struct DistinctRoot {
    RootText root;
    int multiplicity;
};

// The roots of a Find Roots text ("roots:", "(re,im)" lines, "Polynomial(root):", ...),
// once per multiplicity in the order written; nullopt for any other text.
std::optional<std::vector<RootText>> readRootsText(std::string_view text);
// Each root once, with the number of times it was written, in the order first written.
std::vector<DistinctRoot> distinctRoots(const std::vector<RootText> &roots);
