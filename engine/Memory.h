#pragma once
// What happens when the number libraries run out of memory.

// Called instead of returning a failed allocation; must not return.
using OutOfMemoryHandler = void (*)();
// Routes every GMP allocation (and so PARI's and NTL's numbers) through `handler` on
// failure. Set once, before any work.
void setOutOfMemoryHandler(OutOfMemoryHandler handler);
