/*
 * Reads chunks of lines from one descriptor and writes one block of answers for each to another,
 * until the input ends. A line passes from readBatchLine to runCommand and answerLine, or straight
 * to errorLine, while the counts gather in the AnswerHeader. The process leaves through _exit: 0
 * when input stops, 3 when memory runs out, 4 when the answers cannot be written.
 */
#include "cli/BatchWorker.h"
#include "commands/CommandTable.h"
#include "commands/Worker.h"
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {

// The out-of-memory handler takes no arguments, so it finds the state through this, which is set
// before prepareWorker is given the handler.
WorkerState *shared = nullptr;

[[noreturn]] void outOfMemory() {
    shared->outOfMemory = true;
    _exit(3);
}

// Fills `bytes` whole from fd; false at the end of input.
bool readAll(int fd, char *bytes, std::size_t size) {
    // A pipe may hand over fewer bytes than asked, hence the loop; a size of 0 succeeds without
    // reading.
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(4); // the batch has gone
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Appends the answer of one line, if it asks anything.
void answer(std::string_view text, std::size_t line, const PlainBatch *plain, AnswerHeader &header,
            std::string &out) {
    const std::optional<BatchLine> read = readBatchLine(text, line, plain);
    if (!read) return;
    ++header.answered;
    if (!read->request) {
        ++header.failed;
        out += errorLine(*read);
        return;
    }
    // The command's name was checked as the line was read.
    const Outcome outcome = runCommand(*findCommand(read->request->command), read->request->boxes);
    if (outcome.message) ++header.failed;
    out += answerLine(read->id, outcome);
}

} // namespace

void runBatchWorker(int inFd, int outFd, const PlainBatch *plain, WorkerState &state) {
    shared = &state;
    prepareWorker(outOfMemory, [](int) {});
    std::string chunk, out;
    for (;;) {
        ChunkHeader in;
        if (!readAll(inFd, reinterpret_cast<char *>(&in), sizeof in)) _exit(0);
        chunk.resize(in.bytes);
        if (!readAll(inFd, chunk.data(), chunk.size())) _exit(0);
        AnswerHeader header;
        out.assign(sizeof header, '\0'); // the header, once the answers are in
        std::string_view rest = chunk;
        // Blank lines get no answer but still take a number: with firstLine 10, "a\n\nb" computes
        // 10 and 12. A newline at the very end adds no further line.
        for (std::size_t line = in.firstLine; !rest.empty(); ++line) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            state.line = line;
            answer(rest.substr(0, end), line, plain, header, out);
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        // The counts are complete only now, so the header is copied over the zeros kept at the
        // front; `bytes` leaves out the header itself.
        header.bytes = out.size() - sizeof header;
        std::memcpy(out.data(), &header, sizeof header);
        writeAll(outFd, out);
    }
}
