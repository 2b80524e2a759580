#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// The modulus check shared by every modular operation. Private to the engine.
#include "engine/Failures.h"
#include <cstdint>

// A modulus as the engine's word-size arithmetic takes it; anything below 2 is refused.
inline std::uint64_t checkedModulus(std::int64_t q) {
    if (q < 2) throw qkNegativeOrZeroException("modulus must be > 1");
    return static_cast<std::uint64_t>(q);
}
