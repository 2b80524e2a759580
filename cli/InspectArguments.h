#pragma once
// varnex-cli inspect --x F --p P [--y A] [--n N]: the exponent N goes to the command in
// the box m, where the window's worker sends it too.
#include <optional>
#include <string>
#include <vector>

// The arguments with inspect's --n given as --m, when they are inspect's and name --n;
// a UsageError for an --n without a value or given twice.
std::optional<std::vector<std::string>> inspectArguments(const std::vector<std::string> &args);
