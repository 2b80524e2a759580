// Copy as LaTeX: any register text becomes LaTeX or verbatim text, never a crash.
#include "commands/Latex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    toLatex(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
