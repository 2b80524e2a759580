#include "cli/Cli.h"
#include <iostream>
#include <malloc.h>

int main(int argc, char **argv) {
    // One command per process: keep freed memory for reuse instead of handing it
    // back and faulting fresh pages in again (large results allocate and free a lot).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    return runCli(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
