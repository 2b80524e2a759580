#include "commands/Worker.h"
#include "engine/Memory.h"
#include <new>

void prepareWorker(void (*outOfMemory)(), ProgressReporter progress) {
    std::set_new_handler(outOfMemory);
    setOutOfMemoryHandler(outOfMemory);
    setProgressReporter(progress);
}
