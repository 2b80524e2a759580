#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// Runs varnex-cli with its arguments (without the program name); returns the exit code:
// 0 success, 1 a message or a failure, 2 a usage error.
int runCli(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
           std::ostream &err);
