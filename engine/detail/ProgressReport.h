#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// The table loops' side of engine/Progress.h.
#include <cstdint>

// Steps between two looks at the reporter: cheap enough to leave in every loop.
inline constexpr std::uint64_t progressStride = 1 << 16;

// Tells the reporter, if any, that done of total steps are done.
void reportProgress(std::uint64_t done, std::uint64_t total);

// Calls reportProgress every progressStride steps.
inline void stepProgress(std::uint64_t done, std::uint64_t total) {
    if (done % progressStride == 0) reportProgress(done, total);
}
