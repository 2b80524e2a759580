#include "cli/Batch.h"
#include "cli/Cli.h"
#include "cli/FdStreams.h"
#include "cli/Serve.h"
#include "engine/Memory.h"
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <new>
#include <unistd.h>

namespace {

[[noreturn]] void outOfMemory() {
    constexpr std::string_view message = "varnex-cli: out of memory\n";
    (void)!write(2, message.data(), message.size());
    _exit(1);
}

} // namespace

int main(int argc, char **argv) {
    holdClosedStandardDescriptors();
    // MPSolve (Find Roots) reads its thread count when it makes a context: one, as with more
    // its threads now and then wait on one another for good on a cluster. Set here, before
    // any thread starts.
    setenv("MPS_JOBS", "1", 1);
    // The window's worker: many commands, one process.
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0) return serveWindow(std::cerr);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Many requests: this process reads and writes, its workers (forked) compute.
    if (!args.empty() && args[0] == "batch")
        return runBatch({args.begin() + 1, args.end()}, 0, 1, std::cerr);
    std::set_new_handler(outOfMemory);
    setOutOfMemoryHandler(outOfMemory);
    // One command per process: keep freed memory for reuse instead of handing it
    // back and faulting fresh pages in again (large results allocate and free a lot).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    FdInBuf inBuffer(0);
    FdOutBuf outBuffer(1);
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    const int code = runCli(args, in, out, std::cerr);
    if (!out.flush()) {
        std::cerr << "varnex-cli: standard output cannot be written ("
                  << std::strerror(outBuffer.error()) << ")\n";
        return 1;
    }
    return code;
}
