#pragma once
// The one failure handler around a whole command.
#include "commands/Messages.h"
#include "commands/Outcome.h"
#include <functional>

// Runs a command under one handler: any failure becomes the message `failure`, with the
// failure's own description as the reason.
Outcome guarded(const std::function<Outcome()> &command, const char *failure = messages::badEntry);
