#include "engine/detail/PariParallel.h"
#include "engine/detail/PariBridge.h"
#include "engine/detail/Tuning.h"
#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <thread>
#include <vector>

namespace pari {
namespace {

// What the threads of one map share. Each item's result or error is written by the one
// thread that took the item, and read by the caller once every thread has ended.
struct Job {
    Job(long count, MapItem function, const void *data)
        : n(count), item(function), context(data), results(static_cast<std::size_t>(count) + 1),
          errors(static_cast<std::size_t>(count) + 1) {}
    long n;
    MapItem item;
    const void *context;
    std::atomic<long> next{1};
    std::atomic<bool> stop{false};
    std::vector<GEN> results, errors; // by item, 1..n, on the stack of the thread that took it
};

// A thread's PARI stack, and the item it is on.
struct Worker {
    pari_thread thread{};
    long current = 0;
};

// Takes items until none is left or one has stopped the map (an error or a NULL). The
// items below the one that stopped it have all been taken by then, and are finished when
// the threads end: so the first item in order that has no result is the one a single
// thread would have stopped at.
void work(Job &job, Worker &worker) {
    (void)pari_thread_start(&worker.thread);
    pari_CATCH(CATCH_ALL) {
        job.errors[static_cast<std::size_t>(worker.current)] = pari_err_last();
        job.stop = true;
    }
    pari_TRY {
        while (!job.stop) {
            const long i = job.next++;
            if (i > job.n) break;
            worker.current = i;
            const pari_sp av = avma;
            GEN result = job.item(job.context, i);
            if (!result) {
                job.stop = true;
                break;
            }
            // Compact: each thread's stack holds its results only.
            job.results[static_cast<std::size_t>(i)] = gerepilecopy(av, result);
        }
    }
    pari_ENDCATCH;
    pari_thread_close();
}

// item(context, i) for i = 1..n on the caller's own stack.
GEN mapHere(long n, MapItem item, const void *context) {
    GEN out = cgetg(n + 1, t_VEC);
    for (long i = 1; i <= n; ++i)
        if (!(gel(out, i) = item(context, i))) return nullptr;
    return out;
}

// A PARI stack for each worker, up to a PARI error (then in `failure`): how many.
unsigned allocatedStacks(std::vector<Worker> &workers, GEN &failure) {
    // The stacks share out a ceiling as large as the caller's.
    const std::size_t ceiling = std::max(stackCeiling() / workers.size(), tuning::pariStackStart);
    volatile std::size_t allocated = 0;
    GEN volatile error = nullptr;
    pari_CATCH(CATCH_ALL) {
        error = pari_err_last();
    }
    pari_TRY {
        while (allocated < workers.size()) {
            pari_thread_valloc(&workers[allocated].thread, tuning::pariStackStart, ceiling,
                               nullptr);
            allocated = allocated + 1;
        }
    }
    pari_ENDCATCH;
    failure = error;
    return static_cast<unsigned>(allocated);
}

// The map's results copied onto the caller's stack; NULL where an item stopped it, with
// its error (copied too) in `failure`, or with the caller's own in copying.
GEN copiedBack(const Job &job, GEN &failure) {
    GEN volatile out = nullptr, error = nullptr;
    pari_CATCH(CATCH_ALL) {
        error = pari_err_last();
    }
    pari_TRY {
        GEN copied = cgetg(job.n + 1, t_VEC);
        for (long i = 1; copied && i <= job.n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (job.errors[k]) error = gcopy(job.errors[k]);
            gel(copied, i) = job.results[k] ? gcopy(job.results[k]) : nullptr;
            if (!gel(copied, i)) copied = nullptr;
        }
        out = copied;
    }
    pari_ENDCATCH;
    failure = error;
    return out;
}

// The map on `threads` threads: its result, or the error to raise again (on the caller's
// stack). Every C++ object of the map lives here, ended before that error is raised: its
// jump would skip their destructors. here: no thread could be started.
struct Outcome {
    GEN out = nullptr, failure = nullptr;
    bool here = false;
};

Outcome mapInThreads(long n, unsigned threads, MapItem item, const void *context) {
    // What may throw comes first, before any PARI stack is allocated.
    Job job(n, item, context);
    std::vector<Worker> workers(threads);
    std::vector<std::thread> running;
    running.reserve(threads);
    Outcome outcome;
    const unsigned allocated = allocatedStacks(workers, outcome.failure);
    if (!outcome.failure) {
        try {
            for (Worker &worker : workers)
                running.emplace_back(work, std::ref(job), std::ref(worker));
        } catch (const std::exception &) {
            // Fewer threads than asked (a process limit): those started take every item.
        }
        for (std::thread &thread : running)
            thread.join();
        outcome.here = running.empty();
        if (!outcome.here) outcome.out = copiedBack(job, outcome.failure);
    }
    for (unsigned t = 0; t < allocated; ++t)
        pari_thread_free(&workers[t].thread);
    return outcome;
}

} // namespace

GEN mapOn(long n, unsigned threads, MapItem item, const void *context) {
    if (threads <= 1) return mapHere(n, item, context);
    Outcome outcome;
    try {
        outcome = mapInThreads(n, threads, item, context);
    } catch (const std::bad_alloc &) {
        outcome.failure = err_e_STACK; // memory for the map itself: raised as PARI's own
    }
    if (outcome.failure) pari_err(0, outcome.failure);
    return outcome.here ? mapHere(n, item, context) : outcome.out;
}

} // namespace pari
