#pragma once
// The worker processes of varnex-cli batch (cli/BatchWorker.h), forked from it, that
// answer chunks of lines side by side, each under the window's worker's memory ceiling.
// A worker that dies answers the line it was computing with a failure and is replaced;
// the lines of its chunks that are not answered go to the new one.
#include "cli/BatchLine.h"
#include "cli/BatchWorker.h"
#include <cstddef>
#include <deque>
#include <string>
#include <sys/types.h>
#include <vector>

class WorkerPool {
  public:
    // `plain` (may be null) must outlive the pool.
    WorkerPool(const PlainBatch *plain, unsigned count);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // The answers to (a part of) chunk `ticket`, in order.
    struct Answer {
        std::size_t ticket = 0;
        std::string text;
        std::size_t answered = 0, failed = 0;
        bool last = false; // the chunk is answered whole
    };

    // True when some worker has fewer than `ahead` chunks to answer.
    bool wantsWork(std::size_t ahead) const;
    // True when some chunk is not answered yet.
    bool busy() const;
    // Queues chunk `ticket`, lines from number `firstLine` on, with the least busy worker.
    void submit(std::size_t ticket, std::size_t firstLine, std::string text);
    // Waits until some chunk is answered or `otherFd` (if not -1) can be read (then
    // `otherReady` is set), and returns the answers.
    std::vector<Answer> wait(int otherFd, bool &otherReady);

  private:
    struct Job {
        std::size_t ticket = 0, firstLine = 0;
        std::string text;
        bool answered = false; // its answer is `text` (a line answered here)
        std::size_t failed = 0;
    };
    struct Worker {
        pid_t pid = -1;
        int in = -1, out = -1;        // its standard input and output, from here
        WorkerState *state = nullptr; // shared with it
        std::string outbox;           // chunk bytes not yet taken by its input
        std::size_t sent = 0;         // of outbox
        AnswerHeader header;          // of the answer being read
        std::size_t headerRead = 0;   // of header
        std::string answer;           // its text, as far as read
        std::size_t answerRead = 0;   // of answer
        std::deque<Job> jobs;         // in its answering order
    };
    void start(Worker &worker);
    void stop(Worker &worker);
    void send(Worker &worker, const Job &job);
    // Hands out the lines answered here at the front of the worker's chunks.
    void handOut(Worker &worker, std::vector<Answer> &answers);
    // Hands out the answer the worker has given to its first chunk, and handOut()'s.
    void handOut(Worker &worker, std::string text, const AnswerHeader &header,
                 std::vector<Answer> &answers);
    // Reads what the worker wrote; on its end, replaces it.
    void collect(Worker &worker, std::vector<Answer> &answers);
    void flush(Worker &worker);
    void replace(Worker &worker, std::vector<Answer> &answers);
    // Starts the worker again on its chunks, if any is left to compute.
    void restart(Worker &worker, std::vector<Answer> &answers);

    const PlainBatch *plain_;
    std::size_t ceiling_;
    std::vector<Worker> workers_;
};
