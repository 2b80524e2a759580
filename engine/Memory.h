#pragma once
// What happens when the number libraries run out of memory, and how much the machine has.
#include <cstddef>

// Called instead of returning a failed allocation; must not return.
using OutOfMemoryHandler = void (*)();
// Routes every GMP allocation (and so PARI's and NTL's numbers) through `handler` on
// failure. Set once, before any work.
void setOutOfMemoryHandler(OutOfMemoryHandler handler);

// Half the machine's physical memory in bytes, 0 when the system does not say: what one
// process of ours may take at most (PARI's stack, a worker's address space).
std::size_t halfPhysicalMemory();
