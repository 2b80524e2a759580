#include "cli/Cli.h"
#include "commands/CommandTable.h"
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

constexpr const char *usage =
    "usage: varnex-cli COMMAND [--x TEXT] [--y TEXT] [--z TEXT] [--r TEXT] [--p TEXT] [--m TEXT]";

void printHelp(std::ostream &out) {
    out << usage << "\n\nTEXT is a box's text; @FILE reads it from a file, - from standard input.\n"
        << "\nCommands:\n";
    for (const auto &c : allCommands())
        out << "  " << c.name << "\t" << c.caption << "\n";
}

struct UsageError {
    std::string what;
};

std::string boxText(const std::string &value, std::istream &in) {
    if (value == "-") return std::string(std::istreambuf_iterator<char>(in), {});
    if (!value.empty() && value[0] == '@') {
        std::ifstream file(value.substr(1), std::ios::binary);
        if (!file) throw UsageError{"cannot read " + value.substr(1)};
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    return value;
}

Boxes readBoxes(const std::vector<std::string> &args, std::istream &in) {
    Boxes boxes;
    const std::map<std::string, std::string *> fields{{"--x", &boxes.x}, {"--y", &boxes.y},
                                                      {"--z", &boxes.z}, {"--r", &boxes.r},
                                                      {"--p", &boxes.p}, {"--m", &boxes.m}};
    for (size_t i = 1; i < args.size(); i += 2) {
        const auto field = fields.find(args[i]);
        if (field == fields.end()) throw UsageError{"unknown option " + args[i]};
        if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
        *field->second = boxText(args[i + 1], in);
    }
    return boxes;
}

} // namespace

int runCli(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
           std::ostream &err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printHelp(out);
        return 0;
    }
    const CommandInfo *command = args.empty() ? nullptr : findCommand(args[0]);
    try {
        if (!command) throw UsageError{args.empty() ? "no command" : "unknown command " + args[0]};
        const Outcome outcome = command->run(readBoxes(args, in));
        if (outcome.message) {
            err << *outcome.message << "\n";
            return 1;
        }
        for (const auto *text : {&outcome.z, &outcome.r}) {
            if (!*text) continue;
            out << **text;
            if ((*text)->empty() || (*text)->back() != '\n') out << "\n";
        }
        return 0;
    } catch (const UsageError &e) {
        err << "varnex-cli: " << e.what << "\n" << usage << "\n";
        return 2;
    } catch (const std::exception &e) {
        // Eval and PrimPolys have no handler of their own; their failures end here.
        err << e.what() << "\n";
        return 1;
    }
}
