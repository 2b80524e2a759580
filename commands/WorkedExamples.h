#pragma once
#include "commands/Boxes.h"
#include <span>
#include <string>

// A worked example of the help: a command, the boxes as the reader fills them,
// and what the command writes (into z and r, or into Notes). The help text is made from these, and
// the command and varnex-cli tests run each one, so the help always shows what the program does.
struct WorkedExample {
    const char *id;
    const char *command; // varnex-cli's name of the command
    Boxes in;
    std::string z;
    std::string r;             // Div only
    bool lastLineOnly = false; // a long z of which the help shows only the last line
    std::string notes = {};    // the record a command of the Commands menu puts into Notes
};

std::span<const WorkedExample> workedExamples();
const WorkedExample &workedExample(const std::string &id);
// The part of a z the example shows: all of it, or its last line.
std::string shownPart(const WorkedExample &e, const std::string &z);
