#include "cli/WorkerPool.h"
#include "commands/Worker.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// The number of lines of a chunk, the last one perhaps without its newline.
std::size_t lineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// Where line `index` (from 0) of a chunk begins.
std::size_t lineStart(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (; index > 0; --index)
        at = text.find('\n', at) + 1;
    return at;
}

} // namespace

WorkerPool::WorkerPool(const PlainBatch *plain, unsigned count)
    : plain_(plain), ceiling_(workerMemoryCeiling()), workers_(count) {
    for (Worker &worker : workers_) {
        void *shared = mmap(nullptr, sizeof(WorkerState), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) throw std::runtime_error("cannot share memory with a worker");
        worker.state = new (shared) WorkerState;
        start(worker);
    }
}

WorkerPool::~WorkerPool() {
    // All told to end before any is waited for: they end side by side.
    for (const Worker &worker : workers_)
        if (worker.pid >= 0) kill(worker.pid, SIGKILL);
    for (Worker &worker : workers_) {
        stop(worker);
        if (worker.state) munmap(worker.state, sizeof(WorkerState));
    }
}

void WorkerPool::start(Worker &worker) {
    int toWorker[2], fromWorker[2];
    if (pipe2(toWorker, O_CLOEXEC) != 0 || pipe2(fromWorker, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for a worker");
    worker.state->line = 0;
    worker.state->outOfMemory = false;
    const pid_t batch = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a worker");
    if (pid == 0) {
        // Ends with the batch, even one killed outright.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != batch) _exit(0);
        dup2(toWorker[0], 0);
        dup2(fromWorker[1], 1);
        // The batch's other descriptors (its workers' pipes among them) stay with it:
        // a worker holds no pipe open that another's end is told by.
        close_range(3, ~0U, 0);
        if (ceiling_ != 0) {
            const rlimit limit{ceiling_, ceiling_};
            setrlimit(RLIMIT_AS, &limit);
        }
        runBatchWorker(0, 1, plain_, *worker.state);
    }
    close(toWorker[0]);
    close(fromWorker[1]);
    fcntl(toWorker[1], F_SETFL, O_NONBLOCK);
    worker.pid = pid;
    worker.in = toWorker[1];
    worker.out = fromWorker[0];
}

void WorkerPool::stop(Worker &worker) {
    if (worker.pid < 0) return;
    close(worker.in);
    close(worker.out);
    kill(worker.pid, SIGKILL);
    waitpid(worker.pid, nullptr, 0);
    worker.pid = -1;
    worker.in = worker.out = -1;
    worker.outbox.clear();
    worker.sent = 0;
    worker.headerRead = worker.answerRead = 0;
    worker.answer.clear();
}

bool WorkerPool::wantsWork(std::size_t ahead) const {
    return std::any_of(workers_.begin(), workers_.end(),
                       [&](const Worker &worker) { return worker.jobs.size() < ahead; });
}

bool WorkerPool::busy() const {
    return std::any_of(workers_.begin(), workers_.end(),
                       [](const Worker &worker) { return !worker.jobs.empty(); });
}

void WorkerPool::send(Worker &worker, const Job &job) {
    if (job.answered) return;
    const ChunkHeader header{job.firstLine, job.text.size()};
    worker.outbox.append(reinterpret_cast<const char *>(&header), sizeof header);
    worker.outbox += job.text;
}

void WorkerPool::submit(std::size_t ticket, std::size_t firstLine, std::string text) {
    Worker &idlest =
        *std::min_element(workers_.begin(), workers_.end(), [](const Worker &a, const Worker &b) {
            return a.jobs.size() < b.jobs.size();
        });
    if (idlest.pid < 0) start(idlest);
    idlest.jobs.push_back({ticket, firstLine, std::move(text)});
    send(idlest, idlest.jobs.back()); // sent by wait()
}

void WorkerPool::flush(Worker &worker) {
    while (worker.sent < worker.outbox.size()) {
        const ssize_t n = write(worker.in, worker.outbox.data() + worker.sent,
                                worker.outbox.size() - worker.sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // full for now; or the worker has gone, which its output tells
        worker.sent += static_cast<std::size_t>(n);
    }
    if (worker.sent == worker.outbox.size()) {
        worker.outbox.clear();
        worker.sent = 0;
    }
}

void WorkerPool::handOut(Worker &worker, std::string text, const AnswerHeader &header,
                         std::vector<Answer> &answers) {
    if (worker.jobs.empty()) return; // not asked for; the worker ends with its next chunk
    const std::size_t ticket = worker.jobs.front().ticket;
    worker.jobs.pop_front();
    const bool last = worker.jobs.empty() || worker.jobs.front().ticket != ticket;
    answers.push_back({ticket, std::move(text), header.answered, header.failed, last});
    handOut(worker, answers);
}

void WorkerPool::handOut(Worker &worker, std::vector<Answer> &answers) {
    while (!worker.jobs.empty() && worker.jobs.front().answered) {
        Job &job = worker.jobs.front();
        handOut(worker, std::move(job.text), {1, job.failed, 0}, answers);
    }
}

void WorkerPool::collect(Worker &worker, std::vector<Answer> &answers) {
    // The header first, then the text read straight into its own string: no copies.
    const bool inHeader = worker.headerRead < sizeof worker.header;
    char *into = inHeader ? reinterpret_cast<char *>(&worker.header) + worker.headerRead
                          : worker.answer.data() + worker.answerRead;
    const std::size_t room = inHeader ? sizeof worker.header - worker.headerRead
                                      : worker.answer.size() - worker.answerRead;
    const ssize_t n = room == 0 ? 0 : read(worker.out, into, room);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n < 0 || (n == 0 && room > 0)) return replace(worker, answers);
    if (inHeader) {
        worker.headerRead += static_cast<std::size_t>(n);
        if (worker.headerRead < sizeof worker.header) return;
        worker.answer.resize(worker.header.bytes);
        // Written with its header: its first bytes are there already.
        if (!worker.answer.empty()) return collect(worker, answers);
    } else {
        worker.answerRead += static_cast<std::size_t>(n);
    }
    if (worker.answerRead < worker.answer.size()) return;
    const AnswerHeader header = worker.header;
    worker.headerRead = worker.answerRead = 0;
    handOut(worker, std::exchange(worker.answer, {}), header, answers);
}

void WorkerPool::replace(Worker &worker, std::vector<Answer> &answers) {
    const std::size_t line = worker.state->line;
    const bool outOfMemory = worker.state->outOfMemory;
    stop(worker);
    // One that ended idle starts again with its next chunk.
    if (worker.jobs.empty()) return;
    // Its first chunk (handOut() has passed the lines answered here) held the line it
    // was computing: that line is answered with the failure, the chunk's other lines
    // are answered again.
    Job &first = worker.jobs.front();
    if (line >= first.firstLine + lineCount(first.text)) {
        // Past it: ended while writing its answers, which are computed again.
        restart(worker, answers);
        return;
    }
    Job job = std::move(first);
    worker.jobs.pop_front();
    // Ended before its first line: that line is the one answered with the failure, so that
    // the batch goes on.
    const std::size_t culprit = std::max(line, job.firstLine);
    const std::size_t begin = lineStart(job.text, culprit - job.firstLine);
    const std::size_t end = std::min(job.text.find('\n', begin), job.text.size());
    std::deque<Job> parts;
    if (begin > 0) parts.push_back({job.ticket, job.firstLine, job.text.substr(0, begin)});
    const std::string_view text = std::string_view(job.text).substr(begin, end - begin);
    if (const auto read = readBatchLine(text, culprit, plain_)) {
        const Outcome death =
            Outcome::say(outOfMemory ? workerDeath::outOfMemory : workerDeath::stopped);
        parts.push_back({job.ticket, culprit, answerLine(read->id, death), true, 1});
    }
    if (end + 1 < job.text.size())
        parts.push_back({job.ticket, culprit + 1, job.text.substr(end + 1)});
    worker.jobs.insert(worker.jobs.begin(), std::make_move_iterator(parts.begin()),
                       std::make_move_iterator(parts.end()));
    restart(worker, answers);
}

void WorkerPool::restart(Worker &worker, std::vector<Answer> &answers) {
    if (std::any_of(worker.jobs.begin(), worker.jobs.end(),
                    [](const Job &j) { return !j.answered; })) {
        start(worker);
        for (const Job &queued : worker.jobs)
            send(worker, queued);
        flush(worker);
    }
    handOut(worker, answers);
}

std::vector<WorkerPool::Answer> WorkerPool::wait(int otherFd, bool &otherReady) {
    std::vector<Answer> answers;
    otherReady = false;
    for (Worker &worker : workers_)
        flush(worker);
    std::vector<pollfd> fds;
    while (answers.empty()) {
        fds.clear();
        for (const Worker &worker : workers_) {
            // poll() passes over the negative descriptors of a worker not running.
            fds.push_back({worker.out, POLLIN, 0});
            fds.push_back({worker.in, static_cast<short>(worker.outbox.empty() ? 0 : POLLOUT), 0});
        }
        if (otherFd >= 0) fds.push_back({otherFd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("cannot wait for the workers");
        }
        for (std::size_t i = 0; i < workers_.size(); ++i) {
            Worker &worker = workers_[i];
            if (fds[2 * i].revents != 0) collect(worker, answers);
            if (fds[2 * i + 1].revents != 0) flush(worker);
        }
        if (otherFd >= 0 && fds.back().revents != 0) {
            otherReady = true;
            break;
        }
    }
    return answers;
}
