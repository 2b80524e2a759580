#pragma once
// varnex-cli batch: many requests, one a line, answered in input order by worker
// processes side by side (cli/BatchLine.h has the lines).
#include <iosfwd>
#include <string>
#include <vector>

// Runs a batch: reads lines from inFd, answers on outFd, the summary (and a progress
// bar on a terminal) on err, with worker processes forked from this one. args start after "batch".
// Returns the exit code: 0 when every line was answered, 1 when standard output cannot be written,
// 2 for a usage error or input that cannot be read.
int runBatch(const std::vector<std::string> &args, int inFd, int outFd, std::ostream &err);
