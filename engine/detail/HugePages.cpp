#include "engine/detail/HugePages.h"
#include <cstdint>
#include <sys/mman.h>

void adviseHugePages(void *data, std::size_t bytes) {
    constexpr std::size_t huge = std::size_t{2} << 20;
    // From the first 2 MiB boundary in the range, as many whole huge pages as fit.
    const std::size_t skip = (huge - reinterpret_cast<std::uintptr_t>(data) % huge) % huge;
    if (bytes < skip + huge) return;
    madvise(static_cast<char *>(data) + skip, (bytes - skip) / huge * huge, MADV_HUGEPAGE);
}
