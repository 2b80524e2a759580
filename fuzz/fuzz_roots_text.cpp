// Reading Find Roots' text back: any bytes give roots or nothing, and every root read
// counts once in its distinct roots.
#include "commands/RootsText.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto roots = readRootsText(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!roots) return 0;
    std::size_t counted = 0;
    for (const DistinctRoot &d : distinctRoots(*roots)) {
        if (d.multiplicity < 1) std::abort();
        counted += static_cast<std::size_t>(d.multiplicity);
    }
    if (counted != roots->size()) std::abort();
    return 0;
}
