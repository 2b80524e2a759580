// The reader of p, m and x^yInt's exponent: any bytes give a number or a failure.
#include "commands/BoxNumber.h"
#include "engine/Failures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    try {
        readBoxNumber(std::string_view(reinterpret_cast<const char *>(data), size), "p");
    } catch (const qkFailure &) {
    }
    return 0;
}
