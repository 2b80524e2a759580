#pragma once
// The one failure handler around a whole command.
#include "commands/Boxes.h"
#include "commands/Messages.h"
#include "commands/Outcome.h"
#include <exception>
#include <functional>

// Runs a command under one handler: any failure becomes the message `failure`, with its
// reason for a person. A failure without a reason of its own (an engine refusal) is put
// as a fault of the box the command works on, `box` of b: "In x: result too large."
Outcome guarded(const Boxes &b, const std::function<Outcome()> &command,
                const char *failure = messages::badEntry, char box = 'x');

// A failure that escaped a command without a handler (Eval, PrimPolys), as the user sees
// it: "Bad entry" with its reason and place when it has them, else its description.
Outcome described(const std::exception &e);
