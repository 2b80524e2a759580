#include "commands/Worker.h"
#include "engine/Memory.h"
#include <new>

void prepareWorker(void (*outOfMemory)(), ProgressReporter progress) {
    std::set_new_handler(outOfMemory);
    setOutOfMemoryHandler(outOfMemory);
    setProgressReporter(progress);
}

std::size_t workerMemoryCeiling() {
#if defined(__SANITIZE_ADDRESS__)
    return 0; // AddressSanitizer maps terabytes of shadow memory: no ceiling fits it
#else
    return halfPhysicalMemory();
#endif
}
