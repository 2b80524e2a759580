#include "commands/CommandTable.h"
#include "commands/ArithmeticCommands.h"
#include "commands/FieldCommands.h"
#include "commands/Guarded.h"
#include "commands/InspectCommand.h"
#include <array>

namespace {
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
    // The Field Inspector's window runs it; no button.
    CommandInfo{"inspect", "", "Field Inspector", inspectCommand},
};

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
    return find(button, &CommandInfo::button);
}

Outcome runCommand(const CommandInfo &command, const Boxes &boxes) {
    Outcome out;
    try {
        out = command.run(boxes);
    } catch (const std::exception &e) {
        out = described(e);
    }
    if (out.reason) {
        constexpr std::string_view generic = "this command's";
        const std::string own = std::string(command.caption) + "'s";
        for (auto at = out.reason->find(generic); at != std::string::npos;
             at = out.reason->find(generic, at + own.size()))
            out.reason->replace(at, generic.size(), own);
    }
    return out;
}
