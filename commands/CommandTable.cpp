/*
 * Binds command names and button identifiers to the functions that compute, in one constant table
 * that both lookups search. A caller finds a row by name or by button, then hands it to runCommand
 * with the box texts and gets an Outcome back, even when the command throws a standard exception.
 */
#include "commands/CommandTable.h"
#include "commands/ArithmeticCommands.h"
#include "commands/FieldCommands.h"
#include "commands/Guarded.h"
#include "commands/InspectCommand.h"
#include "commands/TeachingCommands.h"
#include <array>

namespace {
// A name with a flag, such as "div --working", is a single key: the lookup compares the whole
// string, so name and flag must arrive joined by one space.
constexpr std::array commands{
    CommandInfo{"add", "PushButton1", "Add", addCommand},
    CommandInfo{"sub", "PushButton2", "Sub", subCommand},
    CommandInfo{"mul", "PushButton3", "Mul", mulCommand},
    CommandInfo{"div", "PushButton4", "Div", divCommand},
    CommandInfo{"xmody", "PushButton10", "x Mod y", xModYCommand},
    CommandInfo{"pow", "PushButton7", "x^yInt", powerCommand},
    CommandInfo{"gcd", "PushButton8", "GCD", gcdCommand},
    CommandInfo{"xmodp", "PushButton15", "x Mod p", xModPCommand},
    CommandInfo{"eval", "PushButton66", "Eval", evalCommand},
    CommandInfo{"factor", "PushButton62", "Factor", factorCommand},
    CommandInfo{"roots", "PushButton61", "Find Roots", findRootsCommand, true},
    CommandInfo{"primpolys", "PushButton17", "PrimPolys", primPolysCommand},
    CommandInfo{"gengroup", "PushButton18", "genGroup", genGroupCommand},
    CommandInfo{"zechlogs", "PushButton19", "Zech Logs", zechLogsCommand},
    // The Commands menu's, with no button. "--working" is varnex-cli's flag for them.
    CommandInfo{"egcd", "", "Extended GCD", egcdCommand},
    CommandInfo{"factorq", "", "Factor over Q", factorOverQCommand},
    CommandInfo{"div --working", "", "Show Working: Div", divWorkingCommand},
    CommandInfo{"gcd --working", "", "Show Working: GCD", gcdWorkingCommand},
    CommandInfo{"egcd --working", "", "Show Working: Extended GCD", egcdWorkingCommand},
    // The Field Inspector's window runs it; no button.
    CommandInfo{"inspect", "", "Field Inspector", inspectCommand},
};

// key is a pointer to member, so one loop serves both columns. The result points into the static
// table and stays valid for the whole run.
template <class Key> const CommandInfo *find(std::string_view value, Key key) {
    for (const auto &c : commands)
        if (c.*key == value) return &c;
    return nullptr;
}
} // namespace

std::span<const CommandInfo> allCommands() {
    return commands;
}

const CommandInfo *findCommand(std::string_view name) {
    return find(name, &CommandInfo::name);
}

const CommandInfo *commandOfButton(std::string_view button) {
    // Menu rows have an empty button, so without this test "" would match the first of them, egcd.
    return button.empty() ? nullptr : find(button, &CommandInfo::button);
}

Outcome runCommand(const CommandInfo &command, const Boxes &boxes) {
    try {
        return command.run(boxes);
    } catch (const std::exception &e) {
        return described(e);
    }
}
