#include "cli/Cli.h"
#include "cli/Serve.h"
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <malloc.h>

int main(int argc, char **argv) {
    // MPSolve (Find Roots) reads its thread count when it makes a context: one, as with more
    // its threads now and then wait on one another for good on a cluster. Set here, before
    // any thread starts.
    setenv("MPS_JOBS", "1", 1);
    // The window's worker: many commands, one process.
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0) return serveWindow(std::cerr);
    // One command per process: keep freed memory for reuse instead of handing it
    // back and faulting fresh pages in again (large results allocate and free a lot).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    return runCli(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
