#pragma once
// Resource caps: a request past one of them fails before any work is done.
#include <cstdint>

namespace limits {
// Largest result text we are willing to build (x^yInt, genGroup, Zech Logs, PrimPolys).
inline constexpr double maxResultBytes = 64.0 * 1024 * 1024;
// Largest degree of a power (x^yInt): its coefficients are held densely.
inline constexpr double maxPowerDegree = 1 << 22;
// Largest exponent the notation reader accepts in "x^n".
inline constexpr long maxReadExponent = 1'000'000;
// Largest degree Factor takes on: past it, factoring over Z or GF(p) needs minutes to hours
// and gigabytes (degree 40000 modulo 2 already takes 0.4 GB).
inline constexpr long maxFactorDegree = 1 << 15;
// Largest degree Find Roots searches (a power of x split off first): past it the search
// and its certificates take well over a minute.
inline constexpr long maxRootsDegree = 10000;
// Largest group order p^m - 1 for genGroup and Zech Logs.
inline constexpr std::uint64_t maxGroupOrder = std::uint64_t{1} << 24;
// Largest p^m - 1 for PrimPolys: it tabulates the whole group in memory.
inline constexpr std::uint64_t maxPrimPolysOrder = std::uint64_t{1} << 26;
} // namespace limits
