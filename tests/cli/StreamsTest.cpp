#include "tests/cli/Shell.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// What varnex-cli does when its output is lost, its input cannot be read, its memory
// runs out or its options do not fit: each says so on standard error, with its exit
// status, or reads what a person meant.
TEST(CliStreams, EveryFaultOfTheProcessIsSaid) {
    const struct {
        std::string script;
        int code;
        std::string out, err; // err: a part of it ("" for none at all)
    } cases[] = {
        {"$CLI add --x x --y 1 > /dev/full", 1, "",
         "varnex-cli: standard output cannot be written (No space left on device)"},
        {"$CLI add --x x --y 1 >&-", 1, "", "standard output cannot be written"},
        // The reader gone with SIGPIPE ignored: the write fails instead of ending us.
        {"trap '' PIPE; $CLI primpolys --p 2 --m 20 | true; exit ${PIPESTATUS[0]}", 1, "",
         "standard output cannot be written (Broken pipe)"},
        {"$CLI add --x - --y 1 < /tmp", 2, "", "varnex-cli: standard input cannot be read"},
        {"$CLI add --x - --y 1 <&-", 2, "", "varnex-cli: standard input cannot be read"},
        {"$CLI add --x - --y -", 2, "", "standard input can fill one box only"},
        // The same stream under another name: y would silently read nothing.
        {"$CLI add --x @/dev/stdin --y -", 2, "",
         "standard input can fill one box only: --x @/dev/stdin and --y -"},
        {"$CLI --serve --latex", 2, "", "varnex-cli: --serve takes no options"},
        {"$CLI --serve --x 1", 2, "", "varnex-cli: --serve takes no options"},
        // A byte-order mark opening a box file or standard input is not part of the text.
        {"printf '\\xEF\\xBB\\xBFx^2 + 1\\n' > f; $CLI add --x @f --y 1", 0, "x^2 + 2\n", ""},
        {"printf '\\xEF\\xBB\\xBFx^2 + 1' | $CLI add --x - --y 1", 0, "x^2 + 2\n", ""},
        // One polynomial a line is not one box: refused, pointing to batch.
        {"printf 'x^2 + 1\\nx + 3\\n' > f; $CLI factor --x @f", 2, "",
         "f holds one polynomial a line; as one box its lines are joined into a single other "
         "polynomial. For an answer a line, use varnex-cli batch --command NAME < f"},
        // One polynomial wrapped over lines reads as before.
        {"printf 'x^2 +\\n3\\n' > f; $CLI add --x @f", 0, "x^2 + 3\n", ""},
        {"printf 'x^2\\n+ 3\\n\\n' > f; $CLI add --x @f", 0, "x^2 + 3\n", ""},
        {"printf 'x^2 + 1\\n' > f; $CLI add --x @f", 0, "x^2 + 1\n", ""},
#if !defined(__SANITIZE_ADDRESS__) // it cannot run under an address-space ceiling
        {"ulimit -v 80000; $CLI factor --x 'x^2 + 1'", 1, "", "varnex-cli: out of memory\n"},
        {"ulimit -v 60000; $CLI pow --x 'x + 1' --y 20000 --p 65537", 1, "",
         "varnex-cli: out of memory\n"},
        {"ulimit -v 60000; $CLI roots --x 'x^1000 + x + 1'", 1, "", "varnex-cli: out of memory\n"},
#endif
    };
    for (const auto &c : cases) {
        const ShellRun run = runShell(c.script);
        EXPECT_EQ(run.code, c.code) << c.script << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.script;
        if (c.err.empty())
            EXPECT_EQ(run.err, "") << c.script;
        else
            EXPECT_NE(run.err.find(c.err), std::string::npos) << c.script << "\n" << run.err;
    }
}

} // namespace
