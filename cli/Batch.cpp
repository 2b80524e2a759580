#include "cli/Batch.h"
#include "cli/BatchLine.h"
#include "cli/BoxText.h"
#include "cli/WorkerPool.h"
#include "commands/CommandTable.h"
#include "engine/Limits.h"
#include "engine/Threads.h"
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <malloc.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *usage =
    "usage: varnex-cli batch [-j N] < REQUESTS.jsonl\n"
    "       varnex-cli batch [-j N] --command NAME [--y TEXT] [--z TEXT] [--r TEXT] [--p TEXT]\n"
    "                        [--m TEXT] < POLYNOMIALS.txt";

// Chunks of lines queued for each worker: one to compute, one behind it so that it never
// waits for the next.
constexpr std::size_t chunksAhead = 2;
// A chunk's most lines, and the bytes past which it takes no further line: many lines
// to a write and a wake-up, few enough that the workers share the last ones out.
constexpr std::size_t chunkLines = 128;
constexpr std::size_t chunkBytes = std::size_t{1} << 18;
// Input read ahead of the lines taken, and at most at once.
constexpr std::size_t readAhead = std::size_t{1} << 20;
constexpr std::size_t readSize = std::size_t{1} << 16;
// Input held while its answers are pending: past it, no new line is read.
constexpr std::size_t maxPendingBytes = 64 * limits::mebibyte;
// The longest line read; a longer one is answered with an error and skipped.
constexpr std::size_t maxLineBytes = limits::maxBoxFileBytes;

struct Options {
    unsigned jobs = 0;
    std::optional<PlainBatch> plain;
};

unsigned jobCount(const std::string &text) {
    unsigned n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || n == 0 ||
        n > limits::maxBatchJobs)
        throw UsageError{"-j takes a whole number from 1 to " +
                         std::to_string(limits::maxBatchJobs) + ", not \"" + text + "\""};
    return n;
}

Options readOptions(const std::vector<std::string> &args) {
    Options options;
    Boxes boxes;
    std::string command;
    const std::map<std::string, std::string *> fields{{"--y", &boxes.y}, {"--z", &boxes.z},
                                                      {"--r", &boxes.r}, {"--p", &boxes.p},
                                                      {"--m", &boxes.m}, {"--command", &command}};
    bool boxGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].starts_with("-j") && args[i].size() > 2) {
            options.jobs = jobCount(args[i].substr(2));
            continue;
        }
        if (args[i] == "--x") throw UsageError{"--x: in plain mode each line is x"};
        const auto field = fields.find(args[i]);
        if (args[i] != "-j" && field == fields.end()) throw UsageError{"unknown option " + args[i]};
        if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
        const std::string &value = args[++i];
        if (args[i - 1] == "-j") {
            options.jobs = jobCount(value);
            continue;
        }
        // Standard input holds the lines.
        if (readsStandardInput(value))
            throw UsageError{args[i - 1] + " " + value + ": standard input holds the batch"};
        std::istringstream none;
        *field->second = boxText(value, none);
        boxGiven = boxGiven || field->first != "--command";
    }
    if (!command.empty()) {
        if (!findCommand(command)) throw UsageError{"unknown command " + command};
        options.plain = PlainBatch{command, boxes};
    } else if (boxGiven) {
        throw UsageError{"box options need --command (plain mode)"};
    }
    if (options.jobs == 0) options.jobs = std::min(threadCount(), limits::maxBatchJobs);
    return options;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The progress bar on a terminal: the share of the input read when its size is known,
// the count of answers always.
class ProgressBar {
  public:
    ProgressBar(int inFd, std::ostream &err, bool shown) : err_(err), shown_(shown) {
        struct stat info {};
        if (fstat(inFd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            const off_t at = lseek(inFd, 0, SEEK_CUR);
            size_ = static_cast<double>(info.st_size - (at > 0 ? at : 0));
        }
    }
    void show(std::size_t bytesAnswered, std::size_t answered) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(200)) return;
        last_ = now;
        std::string line = "\r";
        if (size_ > 0) {
            constexpr int width = 30;
            const double share = std::min(1.0, static_cast<double>(bytesAnswered) / size_);
            const int filled = static_cast<int>(share * width);
            line += "[" + std::string(static_cast<std::size_t>(filled), '#') +
                    std::string(static_cast<std::size_t>(width - filled), ' ') + "] " +
                    std::to_string(static_cast<int>(share * 100)) + "%  ";
        }
        err_ << line << answered << " answered" << std::flush;
        drawn_ = true;
    }
    void clear() {
        if (drawn_) err_ << "\r\033[K" << std::flush;
    }

  private:
    std::ostream &err_;
    bool shown_;
    double size_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_{};
};

class Batch {
  public:
    Batch(const Options &options, int inFd, int outFd, std::ostream &err)
        : options_(options), in_(inFd), out_(outFd), err_(err),
          pool_(options.plain ? &*options.plain : nullptr, options.jobs),
          bar_(inFd, err, isatty(2) == 1) {
        // Room for what is read ahead, made once: no copy as it fills.
        input_.reserve(readAhead + 2 * readSize);
    }

    int run();

  private:
    bool readInput();
    // The whole lines held from taken_ on, counted up to `most`; sets wholeLineHeld_.
    std::size_t linesHeld(std::size_t most);
    void takeLines();
    void takeChunk(std::size_t lineCount);
    void skipLongLine();
    bool emit();

    const Options &options_;
    int in_, out_;
    std::ostream &err_;
    WorkerPool pool_;
    ProgressBar bar_;

    std::string input_; // read; from taken_ on not yet taken as lines
    std::size_t taken_ = 0;
    std::size_t searched_ = 0;   // no newline from taken_ up to here
    bool wholeLineHeld_ = false; // a whole line is held from taken_ on
    bool ended_ = false;         // the input has ended
    bool skipping_ = false;      // inside a line too long, up to its end
    std::size_t lines_ = 0;      // lines taken
    std::size_t bytesRead_ = 0, bytesAnswered_ = 0;
    std::size_t pendingBytes_ = 0;
    struct Slot {
        std::string answer; // of its lines, as far as answered
        bool done = false;
        std::size_t bytes = 0; // of its lines
        std::size_t end = 0;   // the input's bytes up to its end
    };
    // The chunks from ticket first_ on, in input order.
    std::deque<Slot> slots_;
    std::size_t first_ = 0;
    std::size_t answered_ = 0, failed_ = 0;
};

bool Batch::readInput() {
    char chunk[readSize];
    for (;;) {
        const ssize_t n = read(in_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) ended_ = true;
        input_.append(chunk, static_cast<std::size_t>(n));
        bytesRead_ += static_cast<std::size_t>(n);
        return true;
    }
}

bool Batch::emit() {
    // Each chunk's answers written as they are: no copy into one buffer.
    while (!slots_.empty() && slots_.front().done) {
        if (!writeAll(out_, slots_.front().answer)) return false;
        pendingBytes_ -= slots_.front().bytes;
        bytesAnswered_ = slots_.front().end;
        slots_.pop_front();
        ++first_;
    }
    bar_.show(bytesAnswered_, answered_);
    return true;
}

std::size_t Batch::linesHeld(std::size_t most) {
    std::size_t count = 0;
    const char *line = input_.data() + taken_; // the start of the line after those counted
    const char *at = input_.data() + std::max(taken_, searched_);
    const char *end = input_.data() + input_.size();
    while (count < most) {
        const auto *newline =
            static_cast<const char *>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (!newline) break;
        ++count;
        line = at = newline + 1;
    }
    wholeLineHeld_ = count > 0;
    if (count == 0) searched_ = input_.size();
    // The last line needs no newline at the end of the input.
    if (count < most && ended_ && line < end) ++count;
    return count;
}

void Batch::takeChunk(std::size_t lineCount) {
    std::size_t end = taken_;
    for (std::size_t count = 0; count < lineCount && end - taken_ < chunkBytes; ++count) {
        const std::size_t newline = input_.find('\n', end);
        end = newline == std::string::npos ? input_.size() : newline + 1;
    }
    std::string text = input_.substr(taken_, end - taken_);
    const std::size_t firstLine = lines_ + 1;
    lines_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
              (text.back() != '\n' ? 1 : 0);
    pendingBytes_ += text.size();
    slots_.push_back({{}, false, text.size(), bytesRead_ - (input_.size() - end)});
    pool_.submit(first_ + slots_.size() - 1, firstLine, std::move(text));
    taken_ = searched_ = end;
}

void Batch::skipLongLine() {
    // A line past the cap: answered now, its bytes dropped as they come.
    ++lines_;
    BatchLine line;
    line.line = lines_;
    line.error =
        "the line is longer than " + std::to_string(maxLineBytes / limits::mebibyte) + " MiB";
    slots_.push_back({errorLine(line), true, 0, bytesRead_});
    ++answered_;
    ++failed_;
    skipping_ = true;
}

void Batch::takeLines() {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (lines_ == 0 && taken_ == 0 && input_.starts_with(byteOrderMark))
        taken_ = searched_ = byteOrderMark.size(); // not part of the first line
    if (skipping_) {
        const std::size_t end = input_.find('\n', taken_);
        taken_ = searched_ = end == std::string::npos ? input_.size() : end + 1;
        skipping_ = end == std::string::npos;
    }
    const std::size_t jobs = options_.jobs;
    while (!skipping_ && pool_.wantsWork(chunksAhead) && slots_.size() < jobs * chunksAhead * 2 &&
           (pendingBytes_ < maxPendingBytes || slots_.empty())) {
        // The lines held shared out among the workers, so that a short batch keeps them
        // all busy, in chunks of at most chunkLines.
        const std::size_t held = linesHeld(chunkLines * jobs);
        if (held == 0) break;
        takeChunk(std::min(chunkLines, (held + jobs - 1) / jobs));
    }
    (void)linesHeld(1);
    if (!skipping_ && !wholeLineHeld_ && input_.size() - taken_ > maxLineBytes) {
        skipLongLine();
        taken_ = searched_ = input_.size();
    }
    // Bytes taken are dropped once they are most of the buffer: fewer moves.
    if (taken_ > input_.size() / 2) {
        input_.erase(0, taken_);
        searched_ -= taken_;
        taken_ = 0;
    }
}

int Batch::run() {
    for (;;) {
        takeLines();
        if (!emit()) {
            bar_.clear();
            err_ << "varnex-cli batch: standard output cannot be written (" << std::strerror(errno)
                 << ")\n";
            return 1;
        }
        if (ended_ && taken_ == input_.size() && slots_.empty()) break;
        // More input while little is held, or no whole line: what is held stays bounded
        // however fast the lines come.
        const bool wantInput =
            !ended_ && (input_.size() - taken_ < readAhead || !wholeLineHeld_ || skipping_);
        bool inputReady = false;
        if (pool_.busy()) {
            for (WorkerPool::Answer &answer : pool_.wait(wantInput ? in_ : -1, inputReady)) {
                Slot &slot = slots_[answer.ticket - first_];
                if (slot.answer.empty())
                    slot.answer = std::move(answer.text);
                else
                    slot.answer += answer.text;
                slot.done = answer.last;
                answered_ += answer.answered;
                failed_ += answer.failed;
            }
        } else {
            inputReady = wantInput;
        }
        if (inputReady && !readInput()) {
            bar_.clear();
            err_ << "varnex-cli batch: standard input cannot be read (" << std::strerror(errno)
                 << ")\n";
            return 2;
        }
    }
    bar_.clear();
    err_ << answered_ << " answered, " << failed_ << " failed\n";
    return 0;
}

} // namespace

int runBatch(const std::vector<std::string> &args, int inFd, int outFd, std::ostream &err) {
    Options options;
    try {
        options = readOptions(args);
    } catch (const UsageError &e) {
        err << "varnex-cli batch: " << e.what << "\n" << usage << "\n";
        return 2;
    }
    // The workers share the cores: a long job in one of them gets its part, so that N
    // workers each on every core do not crowd the machine. They are forked from here and
    // read it as their own setting.
    const unsigned share = std::max(1U, threadCount() / options.jobs);
    setenv("VARNEX_THREADS", std::to_string(share).c_str(), 1);
    // A worker or the reader of our output gone shows as a failed write, not a signal.
    signal(SIGPIPE, SIG_IGN);
    // The buffers of chunks and answers come and go all the time: their memory is kept
    // for the next ones instead of handed back and faulted in again. What is held stays
    // bounded all the same.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(maxPendingBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(maxPendingBytes));
    try {
        Batch batch(options, inFd, outFd, err);
        return batch.run();
    } catch (const std::runtime_error &e) { // no pipe, no process: the system's limits
        err << "varnex-cli batch: " << e.what() << "\n";
        return 1;
    }
}
