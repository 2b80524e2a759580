// Reading Find Roots' text back: any bytes give roots or nothing, and the roots read,
// written out again by Find Roots' writer, read back the same.
#include "engine/RootsText.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto roots = readRootsText(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!roots) return 0;
    std::vector<FoundRoot> found;
    for (const RootText &root : *roots)
        found.push_back({root.re, root.im, "0", "0", 1, "0"});
    const std::string again = rootsText(found);
    if (readRootsText(again) != roots) std::abort();
    return 0;
}
