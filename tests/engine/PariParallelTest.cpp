// The engine's split of PARI work across threads, reached through its private header.
#include "engine/detail/PariParallel.h"
#include "engine/Failures.h"
#include "engine/detail/PariBridge.h"
#include "tests/ScopedThreads.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Work enough for every thread asked for.
constexpr long manyTerms = 1L << 20;
constexpr long items = 200;

// Item i: (1 + sqrt(i))^40 at 5000 bits, heavy enough that several threads take items.
GEN power(long i) {
    return gpowgs(gaddsg(1, gsqrt(stor(i, nbits2prec(5000)), nbits2prec(5000))), 40);
}
const auto powers = [](long i) { return power(i); };

// The text of a map's results, each GEN as PARI writes it at full precision.
std::string textOf(GEN v) {
    std::string text;
    for (long i = 1; i < lg(v); ++i) {
        char *s = GENtostr(gel(v, i));
        text += s;
        text += ';';
        pari_free(s);
    }
    return text;
}

TEST(PariParallel, ThreadsGiveWhatOneThreadGives) {
    std::string alone, shared;
    std::vector<std::thread::id> takers(items + 1);
    std::atomic<int> taken{0};
    {
        const ScopedThreads one(1);
        alone = pari::call([] { return pari::parallelMap(items, manyTerms, powers); }, textOf);
    }
    {
        const ScopedThreads four(4);
        ASSERT_EQ(threadsFor(items, manyTerms), 4u);
        shared = pari::call(
            [&] {
                return pari::parallelMap(items, manyTerms, [&](long i) {
                    takers[static_cast<std::size_t>(i)] = std::this_thread::get_id();
                    // The first item waits (a while at most) for a second thread to take
                    // one, so that a busy machine cannot let one thread take them all.
                    if (++taken == 1)
                        for (const auto until =
                                 std::chrono::steady_clock::now() + std::chrono::seconds(10);
                             taken < 2 && std::chrono::steady_clock::now() < until;)
                            std::this_thread::yield();
                    return power(i);
                });
            },
            textOf);
    }
    EXPECT_EQ(shared, alone);
    const std::set<std::thread::id> distinct(takers.begin() + 1, takers.end());
    EXPECT_GT(distinct.size(), 1u);
    EXPECT_EQ(distinct.count(std::this_thread::get_id()), 0u); // the caller only waits
}

TEST(PariParallel, SmallJobsKeepToOneThread) {
    const ScopedThreads many(8);
    EXPECT_EQ(threadsFor(10, 10), 1u);
    EXPECT_EQ(threadsFor(3, manyTerms), 3u); // never more threads than items
    EXPECT_EQ(threadsFor(items, manyTerms), 8u);
}

// What stops a map at item `at` (1 to `items`), as a PARI error or a NULL.
enum class Stop { DivideByZero, Precision, Stack, Null };

GEN stopped(Stop stop) {
    switch (stop) {
    case Stop::DivideByZero: return gdiv(gen_1, gen_0);
    case Stop::Precision: pari_err_PREC("test"); return gen_0;
    case Stop::Stack: return cgetg(1L << 40, t_VEC); // past any stack's ceiling
    case Stop::Null: return nullptr;
    }
    return nullptr;
}

// Whether a map stopped at item `at` by `stop` ends in that stop's engine failure.
template <class Failure> void expectFailure(unsigned threads, Stop stop, long at) {
    const ScopedThreads set(threads);
    auto map = [&] {
        return pari::parallelMap(items, manyTerms,
                                 [&](long i) { return i == at ? stopped(stop) : power(i); });
    };
    EXPECT_THROW(pari::call(map, [](GEN) { return 0; }), Failure)
        << threads << " threads, item " << at;
}

TEST(PariParallel, AnErrorInAWorkerIsTheEngineFailure) {
    for (const unsigned threads : {1u, 4u})
        for (const long at : {1L, 97L, items}) {
            expectFailure<qkDivideByZeroException>(threads, Stop::DivideByZero, at);
            expectFailure<qkPrecisionNotMetException>(threads, Stop::Precision, at);
            expectFailure<qkOverflowOrNegativeException>(threads, Stop::Stack, at);
        }
    // The caller's stack and PARI in it still work.
    const ScopedThreads four(4);
    EXPECT_EQ(pari::call([] { return pari::parallelMap(items, manyTerms, powers); }, textOf),
              pari::call([] { return pari::parallelMap(items, 1, powers); }, textOf));
}

TEST(PariParallel, TheFirstItemThatStopsDecidesAsOnOneThread) {
    struct Case {
        long nullAt, errorAt;
        bool null; // NULL, else the error
    };
    for (const Case c : {Case{30, 170, true}, Case{170, 30, false}, Case{60, items + 1, true}})
        for (const unsigned threads : {1u, 4u}) {
            const ScopedThreads set(threads);
            auto map = [&] {
                return pari::parallelMap(items, manyTerms, [&](long i) {
                    if (i == c.nullAt) return stopped(Stop::Null);
                    return i == c.errorAt ? stopped(Stop::DivideByZero) : power(i);
                });
            };
            if (c.null)
                EXPECT_TRUE(pari::call(map, [](GEN out) { return out == nullptr; }))
                    << threads << " threads";
            else
                EXPECT_THROW(pari::call(map, [](GEN) { return 0; }), qkDivideByZeroException)
                    << threads << " threads";
        }
}

} // namespace
