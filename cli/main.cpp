#include "cli/Cli.h"
#include <iostream>

int main(int argc, char **argv) {
    return runCli(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
