#include "cli/Cli.h"
#include "cli/Serve.h"
#include "commands/Framing.h"
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

struct CliRun {
    int code;
    std::string out, err;
};

CliRun cli(std::vector<std::string> args, const std::string &input = "") {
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

TEST(Cli, LatexWritesEachResultAsTheWindowCopiesIt) {
    EXPECT_EQ(cli({"div", "--latex", "--x", "x^2 - 3x + 2", "--y", "2x + 3"}).out,
              "\\frac{1}{2}x - \\frac{9}{4}\n\\frac{35}{4}\n");
    EXPECT_EQ(cli({"factor", "--x", "x^3 - x^2", "--latex"}).out,
              "There are 2 irreducible factors:\n\\[ x^{2}(x - 1) \\]\n");
    EXPECT_EQ(cli({"roots", "--x", "x^2 + 1", "--latex"}).out, "i, -i\n");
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
    // Eval has no handler of its own: its failure is described, still with exit 1.
    const CliRun eval = cli({"eval", "--x", "x", "--y", "1 +"});
    EXPECT_EQ(eval.code, 1);
    EXPECT_EQ(eval.out, "");
    EXPECT_EQ(eval.err, "a term is missing after '+' at position 4 (In y, at character 4: a term "
                        "is missing after '+'.)\n");
}

// A folder of its own under the temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnex-cli-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string &name, const std::string &text) const {
        const auto path = path_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

TEST(Cli, ReadsBoxesFromFilesAndStandardInput) {
    const TempFolder folder;
    const std::string x = folder.file("x.txt", "x^2 +\n3\n");
    EXPECT_EQ(cli({"add", "--x", "@" + x, "--y", "-"}, "x\n").out, "x^2 + x + 3\n");
}

// A box file that is missing, a folder, or endless is a usage error naming it.
TEST(Cli, RefusesBoxFilesItCannotReadWhole) {
    const TempFolder folder;
    const std::string big = folder.file("big.txt", std::string(maxBoxBytes + 1, '1'));
    const struct {
        std::string file, reason;
    } cases[] = {
        {"/no/such/file", "cannot be read"},
        {folder.path(), "is a folder"},
        {"/dev/zero", "is larger than 64 MiB"},
        {big, "is larger than 64 MiB"},
    };
    for (const auto &c : cases) {
        const CliRun r = cli({"add", "--x", "@" + c.file});
        EXPECT_EQ(r.code, 2) << c.file;
        EXPECT_NE(r.err.find(c.file + " " + c.reason), std::string::npos) << r.err;
    }
    const CliRun endless = cli({"add", "--x", "-"}, std::string(maxBoxBytes + 1, '1'));
    EXPECT_EQ(endless.code, 2);
    EXPECT_NE(endless.err.find("standard input is larger than 64 MiB"), std::string::npos);
}

// The worker mode answers each request in turn, with progress for a long table.
TEST(Cli, ServeAnswersEveryRequest) {
    const TempFolder folder;
    const std::string requests = encodeRequest({"add", {"x", "1", "", "", "", ""}}) +
                                 encodeRequest({"frobnicate", {}}) +
                                 encodeRequest({"eval", {"x^^2", "1", "", "", "", ""}}) +
                                 encodeRequest({"primpolys", {"", "", "", "", "2", "20"}}) +
                                 encodeRequest({"div", {"x^2 - 3x + 2", "x + 3", "", "", "", ""}});
    const std::string in = folder.file("in", requests), out = folder.file("out", "");
    const int inFd = open(in.c_str(), O_RDONLY), outFd = open(out.c_str(), O_WRONLY);
    EXPECT_EQ(serve(inFd, outFd), 0);
    close(inFd);
    close(outFd);
    std::ifstream file(out, std::ios::binary);
    MessageReader reader;
    reader.feed(std::string(std::istreambuf_iterator<char>(file), {}));
    std::vector<Outcome> outcomes;
    int progress = 0;
    for (auto m = reader.next(); !m.empty(); m = reader.next()) {
        const Reply reply = toReply(m);
        if (reply.kind == Reply::Kind::Progress) ++progress;
        if (reply.kind == Reply::Kind::Outcome) outcomes.push_back(reply.outcome);
    }
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[0], Outcome::result("x + 1"));
    EXPECT_EQ(outcomes[1], Outcome::say("unknown command frobnicate"));
    EXPECT_TRUE(outcomes[2].message); // Eval's failure, described
    EXPECT_EQ(outcomes[3].z->substr(0, 15), "x^20 + x^3 + 1\n");
    EXPECT_EQ(outcomes[4], Outcome::result("x - 6", "20"));
    EXPECT_GT(progress, 10);
}

TEST(Cli, UsageErrorsExitTwo) {
    for (const auto &args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"add", "--q", "1"}, {"add", "--x"}, {"add", "x"}}) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: varnex-cli COMMAND"), std::string::npos);
    }
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char *name : {"add", "sub", "mul", "div", "xmody", "pow", "gcd", "xmodp", "eval",
                             "factor", "roots", "primpolys", "gengroup", "zechlogs"})
        EXPECT_NE(help.out.find(std::string("  ") + name + "\t"), std::string::npos) << name;
}

} // namespace
