/*
 * Runs one command from the command line: the arguments fill the boxes, runCommand computes, and
 * the outcome is printed as text or LaTeX. Results go to `out`, failures and usage errors to
 * `err`, and the exit code tells them apart. Wrong use is thrown as UsageError and turned into a
 * message and exit code 2 in one place, at the end of runCli. The options are read in full before
 * the command runs, so a mistake in them computes nothing.
 */
#include "cli/Cli.h"
#include "cli/BoxText.h"
#include "cli/InspectArguments.h"
#include "commands/CommandTable.h"
#include "commands/Latex.h"
#include "dist/Version.h"
#include "engine/Limits.h"
#include <exception>
#include <iostream>
#include <map>
#include <set>

namespace {

constexpr const char *usage =
    "usage: varnex-cli COMMAND [--latex] [--working] [--x TEXT] [--y TEXT] [--z TEXT] [--r TEXT]\n"
    "                  [--p TEXT] [--m TEXT]\n"
    "       varnex-cli batch [-j N] [--command NAME [--y TEXT] ...] < LINES\n"
    "       varnex-cli --serve\n"
    "       varnex-cli --help | --version";

void printHelp(std::ostream &out) {
    out << usage << "\n\nTEXT is a box's text; @FILE reads it from a file, - from standard input.\n"
        << "--latex writes the result as LaTeX, as the window's Edit > Copy as LaTeX does.\n"
        << "--working shows the working of div, gcd and egcd, as the window's Commands menu\n"
        << "puts it into Notes (with --latex, as its Copy Working as LaTeX).\n"
        << "\nCommands:\n";
    // Names and captions come from the command table, so this list follows it; the text around it
    // is fixed and has to be kept in step by hand.
    for (const auto &c : allCommands())
        out << "  " << c.name << "\t" << c.caption << "\n";
    out << "\n--serve runs many commands through one process: it reads requests on standard\n"
        << "input and answers each on standard output until its input ends. A message is a\n"
        << "run of fields, each its length in decimal, a newline and that many bytes:\n"
        << "  request: \"request\", COMMAND, x, y, z, r, p, m\n"
        << "  answers: \"progress\", PERCENT (any number of them), then\n"
        << "           \"outcome\", PRESENT, z, r, MESSAGE, REASON, PLACE, ROOTS, NOTES, LATEX\n"
        << "           (PRESENT: the letters of zrmwlfnt given; w: the REASON for a failure;\n"
        << "           l: its PLACE, \"x 6 7\"; f: Find Roots' ROOTS, a line each:\n"
        << "           \"re im valueRe valueIm multiplicity radius\"; n: a record for Notes;\n"
        << "           t: its LaTeX)\n"
        << "           or \"memory\" when the computation ran out of memory (the process ends).\n"
        << "\nbatch answers many requests, one a line of standard input, each with one line of\n"
        << "JSON on standard output, in input order; blank lines are passed over:\n"
        << "  request: {\"id\": ID, \"command\": COMMAND, \"x\": TEXT, ...}  (boxes x y z r p m)\n"
        << "  answers: {\"id\": ID, \"z\": TEXT, \"r\": TEXT}\n"
        << "           {\"id\": ID, \"message\": TEXT, \"reason\": TEXT, \"place\": \"x 6 7\"}\n"
        << "           {\"id\": ID, \"line\": N, \"error\": TEXT} for a line not understood\n"
        << "--command NAME reads one x a line instead (plain mode; ids are line numbers).\n"
        << "-j N runs N worker processes, 1 to 256 (default: VARNEX_THREADS, else one a core).\n"
        << "A summary goes to standard error.\n";
}

struct Options {
    Boxes boxes;
    bool latex = false, working = false;
};

// Expects args[0] to be the command's name and starts after it. The map holds addresses inside
// `options`, so each value is written straight into its box.
Options readOptions(const std::vector<std::string> &args, std::istream &in) {
    Options options;
    Boxes &boxes = options.boxes;
    const std::map<std::string, std::string *> fields{{"--x", &boxes.x}, {"--y", &boxes.y},
                                                      {"--z", &boxes.z}, {"--r", &boxes.r},
                                                      {"--p", &boxes.p}, {"--m", &boxes.m}};
    std::string fromInput; // the option reading standard input, with its value
    std::set<std::string> given;
    for (size_t i = 1; i < args.size(); ++i) {
        // Flags are not entered in `given`, so repeating one is accepted.
        if (args[i] == "--latex" || args[i] == "--working") { // flags: no value follows
            (args[i] == "--latex" ? options.latex : options.working) = true;
            continue;
        }
        const auto field = fields.find(args[i]);
        if (field == fields.end()) throw UsageError{"unknown option " + args[i]};
        // The later one would silently win.
        if (!given.insert(args[i]).second) throw UsageError{args[i] + " is given twice"};
        // Comes before args[i + 1] is touched. The next argument is taken whatever it looks like:
        // "--x --y" puts the text "--y" into x.
        if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
        // The first box would read the stream to its end and leave nothing for a second. The
        // option is kept with its value for the message, as in "--x - and --y @/dev/stdin".
        if (readsStandardInput(args[i + 1])) {
            std::string option = args[i];
            option.append(" ").append(args[i + 1]);
            if (!fromInput.empty()) {
                std::string reason = "standard input can fill one box only: ";
                reason.append(fromInput).append(" and ").append(option);
                throw UsageError{reason};
            }
            fromInput = option;
        }
        *field->second = boxText(args[++i], in);
    }
    return options;
}

} // namespace

int runCli(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
           std::ostream &err) {
    // Holds only when it stands alone: with more arguments it can reach the loop below, which
    // refuses it.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printHelp(out);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "varnex-cli " << varnexVersion << "\n";
        return 0;
    }
    // May be null until the test further down, since inspectArguments gets to accept the arguments
    // first.
    const CommandInfo *command = args.empty() ? nullptr : findCommand(args[0]);
    try {
        if (const auto inspect = inspectArguments(args)) return runCli(*inspect, in, out, err);
        // main() runs "--serve" alone; anything after it is a mistake.
        for (const char *alone : {"--serve", "--help", "-h", "--version"})
            if (!args.empty() && args[0] == alone)
                throw UsageError{std::string(alone) + " takes no options"};
        if (!command) throw UsageError{args.empty() ? "no command" : "unknown command " + args[0]};
        const Options options = readOptions(args, in);
        // A command that can show its working has a second table entry under a longer name, such
        // as "gcd --working"; `command` moves to that entry, and null means there is none.
        if (options.working && !(command = findCommand(args[0] + " --working")))
            throw UsageError{args[0] + " has no working to show"};
        const Outcome outcome = runCommand(*command, options.boxes);
        // A failure writes nothing to `out`, so a reader of the results never takes its message
        // for one.
        if (outcome.message) {
            err << *outcome.message;
            if (outcome.reason) err << " (" << *outcome.reason << ")";
            err << "\n";
            return 1;
        }
        if (outcome.notes) { // the record for Notes stands for the boxes
            // With --latex but no LaTeX in the outcome, the plain notes are written. z and r are
            // passed over, and no newline is added.
            out << (options.latex && outcome.latex ? *outcome.latex : *outcome.notes);
            return 0;
        }
        // z comes before r, and one that is absent prints nothing. The addresses also tell the two
        // apart below, where resultContext wants the box's letter.
        for (const auto *box : {&outcome.z, &outcome.r}) {
            if (!*box) continue;
            const std::string latex =
                options.latex ? toLatex(**box, resultContext(command->name, options.boxes.p,
                                                             box == &outcome.z ? 'z' : 'r'))
                              : "";
            const std::string &text = options.latex ? latex : **box; // no copy of a plain result
            out << text;
            // A result that is present but empty still prints a blank line, so with both present r
            // does not move up into z's place.
            if (text.empty() || text.back() != '\n') out << "\n";
        }
        return 0;
    } catch (const UsageError &e) {
        // Only UsageError is handled here; other exceptions pass on to runCli's caller.
        err << "varnex-cli: " << e.what << "\n" << usage << "\n";
        return 2;
    }
}
