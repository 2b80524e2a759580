/*
 * The environment setting wins over the hardware count if its whole text parses.
 */
#include "engine/Threads.h"
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

unsigned threadCount() {
    if (const char *setting = std::getenv("VARNEX_THREADS")) {
        unsigned n = 0;
        const char *end = setting + std::strlen(setting);
        const auto [at, error] = std::from_chars(setting, end, n);
        // Reaching the end matters: "4x" parses as 4 but is refused.
        if (error == std::errc{} && at == end && n >= 1) return n;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}
