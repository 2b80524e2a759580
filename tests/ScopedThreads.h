#pragma once
// VARNEX_THREADS set for one scope, as a user sets it: the jobs within take that many
// threads at most. What it was before comes back at the end.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedThreads {
  public:
    explicit ScopedThreads(unsigned n) {
        if (const char *was = std::getenv("VARNEX_THREADS")) before_ = was;
        setenv("VARNEX_THREADS", std::to_string(n).c_str(), 1);
    }
    ~ScopedThreads() {
        if (before_)
            setenv("VARNEX_THREADS", before_->c_str(), 1);
        else
            unsetenv("VARNEX_THREADS");
    }
    ScopedThreads(const ScopedThreads &) = delete;
    ScopedThreads &operator=(const ScopedThreads &) = delete;

  private:
    std::optional<std::string> before_;
};
