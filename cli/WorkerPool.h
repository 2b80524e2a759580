#pragma once
// Worker processes (varnex-cli --serve) that answer requests side by side, each under
// the window's worker's memory ceiling. A worker that dies answers the request it was
// computing with a failure and is replaced; the requests queued behind it go to the
// others.
#include "commands/Framing.h"
#include "commands/Outcome.h"
#include <cstddef>
#include <deque>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class WorkerPool {
  public:
    // `program` is varnex-cli itself, run as `program --serve`.
    WorkerPool(std::string program, unsigned count);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Queues `request` as job `ticket` with the least busy worker.
    void submit(std::size_t ticket, Request request);
    // Waits until some job is answered or `otherFd` (if not -1) can be read (then
    // `otherReady` is set), and returns the answered jobs.
    std::vector<std::pair<std::size_t, Outcome>> wait(int otherFd, bool &otherReady);

  private:
    struct Worker {
        pid_t pid = -1;
        int in = -1, out = -1; // its standard input and output, from here
        std::string outbox;    // request bytes not yet taken by its input
        std::size_t sent = 0;  // of outbox
        MessageReader reader;
        std::deque<std::pair<std::size_t, Request>> jobs; // in its answering order
    };
    void start(Worker &worker);
    void stop(Worker &worker);
    void queue(Worker &worker, std::size_t ticket, Request request);
    // Reads what the worker wrote; false when it has ended.
    bool collect(Worker &worker, std::vector<std::pair<std::size_t, Outcome>> &answered);
    void flush(Worker &worker);
    void replace(Worker &worker, Outcome answer,
                 std::vector<std::pair<std::size_t, Outcome>> &answered);

    std::string program_;
    std::size_t ceiling_;
    std::vector<Worker> workers_;
};
