#pragma once
// Factoring, roots and the finite-field commands.
#include "commands/Boxes.h"
#include "commands/Outcome.h"

Outcome factorCommand(const Boxes &b);
Outcome findRootsCommand(const Boxes &b);
// PrimPolys has no failure handler of its own: a failure leaves it as an exception.
Outcome primPolysCommand(const Boxes &b);
Outcome genGroupCommand(const Boxes &b);
Outcome zechLogsCommand(const Boxes &b);
