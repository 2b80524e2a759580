#include "engine/Memory.h"
#include <cstdlib>
#include <gmp.h>

namespace {

OutOfMemoryHandler onFailure = nullptr;

void *allocate(size_t size) {
    void *p = std::malloc(size);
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
    onFailure = handler;
    mp_set_memory_functions(allocate, reallocate, release);
}
