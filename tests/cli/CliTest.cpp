#include "cli/Cli.h"
#include "cli/Serve.h"
#include "commands/CommandTable.h"
#include "commands/Framing.h"
#include "commands/WorkedExamples.h"
#include "engine/Limits.h"
#include "tests/cli/Shell.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct CliRun {
    int code;
    std::string out, err;
};

CliRun cli(const std::vector<std::string> &args, const std::string &input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = runCli(args, in, out, err);
    return {code, out.str(), err.str()};
}

TEST(Cli, PrintsTheResultOfZ) {
    const CliRun add = cli({"add", "--x", "x^2 - 3x + 2", "--y", "x + 3"});
    EXPECT_EQ(add.code, 0);
    EXPECT_EQ(add.out, "x^2 - 2x + 5\n");
    EXPECT_EQ(add.err, "");
    EXPECT_EQ(cli({"sub", "--p", "2", "--x", "3x^2 + 2x - 5", "--y", "x"}).out, "x^2 + x + 1\n");
    EXPECT_EQ(cli({"div", "--x", "x^2 - 3x + 2", "--y", "x + 3"}).out, "x - 6\n20\n");
    EXPECT_EQ(cli({"zechlogs", "--p", "3", "--x", "x^2 - x - 1"}).out, "4, 2, 7, 6, -1, 3, 5, 1\n");
}

// varnex-cli prints z, then r, each ending in a newline.
TEST(Cli, GivesEveryWorkedExample) {
    for (const WorkedExample &e : workedExamples()) {
        const CliRun run =
            cli({e.command, "--x", e.in.x, "--y", e.in.y, "--p", e.in.p, "--m", e.in.m});
        ASSERT_EQ(run.code, 0) << e.id << ": " << run.err;
        const auto withNewline = [](const std::string &s) {
            return s.ends_with('\n') ? s : s + '\n';
        };
        if (!e.notes.empty()) // a record for Notes is what varnex-cli prints
            EXPECT_EQ(run.out, e.notes) << e.id;
        else if (e.lastLineOnly)
            EXPECT_EQ(shownPart(e, run.out), e.z) << e.id;
        else
            EXPECT_EQ(run.out, withNewline(e.z) + (e.r.empty() ? "" : withNewline(e.r))) << e.id;
    }
}

TEST(Cli, LatexWritesEachResultAsTheWindowCopiesIt) {
    EXPECT_EQ(cli({"div", "--latex", "--x", "x^2 - 3x + 2", "--y", "2x + 3"}).out,
              "Quotient: \\( \\frac{1}{2}x - \\frac{9}{4} \\)\nRemainder: \\( \\frac{35}{4} \\)\n");
    EXPECT_EQ(cli({"factor", "--x", "x^3 - x^2", "--latex"}).out,
              "There are 2 irreducible factors:\n\\[ x^{2}(x - 1) \\]\n");
    EXPECT_EQ(cli({"roots", "--x", "x^2 + 1", "--latex", "--p", "17"}).out,
              "\\( i, \\allowbreak -i \\)\n");
    // The modulus p, as the window gives it for a result computed modulo p.
    EXPECT_EQ(cli({"add", "--latex", "--p", "17", "--x", "x^2 + 9", "--y", "9"}).out,
              "\\( x^{2} + 1 \\pmod{17} \\)\n");
    EXPECT_EQ(cli({"factor", "--latex", "--p", "17", "--x", "x^2 - 1"}).out,
              "There are 2 irreducible factors over $\\mathbb{F}_{17}$:\n\\[ (x + 1)(x - 1) \\]\n"
              "Product over $\\mathbb{F}_{17}$: \\( x^{2} - 1 \\).\n"
              "Product over $\\mathbb{Z}$: \\( x^{2} - 1 \\).\n");
    const CliRun refused = cli({"mul", "--latex", "--p", "7", "--x", "1/2 x"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.out, "");
}

TEST(Cli, MessagesGoToStandardErrorWithExitOne) {
    const CliRun mul = cli({"mul", "--p", "7", "--x", "1/2 x"});
    EXPECT_EQ(mul.code, 1);
    EXPECT_EQ(mul.out, "");
    // A failure's reason, the window's informative text, follows the window's message.
    EXPECT_EQ(mul.err, "x is not an integer polynomial (In x: the coefficient of x is 1/2, not a "
                       "whole number; working modulo 7 takes whole numbers.)\n");
    EXPECT_EQ(cli({"add", "--x", "x^^2"}).err,
              "Bad entry (In x, at character 3: an exponent is missing after '^'.)\n");
    EXPECT_EQ(cli({"factor", "--x", "x^1000000 + x + 1", "--p", "2"}).err,
              "Bad entry (In x: degree 1000000 is past Factor's limit of 32768.)\n");
    // Eval has no handler of its own: its failure is described, the clause said once, still
    // with exit 1.
    const CliRun eval = cli({"eval", "--x", "x", "--y", "1 +"});
    EXPECT_EQ(eval.code, 1);
    EXPECT_EQ(eval.out, "");
    EXPECT_EQ(eval.err, "Bad entry (In y, at character 4: a term is missing after '+'.)\n");
}

// Jobs a hostile user tried: each is refused at once with its reason, or answered
// (how fast, the benchmarks say).
TEST(Cli, HostileJobsAreRefusedUpFrontOrAnswered) {
    const std::string googol = "1" + std::string(200, '0');
    const struct {
        std::vector<std::string> args;
        int code;
        std::string text; // a part of standard output, or of standard error on a refusal
    } cases[] = {
        {{"eval", "--x", "x^1000000", "--y", std::string(50000, '9')},
         1,
         "result too large: about 47684 MiB of text, at most 64 MiB"},
        {{"eval", "--x", "x^1000000", "--y", googol}, 1, "about 191 MiB of text, at most 64 MiB"},
        {{"div", "--x", "x^100000", "--y", "x + 1/7"},
         1,
         "Bad entry (In x: degree 100000 is past Div's limit of 12589.)"},
        {{"div", "--x", "x^20000", "--y", "x^2 + 1/7 x + 1"}, 1, "past Div's limit"},
        {{"div", "--x", "x^2000 + 1", "--y", "x^2 + 1/7 x + 1"}, 0, "x^1998 - 1/7 x^1997"},
        {{"xmody", "--x", "x^100000", "--y", "x^2 + 1/7 x + 1"}, 0, "/"},
        {{"factor", "--x", "x^10006 - 4"}, 0, "Irreducible Factors = 2\nx^5003 + 2\nx^5003 - 2\n"},
        {{"factor", "--x", "x^32768 - 1"}, 0, "Irreducible Factors = 16\nx + 1\nx - 1\nx^2 + 1\n"},
        // The highest degree x^yInt writes reads back.
        {{"pow", "--x", "x", "--y", "4194304"}, 0, "x^4194304\n"},
        {{"pow", "--x", "x", "--y", "4194305"}, 1, "result too large"},
        {{"eval", "--x", "x^4194304 - 1", "--y", "1"}, 0, "0\n"},
        {{"mul", "--x", "x^4194304", "--y", "x"},
         1,
         "result too large: degree 4194305, at most 4194304"},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args[2] << "\n" << r.err;
        EXPECT_NE((c.code == 0 ? r.out : r.err).find(c.text), std::string::npos)
            << c.args[0] << " " << c.args[2] << "\n"
            << r.out.substr(0, 200) << r.err;
    }
}

TEST(Cli, ReadsBoxesFromFilesAndStandardInput) {
    const TempFolder folder;
    const std::string x = folder.file("x.txt", "x^2 +\n3\n");
    EXPECT_EQ(cli({"add", "--x", "@" + x, "--y", "-"}, "x\n").out, "x^2 + x + 3\n");
}

struct UnreadableBox {
    std::string file, reason;
};

void expectRefused(const std::vector<UnreadableBox> &cases) {
    for (const auto &c : cases) {
        const CliRun r = cli({"add", "--x", "@" + c.file});
        EXPECT_EQ(r.code, 2) << c.file;
        EXPECT_NE(r.err.find(c.file + " " + c.reason), std::string::npos) << r.err;
    }
}

// A box file that is missing or a folder is a usage error naming it.
TEST(Cli, RefusesBoxFilesItCannotRead) {
    const TempFolder folder;
    expectRefused({{"/no/such/file", "cannot be read"}, {folder.path(), "is a folder"}});
}

// A box file or standard input past the cap, or endless, is a usage error naming it.
TEST(SlowCli, RefusesBoxesPastTheCap) {
    const TempFolder folder;
    const std::string big = folder.file("big.txt", std::string(limits::maxBoxFileBytes + 1, '1'));
    expectRefused({{"/dev/zero", "is larger than 64 MiB"}, {big, "is larger than 64 MiB"}});
    const CliRun endless = cli({"add", "--x", "-"}, std::string(limits::maxBoxFileBytes + 1, '1'));
    EXPECT_EQ(endless.code, 2);
    EXPECT_NE(endless.err.find("standard input is larger than 64 MiB"), std::string::npos);
}

struct Served {
    int code;
    std::vector<Outcome> outcomes;
    int progress = 0;
    std::string err;
};

// Runs the worker mode on the given input and reads back what it wrote.
Served serveInput(const std::string &input) {
    const TempFolder folder;
    const std::string in = folder.file("in", input), out = folder.file("out", "");
    const int inFd = open(in.c_str(), O_RDONLY), outFd = open(out.c_str(), O_WRONLY);
    std::ostringstream err;
    Served served{serve(inFd, outFd, err), {}, 0, {}};
    served.err = err.str();
    close(inFd);
    close(outFd);
    std::ifstream file(out, std::ios::binary);
    MessageReader reader;
    reader.feed(std::string(std::istreambuf_iterator<char>(file), {}));
    for (auto m = reader.next(); !m.empty(); m = reader.next()) {
        const Reply reply = toReply(m);
        if (reply.kind == Reply::Kind::Progress) ++served.progress;
        if (reply.kind == Reply::Kind::Outcome) served.outcomes.push_back(reply.outcome);
    }
    return served;
}

// The worker mode answers each request in turn, with progress for a long table.
TEST(Cli, ServeAnswersEveryRequest) {
    const std::string requests = encodeRequest({"add", {"x", "1", "", "", "", ""}}) +
                                 encodeRequest({"frobnicate", {}}) +
                                 encodeRequest({"eval", {"x^^2", "1", "", "", "", ""}}) +
                                 encodeRequest({"primpolys", {"", "", "", "", "2", "20"}}) +
                                 encodeRequest({"div", {"x^2 - 3x + 2", "x + 3", "", "", "", ""}});
    const Served served = serveInput(requests);
    EXPECT_EQ(served.code, 0);
    EXPECT_EQ(served.err, "");
    const std::vector<Outcome> &outcomes = served.outcomes;
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[0], Outcome::result("x + 1"));
    EXPECT_EQ(outcomes[1], Outcome::say("unknown command frobnicate"));
    EXPECT_TRUE(outcomes[2].message); // Eval's failure, described
    EXPECT_EQ(outcomes[3].z->substr(0, 15), "x^20 + x^3 + 1\n");
    EXPECT_EQ(outcomes[4], Outcome::result("x - 6", "20"));
    EXPECT_GT(served.progress, 10);
}

// Input that is not a run of requests stops the worker with exit 2 and one line saying
// why, after answering every whole request before it.
TEST(Cli, ServeStopsOnBrokenInputWithItsReason) {
    const std::string add = encodeRequest({"add", {"x", "1", "", "", "", ""}});
    const struct {
        std::string input, reason;
        size_t answered;
    } cases[] = {
        {"abc\n", "does not start with its length", 0},
        {"99999999999\n", "past the limit", 0},
        {"12345678901234", "more than 10 digits", 0},
        {add.substr(0, add.size() - 2), "the input ended inside a request", 0},
        {add + "garbage\n", "does not start with its length", 1},
        {add + add + "3\nfoo", "unknown message kind \"foo\"", 2},
        {encodeOutcome(Outcome::say("hi")), "expected a request", 0},
    };
    for (const auto &c : cases) {
        const Served served = serveInput(c.input);
        EXPECT_EQ(served.code, 2) << c.input;
        EXPECT_EQ(served.outcomes.size(), c.answered) << c.input;
        EXPECT_EQ(served.err.rfind("varnex-cli --serve: ", 0), 0u) << served.err;
        EXPECT_NE(served.err.find(c.reason), std::string::npos) << served.err;
        EXPECT_EQ(served.err.find('\n'), served.err.size() - 1) << served.err;
    }
}

// The body of a request for an unknown command is skipped as it arrives, and the
// worker goes on with the next request.
TEST(Cli, ServeSkipsTheBodyOfAnUnknownCommand) {
    const std::string big(std::size_t{8} << 20, 'x');
    const Served served = serveInput(encodeRequest({"frobnicate", {big, big, "", "", "", ""}}) +
                                     encodeRequest({"add", {"x", "1", "", "", "", ""}}));
    EXPECT_EQ(served.code, 0);
    ASSERT_EQ(served.outcomes.size(), 2u);
    EXPECT_EQ(served.outcomes[0], Outcome::say("unknown command frobnicate"));
    EXPECT_EQ(served.outcomes[1], Outcome::result("x + 1"));
}

// Killed outright, the window closes nothing the worker waits on while it computes:
// the worker must end with it, not live on as an orphan.
TEST(Cli, TheWorkerEndsWithItsWindow) {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); // the orphan comes to us
    int input[2], report[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(report), 0);
    const pid_t window = fork();
    ASSERT_GE(window, 0);
    if (window == 0) {
        const pid_t worker = fork();
        if (worker == 0) {
            dup2(input[0], 0);
            execl(VARNEX_CLI, VARNEX_CLI, "--serve", nullptr);
            _exit(127);
        }
        (void)!write(report[1], &worker, sizeof worker);
        pause();
        _exit(0);
    }
    pid_t worker = 0;
    ASSERT_EQ(read(report[0], &worker, sizeof worker), static_cast<ssize_t>(sizeof worker));
    usleep(200'000); // the worker is up and waiting for requests; its input stays open
    kill(window, SIGKILL);
    waitpid(window, nullptr, 0);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 200 && ended == 0; ++i) {
        ended = waitpid(worker, &status, WNOHANG);
        if (ended == 0) usleep(50'000);
    }
    if (ended == 0) {
        kill(worker, SIGKILL);
        waitpid(worker, nullptr, 0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    for (int fd : {input[0], input[1], report[0], report[1]})
        close(fd);
    ASSERT_EQ(ended, worker) << "the worker outlived its window";
    EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status));
}

TEST(Cli, UsageErrorsExitTwo) {
    for (const auto &args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"add", "--q", "1"}, {"add", "--x"}, {"add", "x"}}) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: varnex-cli COMMAND"), std::string::npos);
    }
    // What would otherwise be passed over in silence.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } said[] = {
        {{"add", "--x", "1", "--x", "2"}, "--x is given twice"},
        {{"add", "--x", "@", "--y", "1"}, "@ must be followed by a file name"},
        {{"--version", "add"}, "--version takes no options"},
        {{"--help", "--x", "1"}, "--help takes no options"},
        {{"--serve", "--latex"}, "--serve takes no options"},
        {{"inspect", "--x", "x + 1", "--n", "3", "--n", "4"}, "--n is given twice"},
        {{"inspect", "--x", "x + 1", "--n"}, "--n needs a value"},
    };
    for (const auto &c : said) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, 2) << c.reason;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("varnex-cli: " + c.reason + "\n")) << r.err;
    }
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const CommandInfo &c : allCommands())
        EXPECT_NE(help.out.find(std::string("  ").append(c.name) + "\t"), std::string::npos)
            << c.name;
}

// --working picks the command's working, written as Notes gets it or, with --latex, as
// Copy Working as LaTeX copies it; a command with no working refuses the flag.
TEST(Cli, WorkingIsAFlagOfDivGcdAndEgcd) {
    for (const char *command : {"div", "gcd", "egcd"}) {
        const Boxes boxes{"x^3 - 1", "x^2 + 1", "", "", "7", ""};
        const Outcome expected = findCommand(std::string(command) + " --working")->run(boxes);
        const CliRun text = cli({command, "--working", "--x", boxes.x, "--y", boxes.y, "--p", "7"});
        EXPECT_EQ(text.code, 0) << text.err;
        EXPECT_EQ(text.out, expected.notes.value_or("<none>"));
        const CliRun latex =
            cli({command, "--latex", "--x", boxes.x, "--working", "--y", boxes.y, "--p", "7"});
        EXPECT_EQ(latex.out, expected.latex.value_or("<none>"));
    }
    const CliRun add = cli({"add", "--working", "--x", "1"});
    EXPECT_EQ(add.code, 2);
    EXPECT_NE(add.err.find("add has no working to show"), std::string::npos) << add.err;
    EXPECT_EQ(cli({"egcd", "--x", "x^2 - 1", "--y", "x^2 + 2x + 1", "--latex"}).out,
              "\\( g = x + 1 \\), \\( s = -\\frac{1}{2} \\), \\( t = \\frac{1}{2} \\).\n");
    EXPECT_EQ(cli({"factorq", "--x", "-4x^2 + 1"}).out,
              "Irreducible Factors = 2\nconstant: -1\n2 x + 1\n2 x - 1\n");
    EXPECT_EQ(cli({"factorq", "--x", "-4x^2 + 1", "--latex"}).out,
              "There are 2 irreducible factors:\n\\[ -1 \\cdot (2x + 1)(2x - 1) \\]\n");
}

// inspect's lines are a contract: every key, in its order, and N given as --n.
TEST(Cli, InspectPrintsOneLinePerFactAndTakesN) {
    const CliRun run = cli({"inspect", "--x", "0x11021", "--p", "2", "--y", "x^2", "--n", "10^30"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> keys;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        keys.push_back(line.substr(0, line.find(": ")));
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "degree", "irreducible", "factors", "order of x", "primitive", "p^d - 1",
                        "roots in GF(p)", "crc normal", "crc reversed", "crc koopman", "crc full",
                        "minimal polynomial of y", "order of y", "power"}));
    EXPECT_NE(run.out.find("\norder of x: 32767\n"), std::string::npos) << run.out;
    // The same N through the window's box m.
    EXPECT_EQ(cli({"inspect", "--x", "0x11021", "--p", "2", "--y", "x^2", "--m", "10^30"}).out,
              run.out);
    const CliRun bad = cli({"inspect", "--x", "x^2 + 1", "--p", "3", "--n", "1/2"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "Bad entry (In N (box m): the exponent must be a whole number ≥ 0.)\n");
    EXPECT_EQ(cli({"inspect", "--n"}).code, 2);
}

TEST(Cli, VersionIsNotACommand) {
    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("varnex-cli [0-9]+\\.[0-9]+\n")))
        << version.out;
    EXPECT_EQ(version.err, "");
}

} // namespace
