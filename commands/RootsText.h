#pragma once
// Reading back what Find Roots wrote: the roots, as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One root as Find Roots prints it: "(re,im)" split into its two parts.
struct RootText {
    std::string re, im;
    friend bool operator==(const RootText &, const RootText &) = default;
};

// The roots of a Find Roots text ("roots:", "(re,im)" lines, "Polynomial(root):", ...),
// once per multiplicity in the order written; nullopt for any other text. For a text
// the user has typed or edited; the program passes Find Roots' roots on as data
// (FoundRoot). The writer is rootsText (engine/Roots.h).
std::optional<std::vector<RootText>> readRootsText(std::string_view text);
