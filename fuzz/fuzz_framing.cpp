// The worker's message framing: any bytes, fed in two pieces, give whole
// messages or a FramingError; every request and every answer read encodes back to
// the same message.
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
                const Reply r = toReply(m);
                if (r.kind != Reply::Kind::Outcome) continue;
                MessageReader again;
                again.feed(encodeOutcome(r.outcome));
                if (!(toReply(again.next()).outcome == r.outcome)) std::abort();
            }
        }
    } catch (const FramingError &) {
    }
    return 0;
}
