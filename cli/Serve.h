#pragma once
#include <ostream>

// Runs commands for the window: reads request messages (commands/Framing.h)
// from inFd until it closes, and answers each with progress messages and one
// outcome on outFd. Returns the exit code: 0 at the end of input, 2 (with one line
// on err saying why) when the input breaks the framing or ends inside a request.
// Running out of memory ends the process at once with a memory message and exit
// code 3.
int serve(int inFd, int outFd, std::ostream &err);
// serve() on standard input and output for the process that started this one, which
// ends with it.
int serveWindow(std::ostream &err);
