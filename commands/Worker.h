#pragma once
// Set-up of a process that runs commands for the window.
#include "engine/Progress.h"
#include <cstddef>

// Running out of memory anywhere calls `outOfMemory` (which must not return), and the
// long tables report their progress to `progress`.
void prepareWorker(void (*outOfMemory)(), ProgressReporter progress);
// The address-space ceiling of a worker process in bytes, 0 for none: half the
// machine's physical memory, so that one runaway request cannot take the machine.
std::size_t workerMemoryCeiling();

// What a request gets when the worker computing it dies.
namespace workerDeath {
inline constexpr const char *outOfMemory = "The computation ran out of memory.";
inline constexpr const char *stopped = "The computation stopped unexpectedly.";
} // namespace workerDeath
