#pragma once
// The commands of the Commands menu for working by hand: Show Working for Div, GCD and
// Extended GCD (a record for Notes and its LaTeX), Extended GCD, and Factor over Q.
#include "commands/Boxes.h"
#include "commands/Outcome.h"

Outcome divWorkingCommand(const Boxes &b);
Outcome gcdWorkingCommand(const Boxes &b);
Outcome egcdWorkingCommand(const Boxes &b);
// g into z; the lines "g = G", "s = S", "t = T" as the record for Notes.
Outcome egcdCommand(const Boxes &b);
Outcome factorOverQCommand(const Boxes &b);
