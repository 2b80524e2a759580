#pragma once
// Progress of the long table computations (PrimPolys, genGroup, Zech Logs), for
// a caller that shows it. Nothing is reported unless a reporter is set.
#include <cstdint>

// Receives the share done, 0 to 100, as it grows; called from the computing
// thread, at most every few thousand steps.
using ProgressReporter = void (*)(int percent);
void setProgressReporter(ProgressReporter reporter);
