#pragma once
// Every computing command, each in one row: its command-line name, its button
// in the main window, the button's caption and the function that runs it.
#include "commands/Boxes.h"
#include "commands/Outcome.h"
#include <span>
#include <string_view>

struct CommandInfo {
    std::string_view name;    // varnex-cli's name
    std::string_view button;  // the main window's button, "PushButton62"; "" for a menu's
    std::string_view caption; // the button's caption, "Factor"; the menu item's for a menu's
    Outcome (*run)(const Boxes &);
    bool plotsRoots = false; // the window shows its roots (Outcome::roots) in the Roots window
};

std::span<const CommandInfo> allCommands();
// The command of that command-line name, or of that button; nullptr if none.
const CommandInfo *findCommand(std::string_view name);
const CommandInfo *commandOfButton(std::string_view button);
// Runs a command as the user meets it: a failure that escapes it (Eval, PrimPolys) is
// described.
Outcome runCommand(const CommandInfo &command, const Boxes &boxes);
