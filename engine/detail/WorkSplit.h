#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// How many threads a job of independent items takes.
#include "engine/Threads.h"
#include "engine/detail/Tuning.h"
#include <algorithm>

// For n items each evaluating about `itemTerms` terms of a polynomial: threadCount(), but
// never more than there are items, nor so many that a thread gets fewer terms than pay
// for its start (tuning::threadMinTerms).
inline unsigned threadsFor(long n, long itemTerms) {
    const long byWork = n * std::max(itemTerms, 1L) / tuning::threadMinTerms;
    return static_cast<unsigned>(
        std::max(1L, std::min({static_cast<long>(threadCount()), n, byWork})));
}
