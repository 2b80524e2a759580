/*
 * Turns step counts into whole percents and passes a percent to the reporter only when it differs
 * from the last one.
 */
#include "engine/Progress.h"
#include "engine/detail/ProgressReport.h"
#include <atomic>

namespace {
std::atomic<ProgressReporter> reporter{nullptr};
std::atomic<int> lastPercent{-1};
} // namespace

void setProgressReporter(ProgressReporter r) {
    reporter = r;
    // No percent equals -1, so a new reporter also receives 0.
    lastPercent = -1;
}

void reportProgress(std::uint64_t done, std::uint64_t total) {
    const ProgressReporter r = reporter;
    if (!r || total == 0) return;
    const int percent =
        static_cast<int>(static_cast<double>(done) * 100.0 / static_cast<double>(total));
    if (percent == lastPercent.exchange(percent)) return;
    r(percent);
}
