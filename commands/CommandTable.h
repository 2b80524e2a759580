#pragma once
// Every computing command by its command-line name and its button caption.
#include "commands/Boxes.h"
#include <span>
#include <string_view>

struct CommandInfo {
    std::string_view name;    // varnex-cli's name
    std::string_view caption; // the button's caption
    Outcome (*run)(const Boxes &);
};

std::span<const CommandInfo> allCommands();
const CommandInfo *findCommand(std::string_view name);
