#pragma once
// Resource caps: a request past one of them fails before any work is done.
#include <cstddef>
#include <cstdint>

namespace limits {
// Largest result text we are willing to build (x^yInt, genGroup, Zech Logs, PrimPolys).
inline constexpr double maxResultBytes = 64.0 * 1024 * 1024;
// Deepest nesting of parentheses the notation reader follows.
inline constexpr long maxReadNesting = 200;
// Most bits of a number typed into p, m or x^yInt's y (about 1.26 million digits): exact
// arithmetic modulo a p this large still answers at once.
inline constexpr std::size_t maxBoxNumberBits = std::size_t{1} << 22;
// Most bits of a p whose primality is tested (4933 digits): the test takes about a second.
inline constexpr std::size_t maxPrimeTestBits = std::size_t{1} << 14;
// Largest degree of a result (x^yInt, Mul): its coefficients are held densely.
inline constexpr long maxPowerDegree = 1 << 22;
// Largest exponent the notation reader accepts in "x^n": every degree a result may have,
// so that whatever the program writes reads back.
inline constexpr long maxReadExponent = maxPowerDegree;
// Largest degree Factor takes on: past it, factoring over Z or GF(p) needs minutes to hours
// and gigabytes (degree 40000 modulo 2 already takes 0.4 GB).
inline constexpr long maxFactorDegree = 1 << 15;
// Largest degree^2 * log2(p) Factor takes on over GF(p): NTL's time grows about so, and
// past it a job takes over a minute (measured on x^n + x + 1 modulo 2^61 - 1: degree
// 2000 3.1 s, 4000 11.3 s, 8000 45 s, 127 MB).
inline constexpr double maxFactorModpWork = 4.0e9;
// Largest degree Show Working takes on: its text holds every step's polynomials (a long
// division by a constant has a row of up to this many terms for each of this many steps).
inline constexpr long maxWorkingDegree = 1000;
// Largest degree Find Roots searches (a power of x split off first): past it the search
// and its certificates take over a minute even on many cores (on 15: a dense random degree
// 10000 with 10-digit coefficients 25 s, x^10000 + x + 1 17 s; one thread does the work of
// about 170 s and 40 s).
inline constexpr long maxRootsDegree = 10000;
// Largest group order p^m - 1 for genGroup and Zech Logs.
inline constexpr std::uint64_t maxGroupOrder = std::uint64_t{1} << 24;
// Largest p^m - 1 for PrimPolys: it tabulates the whole group in memory.
inline constexpr std::uint64_t maxPrimPolysOrder = std::uint64_t{1} << 26;
// Most digits of a composite the Field Inspector splits to find an order: a factor of
// p^k - 1 left after trial division (PARI needs about 3 s for 60 digits, 20 s for 70).
inline constexpr long maxOrderCofactorDigits = 60;

// Sizes of what the programs read, in bytes; messages give them in MiB.
inline constexpr std::size_t mebibyte = std::size_t{1} << 20;
// Largest text varnex-cli takes into a box from a file or standard input.
inline constexpr std::size_t maxBoxFileBytes = 64 * mebibyte;
// Most worker processes of one varnex-cli batch: each holds two pipes and a process, and
// far more than the cores only wait on each other.
inline constexpr unsigned maxBatchJobs = 256;
// Largest Notes file the Notes window opens.
inline constexpr std::size_t maxNotesFileBytes = 64 * mebibyte;
// Longest field of a message between the window and its worker process: far above any
// box or result the commands allow.
inline constexpr std::size_t maxFrameFieldBytes = 1024 * mebibyte;
// Longest field of an answer the window takes from its worker: what a command may return.
// A worker that sends more is broken, and the window never holds it.
inline constexpr std::size_t maxAnswerFieldBytes = 64 * mebibyte;

// How much of what it reads a reader takes before it refuses, and how much a reason quotes.
// Most digits of a framed field's length: 10 digits pass maxFrameFieldBytes already.
inline constexpr std::size_t maxFieldLengthDigits = 10;
// Largest exponent a decimal of a result is read with: far past any a result holds.
inline constexpr long maxDecimalExponent = 1'000'000'000'000;
// Most characters of a word or a number a reason quotes; past it the quote is cut.
inline constexpr std::size_t maxQuotedCharacters = 20;

// What the windows hold.
// Longest text a paste brings into a box, in characters: reading a longer one from the
// clipboard and laying it out would hold the window for many seconds.
inline constexpr std::size_t maxPasteChars = 32 * mebibyte;
// Most characters a box's undo history holds, counting what each step took out and put
// in: past it, a new step drops the older ones (a result of megabytes a press would
// otherwise grow the window without end).
inline constexpr std::size_t maxUndoChars = 32 * mebibyte;
// A box or result over this size is left out of its History entry, which says so.
inline constexpr std::size_t maxHistoryKeptBytes = mebibyte;
// Past this many bytes of kept text, History drops its oldest entries.
inline constexpr std::size_t maxHistoryBytes = 64 * mebibyte;
} // namespace limits
