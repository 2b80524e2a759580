#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// The most text a box may take from a file or standard input.
inline constexpr std::size_t maxBoxBytes = std::size_t{64} << 20;

// Runs varnex-cli with its arguments (without the program name); returns the exit code:
// 0 success, 1 a message or a failure, 2 a usage error.
int runCli(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
           std::ostream &err);
