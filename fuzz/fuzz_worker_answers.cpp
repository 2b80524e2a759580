// The window's reading of its worker's answers: any bytes, in pieces, with requests sent
// between them as the first byte of each piece says. Whatever comes, each request gets at
// most one end, nothing is read past Broken, and nothing unasked is taken.
#include "ui/widgets/WorkerAnswers.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    WorkerAnswers answers;
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t control = data[at++];
        if (control & 1) answers.asked();
        const std::size_t piece = std::min<std::size_t>(size - at, control >> 1);
        const bool wasAwaiting = answers.awaiting(), wasBroken = answers.broken();
        const auto events =
            answers.feed(std::string_view(reinterpret_cast<const char *>(data + at), piece));
        at += piece;
        if (wasBroken && !events.empty()) std::abort();
        if (!wasAwaiting && piece > 0 && !answers.broken()) std::abort();
        int ends = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto kind = events[i].kind;
            if (kind == WorkerAnswers::Event::Kind::Broken && i + 1 != events.size()) std::abort();
            if (kind == WorkerAnswers::Event::Kind::Outcome ||
                kind == WorkerAnswers::Event::Kind::OutOfMemory)
                ++ends;
        }
        if (ends > 1) std::abort();
    }
    return 0;
}
