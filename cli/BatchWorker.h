#pragma once
// A worker of varnex-cli batch: a process forked from the batch that answers chunks of
// input lines, a whole chunk at once. Between the two, on pipes:
//   to the worker    ChunkHeader, then `bytes` bytes of lines (the last one may lack its
//                    newline)
//   from the worker  AnswerHeader, then `bytes` bytes of answer lines
// The worker keeps the number of the line it is computing in memory shared with the batch,
// so that when it dies the batch knows which line took it down.
#include "cli/BatchLine.h"
#include <atomic>
#include <cstddef>

struct ChunkHeader {
    std::size_t firstLine = 0; // the number of the chunk's first line
    std::size_t bytes = 0;
};

struct AnswerHeader {
    std::size_t answered = 0, failed = 0; // lines answered, and how many with a failure
    std::size_t bytes = 0;
};

// What a worker shows of itself, in memory shared with the batch.
struct WorkerState {
    std::atomic<std::size_t> line{0};     // the line being computed, 0 before the first
    std::atomic<bool> outOfMemory{false}; // set as it ends for want of memory
};

// The worker's life: answers chunks from inFd on outFd until inFd ends. `state` is
// shared. Ends the process; never returns.
[[noreturn]] void runBatchWorker(int inFd, int outFd, const PlainBatch *plain, WorkerState &state);
