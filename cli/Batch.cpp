#include "cli/Batch.h"
#include "cli/BatchLine.h"
#include "cli/BoxText.h"
#include "cli/WorkerPool.h"
#include "commands/CommandTable.h"
#include "engine/Limits.h"
#include "engine/Threads.h"
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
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

// Requests sent ahead to each worker, so that none waits for the next line.
constexpr std::size_t aheadPerWorker = 64;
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
    if (error != std::errc{} || end != text.data() + text.size() || n == 0)
        throw UsageError{"-j takes a whole number of at least 1, not \"" + text + "\""};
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
        if (value == "-") throw UsageError{args[i - 1] + " -: standard input holds the batch"};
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
    if (options.jobs == 0) options.jobs = threadCount();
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
    Batch(const Options &options, int inFd, int outFd, std::ostream &err,
          const std::string &program)
        : options_(options), in_(inFd), out_(outFd), err_(err), pool_(program, options.jobs),
          bar_(inFd, err, isatty(2) == 1) {}

    int run();

  private:
    bool readInput();
    void takeLines();
    void take(std::string_view text);
    void answer(std::size_t ticket, std::string line, bool failed);
    bool emit();

    const Options &options_;
    int in_, out_;
    std::ostream &err_;
    WorkerPool pool_;
    ProgressBar bar_;

    std::string input_; // read; from taken_ on not yet taken as lines
    std::size_t taken_ = 0;
    bool ended_ = false;    // the input has ended
    bool skipping_ = false; // inside a line too long, up to its end
    std::size_t lines_ = 0; // lines taken
    std::size_t bytesRead_ = 0, bytesAnswered_ = 0;
    std::size_t pendingBytes_ = 0;
    struct Slot {
        std::optional<std::string> answer; // none while computing
        nlohmann::json id;
        std::size_t bytes = 0; // of its line
        std::size_t end = 0;   // the input's bytes up to the line's end
    };
    // The lines from ticket first_ on, in input order.
    std::deque<Slot> answers_;
    std::size_t first_ = 0, computing_ = 0;
    std::size_t answered_ = 0, failed_ = 0;
    std::string output_;
};

bool Batch::readInput() {
    char chunk[1 << 16];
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
    while (!answers_.empty() && answers_.front().answer) {
        output_ += *answers_.front().answer;
        pendingBytes_ -= answers_.front().bytes;
        bytesAnswered_ = answers_.front().end;
        answers_.pop_front();
        ++first_;
    }
    bar_.show(bytesAnswered_, answered_);
    // Written when there is enough of it, or before waiting for more.
    if (output_.size() < (std::size_t{1} << 16) && !answers_.empty()) return true;
    const bool written = writeAll(out_, output_);
    output_.clear();
    return written;
}

void Batch::answer(std::size_t ticket, std::string line, bool failed) {
    answers_[ticket - first_].answer = std::move(line);
    ++answered_;
    if (failed) ++failed_;
}

void Batch::take(std::string_view text) {
    ++lines_;
    std::optional<BatchLine> line =
        readBatchLine(text, lines_, options_.plain ? &*options_.plain : nullptr);
    if (!line) return;
    const std::size_t ticket = first_ + answers_.size();
    // The line ends where the bytes not yet taken begin.
    const auto at = static_cast<std::size_t>(text.data() - input_.data());
    const std::size_t end = bytesRead_ - (input_.size() - at - text.size());
    answers_.push_back({std::nullopt, line->id, text.size(), end});
    pendingBytes_ += text.size();
    if (!line->request) return answer(ticket, errorLine(*line), true);
    pool_.submit(ticket, std::move(*line->request));
    ++computing_;
}

void Batch::takeLines() {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (lines_ == 0 && taken_ == 0 && input_.starts_with(byteOrderMark))
        taken_ = byteOrderMark.size(); // not part of the first line
    std::size_t from = taken_;
    // Refilled only once half answered: the workers get requests, and send answers, many
    // at a time, not one a wake-up.
    const std::size_t window = options_.jobs * aheadPerWorker;
    const bool refill = answers_.size() <= window / 2;
    while (refill && answers_.size() < window &&
           (pendingBytes_ < maxPendingBytes || answers_.empty())) {
        const std::size_t end = input_.find('\n', from);
        if (end == std::string::npos && !(ended_ && from < input_.size())) break;
        const std::size_t stop = end == std::string::npos ? input_.size() : end;
        const std::string_view text(input_.data() + from, stop - from);
        from = std::min(stop + 1, input_.size());
        if (skipping_) {
            skipping_ = false; // the rest of a line too long, now ended
            continue;
        }
        take(text);
    }
    taken_ = from;
    if (!skipping_ && input_.size() - taken_ > maxLineBytes &&
        input_.find('\n', taken_) == std::string::npos) {
        // A line past the cap: answered now, its bytes dropped as they come.
        ++lines_;
        BatchLine line;
        line.line = lines_;
        line.error =
            "the line is longer than " + std::to_string(maxLineBytes / limits::mebibyte) + " MiB";
        answers_.push_back({errorLine(line), nullptr, 0, bytesRead_});
        ++answered_;
        ++failed_;
        skipping_ = true;
    }
    if (skipping_) {
        const std::size_t end = input_.find('\n', taken_);
        taken_ = end == std::string::npos ? input_.size() : end + 1;
        skipping_ = end == std::string::npos;
    }
    // Bytes taken are dropped once they are most of the buffer: fewer moves.
    if (taken_ > input_.size() / 2) {
        input_.erase(0, taken_);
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
        // More input only when no whole line waits: what is held stays bounded however
        // fast the lines come.
        const bool wantInput = !ended_ && answers_.size() < options_.jobs * aheadPerWorker &&
                               (pendingBytes_ < maxPendingBytes || answers_.empty()) &&
                               input_.find('\n', taken_) == std::string::npos;
        if (ended_ && taken_ == input_.size() && answers_.empty()) break;
        bool inputReady = false;
        if (computing_ > 0) {
            for (auto &[ticket, outcome] : pool_.wait(wantInput ? in_ : -1, inputReady)) {
                answer(ticket, answerLine(answers_[ticket - first_].id, outcome),
                       outcome.message.has_value());
                --computing_;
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

int runBatch(const std::vector<std::string> &args, int inFd, int outFd, std::ostream &err,
             const std::string &program) {
    Options options;
    try {
        options = readOptions(args);
    } catch (const UsageError &e) {
        err << "varnex-cli batch: " << e.what << "\n" << usage << "\n";
        return 2;
    }
    // A worker or the reader of our output gone shows as a failed write, not a signal.
    signal(SIGPIPE, SIG_IGN);
    try {
        Batch batch(options, inFd, outFd, err, program);
        return batch.run();
    } catch (const std::runtime_error &e) { // no pipe, no process: the system's limits
        err << "varnex-cli batch: " << e.what() << "\n";
        return 1;
    }
}
