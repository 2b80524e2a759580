#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// Arithmetic modulo a word-size number, for the finite-field tables. Private to the engine.
#include <cstdint>

// a * b mod m for a, b < m. Inline: the table loops call it millions of times.
inline std::uint64_t mulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    // Below 2^32 the product fits a word, and a word division is much cheaper.
    if (m <= 0xffffffffu) return a * b % m;
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % m);
}
// (a * b + c * e) mod m for a, b, c, e < m: one division.
inline std::uint64_t mulAddMod(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t e,
                               std::uint64_t m) {
    if (m < (1u << 31)) return (a * b + c * e) % m; // the sum stays below 2^63
    return static_cast<std::uint64_t>(
        (static_cast<unsigned __int128>(a) * b + static_cast<unsigned __int128>(c) * e) % m);
}
std::uint64_t powMod(std::uint64_t a, std::uint64_t e, std::uint64_t m);
// Deterministic for every 64-bit n (Miller-Rabin with the first twelve prime bases).
bool isPrimeWord(std::uint64_t n);
