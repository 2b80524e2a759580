#include "cli/WorkerPool.h"
#include "commands/Worker.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

WorkerPool::WorkerPool(std::string program, unsigned count)
    : program_(std::move(program)), ceiling_(workerMemoryCeiling()), workers_(count) {
    for (Worker &worker : workers_)
        start(worker);
}

WorkerPool::~WorkerPool() {
    for (Worker &worker : workers_)
        stop(worker);
}

void WorkerPool::start(Worker &worker) {
    int toWorker[2], fromWorker[2];
    if (pipe2(toWorker, O_CLOEXEC) != 0 || pipe2(fromWorker, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a worker");
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        dup2(toWorker[0], 0);
        dup2(fromWorker[1], 1);
        signal(SIGPIPE, SIG_DFL);
        if (ceiling_ != 0) {
            const rlimit limit{ceiling_, ceiling_};
            setrlimit(RLIMIT_AS, &limit);
        }
        execl(program_.c_str(), program_.c_str(), "--serve", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(toWorker[0]);
    close(fromWorker[1]);
    fcntl(toWorker[1], F_SETFL, O_NONBLOCK);
    worker.pid = pid;
    worker.in = toWorker[1];
    worker.out = fromWorker[0];
    worker.outbox.clear();
    worker.sent = 0;
    worker.reader = MessageReader();
}

void WorkerPool::stop(Worker &worker) {
    if (worker.pid < 0) return;
    close(worker.in);
    close(worker.out);
    kill(worker.pid, SIGKILL);
    waitpid(worker.pid, nullptr, 0);
    worker.pid = -1;
    worker.in = worker.out = -1;
}

void WorkerPool::queue(Worker &worker, std::size_t ticket, Request request) {
    if (worker.pid < 0) start(worker);
    worker.outbox += encodeRequest(request);
    worker.jobs.emplace_back(ticket, std::move(request));
}

void WorkerPool::submit(std::size_t ticket, Request request) {
    Worker &idlest =
        *std::min_element(workers_.begin(), workers_.end(), [](const Worker &a, const Worker &b) {
            return a.jobs.size() < b.jobs.size();
        });
    queue(idlest, ticket, std::move(request)); // sent by wait(), many in one write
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

bool WorkerPool::collect(Worker &worker, std::vector<std::pair<std::size_t, Outcome>> &answered) {
    char chunk[1 << 16];
    const ssize_t n = read(worker.out, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) {
        replace(worker, Outcome::say(workerDeath::stopped), answered);
        return false;
    }
    worker.reader.feed(std::string_view(chunk, static_cast<std::size_t>(n)));
    try {
        for (auto message = worker.reader.next(); !message.empty();
             message = worker.reader.next()) {
            const Reply reply = toReply(message);
            if (reply.kind == Reply::Kind::Progress) continue;
            if (reply.kind == Reply::Kind::OutOfMemory) {
                replace(worker, Outcome::say(workerDeath::outOfMemory), answered);
                return false;
            }
            if (worker.jobs.empty()) throw FramingError("an answer to no request");
            answered.emplace_back(worker.jobs.front().first, reply.outcome);
            worker.jobs.pop_front();
        }
    } catch (const FramingError &) {
        replace(worker, Outcome::say(workerDeath::stopped), answered);
        return false;
    }
    return true;
}

void WorkerPool::replace(Worker &worker, Outcome answer,
                         std::vector<std::pair<std::size_t, Outcome>> &answered) {
    stop(worker);
    std::deque<std::pair<std::size_t, Request>> jobs;
    jobs.swap(worker.jobs);
    // The request it was computing is the one that took it down; the rest start again.
    // One that ended idle starts again with its next job.
    if (jobs.empty()) return;
    answered.emplace_back(jobs.front().first, std::move(answer));
    jobs.pop_front();
    start(worker);
    for (auto &[ticket, request] : jobs)
        queue(worker, ticket, std::move(request));
    flush(worker);
}

std::vector<std::pair<std::size_t, Outcome>> WorkerPool::wait(int otherFd, bool &otherReady) {
    std::vector<std::pair<std::size_t, Outcome>> answered;
    otherReady = false;
    for (Worker &worker : workers_)
        flush(worker);
    while (answered.empty()) {
        std::vector<pollfd> fds;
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
            if (fds[2 * i].revents != 0) collect(worker, answered);
            if (fds[2 * i + 1].revents != 0) flush(worker);
        }
        if (otherFd >= 0 && fds.back().revents != 0) {
            otherReady = true;
            break;
        }
    }
    return answered;
}
