#include "engine/detail/HugePages.h"
#include <cstdint>
#include <sys/mman.h>

void adviseHugePages(void *data, std::size_t bytes) {
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + huge - 1) & ~(huge - 1),
                         last = (start + bytes) & ~(huge - 1);
    if (first < last) madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}
