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
