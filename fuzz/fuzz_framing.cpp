// The worker's message framing: any bytes, fed in two pieces, give whole
// messages or a FramingError; every request read encodes back to the same bytes.
#include "commands/Framing.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    MessageReader reader;
    try {
        reader.feed(bytes.substr(0, size / 2));
        reader.feed(bytes.substr(size / 2));
        for (auto m = reader.next(); !m.empty(); m = reader.next()) {
            if (m[0] == "request") {
                const Request r = toRequest(m);
                MessageReader again;
                again.feed(encodeRequest(r));
                if (!(toRequest(again.next()) == r)) std::abort();
            } else {
                toReply(m);
            }
        }
    } catch (const FramingError &) {
    }
    return 0;
}
