// Reading Find Roots' text back: any bytes give roots or nothing, and the roots read,
// written out again as Find Roots writes them, read back the same.
#include "commands/RootsText.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto roots = readRootsText(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!roots) return 0;
    std::string again = "roots:\n";
    for (const RootText &root : *roots) {
        again += '(';
        again += root.re;
        again += ',';
        again += root.im;
        again += ")\n\n";
    }
    again += "Polynomial(root):\n";
    if (readRootsText(again) != roots) std::abort();
    return 0;
}
