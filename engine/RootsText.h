#pragma once
// Find Roots' text, written and read back: "roots:", a "(re,im)" line per root once per
// multiplicity, "Polynomial(root):", a "(re,im)" line of x's value at each root; each
// (re,im) line is followed by a blank line.
#include "engine/FoundRoot.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of these roots, in their order.
std::string rootsText(const std::vector<FoundRoot> &roots);

// One root as Find Roots prints it: "(re,im)" split into its two parts.
struct RootText {
    std::string re, im;
    friend bool operator==(const RootText &, const RootText &) = default;
};

// The roots of a Find Roots text, once per multiplicity in the order written; nullopt for
// any other text. For a text the user has typed or edited; the program passes Find
// Roots' roots on as data (FoundRoot).
std::optional<std::vector<RootText>> readRootsText(std::string_view text);
