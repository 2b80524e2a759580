#pragma once
#ifndef VARNEX_ENGINE_INTERNAL
#error "engine/detail is private to the engine: include an engine/ API header"
#endif
// PARI work split across threads: the items of a map, each independent of the others,
// computed on threads of their own PARI stacks while the caller waits.
#include "engine/detail/WorkSplit.h"
#include <pari/pari.h>

namespace pari {

using MapItem = GEN (*)(const void *context, long i);

// mapOn(n, threads, item, context): item(context, i) for i = 1..n, on `threads` threads
// each with a PARI stack of its own (on one: in the caller's stack, as a plain loop); the
// t_VEC of the results on the caller's stack, or NULL when an item gave NULL (items not
// yet begun are then skipped). An item reads the caller's objects (they stay put while it
// waits) and writes none. A PARI error in an item stops the others and is raised again
// here, in the caller's thread. Error, NULL or results: as one thread would end.
GEN mapOn(long n, unsigned threads, MapItem item, const void *context);

// item(i) for i = 1..n as mapOn gives them, on threadsFor(n, itemTerms) threads. item is
// PARI work only, as run's compute is, and gives the same result on any thread: the
// result never depends on the thread count.
template <class Item> GEN parallelMap(long n, long itemTerms, const Item &item) {
    return mapOn(
        n, threadsFor(n, itemTerms),
        [](const void *context, long i) { return (*static_cast<const Item *>(context))(i); },
        &item);
}

} // namespace pari
