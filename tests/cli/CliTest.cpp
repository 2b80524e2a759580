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
    EXPECT_EQ(mul.err, "x is not an integer polynomial\n");
    // A failure's reason follows the window's message.
    EXPECT_EQ(cli({"add", "--x", "x^^2"}).err, "Bad entry (exponent expected at position 3)\n");
    EXPECT_EQ(cli({"factor", "--x", "x^1000000 + x + 1", "--p", "2"}).err,
              "Bad entry (degree 1000000 is past this command's limit of 32768)\n");
    // Eval has no handler of its own: its failure is described, still with exit 1.
    const CliRun eval = cli({"eval", "--x", "x^^2", "--y", "1"});
    EXPECT_EQ(eval.code, 1);
    EXPECT_EQ(eval.out, "");
    EXPECT_NE(eval.err, "");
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
         "Bad entry (degree 100000 is past this command's limit of 12589)"},
        {{"div", "--x", "x^20000", "--y", "x^2 + 1/7 x + 1"}, 1, "past this command's limit"},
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
