#pragma once
// The arithmetic commands: pure functions from the box texts to an Outcome.
#include "commands/Boxes.h"
#include "commands/Outcome.h"

Outcome addCommand(const Boxes &b);
Outcome subCommand(const Boxes &b);
Outcome mulCommand(const Boxes &b);
Outcome divCommand(const Boxes &b);
Outcome xModYCommand(const Boxes &b);
Outcome powerCommand(const Boxes &b);
Outcome gcdCommand(const Boxes &b);
Outcome xModPCommand(const Boxes &b);
// Eval has no failure handler of its own: a failure leaves it as an exception.
Outcome evalCommand(const Boxes &b);
