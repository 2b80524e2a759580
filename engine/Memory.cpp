/*
 * Routes GMP's allocations through malloc and realloc wrappers that call one global handler on
 * failure, and computes half the machine's physical memory from sysconf.
 */
#include "engine/Memory.h"
#include <cstdlib>
#include <gmp.h>
#include <unistd.h>

namespace {

OutOfMemoryHandler onFailure = nullptr;

void *allocate(size_t size) {
    void *p = std::malloc(size);
    // Were the handler to return, GMP would be handed the null pointer.
    if (!p) onFailure();
    return p;
}
void *reallocate(void *p, size_t, size_t size) {
    void *q = std::realloc(p, size);
    if (!q) onFailure();
    return q;
}
void release(void *p, size_t) {
    std::free(p);
}

} // namespace

void setOutOfMemoryHandler(OutOfMemoryHandler handler) {
    // Stored before the wrappers are installed, so that they do not meet a null handler.
    onFailure = handler;
    mp_set_memory_functions(allocate, reallocate, release);
}

std::size_t halfPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0
               ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 2
               : 0;
}
