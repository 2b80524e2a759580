#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// A team of threads for NTL's arithmetic, started once for a job of many short parallel
// loops (a thread started for each loop cost more than the loop on small inputs). NTL keeps
// its modulus per thread, so each member installs the caller's as it starts.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// The context of a field with no modulus to install (GF(2)).
struct NoModulus {
    void save() {}
    void restore() const {}
};

// Context: NTL's zz_pContext or ZZ_pContext, or NoModulus. The members stop and are joined
// when the team goes.
template <class Context> class ThreadTeam {
  public:
    // The calling thread and up to threads - 1 more.
    explicit ThreadTeam(unsigned threads) {
        context.save();
        try {
            for (unsigned t = 1; t < threads; ++t)
                members.emplace_back([this] {
                    context.restore();
                    serve();
                });
        } catch (const std::system_error &) { // no more threads to be had: fewer do it
        }
    }
    ~ThreadTeam() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread &t : members)
            t.join();
    }
    ThreadTeam(const ThreadTeam &) = delete;
    ThreadTeam &operator=(const ThreadTeam &) = delete;

    unsigned size() const { return static_cast<unsigned>(members.size()) + 1; }

    // body(i) for each i in [0, count), the calling thread among those doing it: a member
    // still waking when the work is gone does not hold it up. The first exception thrown
    // is rethrown here once every member that joined in has left the loop.
    void forEach(long count, const std::function<void(long)> &body) {
        if (members.empty() || count <= 1) {
            for (long i = 0; i < count; ++i)
                body(i);
            return;
        }
        {
            const std::lock_guard lock(mutex);
            job = &body;
            total = count;
            next = 0;
            open = true;
            ++generation;
        }
        wake.notify_all();
        work();
        std::unique_lock lock(mutex);
        open = false;
        finished.wait(lock, [this] { return busy == 0; });
        if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    }

  private:
    Context context;
    std::vector<std::thread> members;
    std::mutex mutex;
    std::condition_variable wake, finished;
    const std::function<void(long)> *job = nullptr;
    long total = 0;
    std::atomic<long> next{0};
    std::size_t busy = 0; // members in the loop
    unsigned long generation = 0;
    bool open = false, stopping = false;
    std::exception_ptr failure;

    void serve() {
        for (unsigned long seen = 0;;) {
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || generation != seen; });
                if (stopping) return;
                seen = generation;
                if (!open) continue;
                ++busy;
            }
            work();
            const std::lock_guard lock(mutex);
            if (--busy == 0) finished.notify_one();
        }
    }

    void work() {
        try {
            for (long i; (i = next++) < total;)
                (*job)(i);
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
            next = total;
        }
    }
};
