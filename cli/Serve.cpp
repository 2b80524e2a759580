#include "cli/Serve.h"
#include "commands/CommandTable.h"
#include "commands/Framing.h"
#include "commands/Worker.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

int output = 1;
// Made before any request, so reporting a failed allocation allocates nothing.
std::string outOfMemoryMessage;
// Outcomes not yet written: those of one read of requests go out in one write.
std::string unsent;
// Past this many bytes, unsent outcomes are written at once.
constexpr std::size_t maxUnsent = std::size_t{1} << 16;

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(output, bytes.data(), bytes.size());
        if (n <= 0) _exit(4); // the window has gone
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void sendOutcomes() {
    writeAll(unsent);
    unsent.clear();
}

[[noreturn]] void outOfMemory() {
    writeAll(unsent); // never more than maxUnsent: no allocation
    writeAll(outOfMemoryMessage);
    _exit(3);
}

void reportPercent(int percent) {
    sendOutcomes(); // the answers before keep their place
    writeAll(encodeProgress(percent));
}

bool isCommand(std::string_view name) {
    return findCommand(name) != nullptr;
}

Outcome run(const Request &request) {
    const CommandInfo *command = findCommand(request.command);
    if (!command) return Outcome::say("unknown command " + request.command);
    return runCommand(*command, request.boxes);
}

int stop(std::ostream &err, const std::string &why) {
    err << "varnex-cli --serve: " << why << '\n';
    return 2;
}

} // namespace

int serve(int inFd, int outFd, std::ostream &err) {
    output = outFd;
    outOfMemoryMessage = encodeOutOfMemory();
    prepareWorker(outOfMemory, reportPercent);

    MessageReader reader(isCommand);
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = read(inFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return stop(err, std::string("cannot read the requests: ") + strerror(errno));
        if (n == 0 && !reader.idle()) return stop(err, "the input ended inside a request");
        if (n == 0) return 0;
        reader.feed(std::string_view(chunk, static_cast<size_t>(n)));
        try {
            for (auto message = reader.next(); !message.empty(); message = reader.next()) {
                unsent += encodeOutcome(run(toRequest(message)));
                if (unsent.size() > maxUnsent) sendOutcomes();
            }
            sendOutcomes();
        } catch (const FramingError &e) {
            sendOutcomes();
            return stop(err, e.what());
        }
    }
}

int serveWindow(std::ostream &err) {
    // A window killed outright closes no pipe we are waiting on while we compute:
    // end with it. The window may already be gone by the time this is set.
    const pid_t window = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != window) return 0;
    return serve(0, 1, err);
}
