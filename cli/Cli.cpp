#include "cli/Cli.h"
#include "cli/InspectArguments.h"
#include "commands/CommandTable.h"
#include "commands/Latex.h"
#include "dist/Version.h"
#include "engine/Limits.h"
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace {

constexpr const char *usage =
    "usage: varnex-cli COMMAND [--latex] [--x TEXT] [--y TEXT] [--z TEXT] [--r TEXT] [--p TEXT]\n"
    "                  [--m TEXT]\n"
    "       varnex-cli --serve\n"
    "       varnex-cli --help | --version";

void printHelp(std::ostream &out) {
    out << usage << "\n\nTEXT is a box's text; @FILE reads it from a file, - from standard input.\n"
        << "--latex writes the result as LaTeX, as the window's Edit > Copy as LaTeX does.\n"
        << "\nCommands:\n";
    for (const auto &c : allCommands())
        out << "  " << c.name << "\t" << c.caption << "\n";
    out << "\n--serve runs many commands through one process: it reads requests on standard\n"
        << "input and answers each on standard output until its input ends. A message is a\n"
        << "run of fields, each its length in decimal, a newline and that many bytes:\n"
        << "  request: \"request\", COMMAND, x, y, z, r, p, m\n"
        << "  answers: \"progress\", PERCENT (any number of them), then\n"
        << "           \"outcome\", PRESENT, z, r, MESSAGE, REASON, PLACE, ROOTS\n"
        << "           (PRESENT: the letters of zrmwlf given; w: the REASON for a failure;\n"
        << "           l: its PLACE, \"x 6 7\"; f: Find Roots' ROOTS, a line each:\n"
        << "           \"re im valueRe valueIm multiplicity radius\")\n"
        << "           or \"memory\" when the computation ran out of memory (the process ends).\n";
}

struct UsageError {
    std::string what;
};

// Reads a whole stream of at most maxBoxFileBytes; `name` says what it is in a message.
std::string readCapped(std::istream &in, const std::string &name) {
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > limits::maxBoxFileBytes)
            throw UsageError{name + " is larger than " +
                             std::to_string(limits::maxBoxFileBytes / limits::mebibyte) + " MiB"};
    }
    if (in.bad()) throw UsageError{name + " cannot be read"};
    return text;
}

std::string boxText(const std::string &value, std::istream &in) {
    if (value == "-") return readCapped(in, "standard input");
    if (value.empty() || value[0] != '@') return value;
    const std::string path = value.substr(1);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw UsageError{path + " is a folder"};
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UsageError{path + " cannot be read"};
    return readCapped(file, path);
}

struct Options {
    Boxes boxes;
    bool latex = false;
};

Options readOptions(const std::vector<std::string> &args, std::istream &in) {
    Options options;
    Boxes &boxes = options.boxes;
    const std::map<std::string, std::string *> fields{{"--x", &boxes.x}, {"--y", &boxes.y},
                                                      {"--z", &boxes.z}, {"--r", &boxes.r},
                                                      {"--p", &boxes.p}, {"--m", &boxes.m}};
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--latex") { // a flag: no value follows
            options.latex = true;
            continue;
        }
        const auto field = fields.find(args[i]);
        if (field == fields.end()) throw UsageError{"unknown option " + args[i]};
        if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
        *field->second = boxText(args[++i], in);
    }
    return options;
}

} // namespace

int runCli(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
           std::ostream &err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printHelp(out);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        out << "varnex-cli " << varnexVersion << "\n";
        return 0;
    }
    if (const auto inspect = inspectArguments(args)) return runCli(*inspect, in, out, err);
    const CommandInfo *command = args.empty() ? nullptr : findCommand(args[0]);
    try {
        if (!command) throw UsageError{args.empty() ? "no command" : "unknown command " + args[0]};
        const Options options = readOptions(args, in);
        const Outcome outcome = runCommand(*command, options.boxes);
        if (outcome.message) {
            err << *outcome.message;
            if (outcome.reason) err << " (" << *outcome.reason << ")";
            err << "\n";
            return 1;
        }
        for (const auto *box : {&outcome.z, &outcome.r}) {
            if (!*box) continue;
            const std::string text =
                options.latex ? toLatex(**box, resultModulus(command->name, options.boxes.p))
                              : **box;
            out << text;
            if (text.empty() || text.back() != '\n') out << "\n";
        }
        return 0;
    } catch (const UsageError &e) {
        err << "varnex-cli: " << e.what << "\n" << usage << "\n";
        return 2;
    }
}
