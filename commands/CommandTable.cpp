#include "commands/CommandTable.h"
#include "commands/ArithmeticCommands.h"
#include "commands/FieldCommands.h"
#include <array>

namespace {
constexpr std::array commands{
    CommandInfo{"add", "Add", addCommand},
    CommandInfo{"sub", "Sub", subCommand},
    CommandInfo{"mul", "Mul", mulCommand},
    CommandInfo{"div", "Div", divCommand},
    CommandInfo{"xmody", "x Mod y", xModYCommand},
    CommandInfo{"pow", "x^yInt", powerCommand},
    CommandInfo{"gcd", "GCD", gcdCommand},
    CommandInfo{"xmodp", "x Mod p", xModPCommand},
    CommandInfo{"eval", "Eval", evalCommand},
    CommandInfo{"factor", "Factor", factorCommand},
    CommandInfo{"roots", "Find Roots", findRootsCommand},
    CommandInfo{"primpolys", "PrimPolys", primPolysCommand},
    CommandInfo{"gengroup", "genGroup", genGroupCommand},
    CommandInfo{"zechlogs", "Zech Logs", zechLogsCommand},
};
} // namespace

std::span<const CommandInfo> allCommands() {
    return commands;
}

const CommandInfo *findCommand(std::string_view name) {
    for (const auto &c : commands)
        if (c.name == name) return &c;
    return nullptr;
}
