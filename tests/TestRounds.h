#pragma once
// The number of rounds a test on random inputs runs: its own count times
// VARNEX_TEST_MULTIPLIER (a positive integer, default 1), so a long run tries many
// more inputs with no change to the tests.
#include <cstdlib>

inline int testRounds(int rounds) {
    const char *text = std::getenv("VARNEX_TEST_MULTIPLIER");
    const long multiplier = text ? std::strtol(text, nullptr, 10) : 1;
    return multiplier > 0 ? rounds * static_cast<int>(multiplier) : rounds;
}
