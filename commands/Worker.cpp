#include "commands/Worker.h"
#include "engine/Memory.h"
#include <new>
#include <unistd.h>

void prepareWorker(void (*outOfMemory)(), ProgressReporter progress) {
    std::set_new_handler(outOfMemory);
    setOutOfMemoryHandler(outOfMemory);
    setProgressReporter(progress);
}

std::size_t workerMemoryCeiling() {
#if defined(__SANITIZE_ADDRESS__)
    return 0; // AddressSanitizer maps terabytes of shadow memory: no ceiling fits it
#else
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0
               ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 2
               : 0;
#endif
}
