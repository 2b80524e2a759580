#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// A parallel loop for NTL's arithmetic: NTL keeps its modulus per thread, so each worker
// installs the caller's before it starts.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// The context of a field with no modulus to install (GF(2)).
struct NoModulus {
    void save() {}
    void restore() const {}
};

// body(i) for each i in [0, count), on up to `threads` threads, the calling one among
// them, each with the caller's modulus installed (Context: NTL's zz_pContext or
// ZZ_pContext, or NoModulus). The first exception thrown is rethrown
// here once every thread has stopped.
template <class Context, class Body> void forEach(long count, unsigned threads, const Body &body) {
    const long workers = std::min(count, static_cast<long>(threads));
    if (workers <= 1) {
        for (long i = 0; i < count; ++i)
            body(i);
        return;
    }
    Context context;
    context.save();
    std::atomic<long> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        try {
            for (long i; (i = next++) < count;)
                body(i);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = count;
        }
    };
    std::vector<std::thread> pool;
    try {
        for (long t = 1; t < workers; ++t)
            pool.emplace_back([&] {
                context.restore();
                work();
            });
    } catch (const std::system_error &) { // no more threads to be had: fewer do it
    }
    work();
    for (std::thread &t : pool)
        t.join();
    if (failure) std::rethrow_exception(failure);
}
