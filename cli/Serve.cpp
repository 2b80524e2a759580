#include "cli/Serve.h"
#include "commands/CommandTable.h"
#include "commands/Framing.h"
#include "engine/Progress.h"
#include <cstdlib>
#include <exception>
#include <gmp.h>
#include <new>
#include <unistd.h>

namespace {

int output = 1;
// Made before any request, so reporting a failed allocation allocates nothing.
std::string outOfMemoryMessage;

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(output, bytes.data(), bytes.size());
        if (n <= 0) _exit(4); // the window has gone
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

[[noreturn]] void outOfMemory() {
    writeAll(outOfMemoryMessage);
    _exit(3);
}

void *allocate(size_t size) {
    void *p = std::malloc(size);
    if (!p) outOfMemory();
    return p;
}
void *reallocate(void *p, size_t, size_t size) {
    void *q = std::realloc(p, size);
    if (!q) outOfMemory();
    return q;
}
void release(void *p, size_t) {
    std::free(p);
}

void reportPercent(int percent) {
    writeAll(encodeProgress(percent));
}

Outcome run(const Request &request) {
    const CommandInfo *command = findCommand(request.command);
    if (!command) return Outcome::say("unknown command " + request.command);
    return runCommand(*command, request.boxes);
}

} // namespace

int serve(int inFd, int outFd) {
    output = outFd;
    outOfMemoryMessage = encodeOutOfMemory();
    std::set_new_handler(outOfMemory);
    mp_set_memory_functions(allocate, reallocate, release);
    setProgressReporter(reportPercent);

    MessageReader reader;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = read(inFd, chunk, sizeof chunk);
        if (n == 0) return 0;
        if (n < 0) return 2;
        try {
            reader.feed(std::string_view(chunk, static_cast<size_t>(n)));
            for (auto message = reader.next(); !message.empty(); message = reader.next())
                writeAll(encodeOutcome(run(toRequest(message))));
        } catch (const FramingError &) {
            return 2;
        }
    }
}
