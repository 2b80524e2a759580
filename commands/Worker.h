#pragma once
// Set-up of a process that runs commands for the window.
#include "engine/Progress.h"

// Running out of memory anywhere calls `outOfMemory` (which must not return), and the
// long tables report their progress to `progress`.
void prepareWorker(void (*outOfMemory)(), ProgressReporter progress);
