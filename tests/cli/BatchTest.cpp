#include "tests/cli/Shell.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// One batch of every kind of line, each with its answer: results, failures with their
// reason and place, lines not understood, blank lines passed over.
TEST(Batch, AnswersEveryLineInInputOrder) {
    const struct {
        std::string line, answer; // answer "" for a line that asks nothing
    } cases[] = {
        {R"({"id": 1, "command": "add", "x": "x^2 - 3x + 2", "y": "x + 3"})",
         R"({"id":1,"z":"x^2 - 2x + 5"})"},
        {R"({"command": "div", "x": "x^2 - 3x + 2", "y": "x + 3"})", R"({"z":"x - 6","r":"20"})"},
        {R"({"id": "p as a number", "command": "sub", "p": 2, "x": "3x^2 + 2x - 5", "y": "x"})",
         R"({"id":"p as a number","z":"x^2 + x + 1"})"},
        {R"({"id": [7], "command": "mul", "p": "7", "x": "1/2 x"})",
         R"({"id":[7],"message":"x is not an integer polynomial","reason":"In x: the coefficient of x is 1/2, not a whole number; working modulo 7 takes whole numbers.","place":"x 0 5"})"},
        {"", ""},
        {"   \t", ""},
        {"not json", R"({"line":7,"error":"the line is not valid JSON"})"},
        {R"({"id": 9, "command": "frobnicate"})",
         R"({"id":9,"line":8,"error":"unknown command \"frobnicate\""})"},
        {R"({"command": "add", "x": "x", "q": "1"})", R"({"line":9,"error":"unknown key \"q\""})"},
        {R"({"x": "x"})", R"({"line":10,"error":"no \"command\""})"},
        {R"(["add"])", R"({"line":11,"error":"the line is not a JSON object"})"},
        {R"({"command": "add", "x": ["x"]})",
         R"({"line":12,"error":"\"x\" is not a string or a number"})"},
        {R"({"command": "add", "x": "caf\u00e9 \ud83d\ude00"})",
         R"({"message":"Bad entry","reason":"In x, at character 1: 'caf' cannot be read; polynomials here are in x alone.","place":"x 0 3"})"},
        {R"({"id": 14, "command": "add", "x": "x^2 +\n 1", "y": "1"})",
         R"({"id":14,"z":"x^2 + 2"})"},
        {R"({"id": 15, "command": "egcd", "x": "x^2 - 1", "y": "x + 1"})",
         R"({"id":15,"z":"x + 1","notes":"g = x + 1\ns = 0\nt = 1\n"})"},
    };
    std::string input, expected;
    for (const auto &c : cases) {
        input += c.line + "\n";
        if (!c.answer.empty()) expected += c.answer + "\n";
    }
    for (const char *jobs : {"1", "3"}) {
        const ShellRun run = runShell(std::string("$CLI batch -j ") + jobs, input);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, expected) << "-j " << jobs;
        EXPECT_EQ(run.err, "13 answered, 8 failed\n");
    }
}

// Plain mode: one x a line, the other boxes from the options, line numbers as ids.
TEST(Batch, PlainModeReadsOneXALine) {
    const ShellRun run =
        runShell("$CLI batch --command factor --p 2", "x^2 + 1\nx^2 + x + 1\n\nx^^2");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(
        run.out,
        R"({"id":1,"z":"Irreducible Factors = 1\n(x + 1)^2\n\nproduct over GF(p):\nx^2 + 1\n\nproduct over Z:\nx^2 + 2x + 1\n"})"
        "\n"
        R"({"id":2,"z":"Irreducible Factors = 1\nx^2 + x + 1\n\nproduct over GF(p):\nx^2 + x + 1\n\nproduct over Z:\nx^2 + x + 1\n"})"
        "\n"
        R"({"id":4,"message":"Bad entry","reason":"In x, at character 3: an exponent is missing after '^'.","place":"x 2 3"})"
        "\n");
    EXPECT_EQ(run.err, "3 answered, 1 failed\n");
}

// Many lines over several workers keep their order; a long line is read whole.
TEST(Batch, ManyLinesAndALongOneKeepTheirOrder) {
    std::string input, expected;
    for (int i = 0; i < 500; ++i) {
        input += R"({"id": )" + std::to_string(i) + R"(, "command": "add", "x": "x", "y": ")" +
                 std::to_string(i) + "\"}\n";
        expected += R"({"id":)" + std::to_string(i) + R"(,"z":"x)" +
                    (i ? " + " + std::to_string(i) : "") + "\"}\n";
        if (i == 250) {
            // 10 MB of blanks inside x
            input += R"({"id": "long", "command": "add", "x": "x)" +
                     std::string(std::size_t{10} << 20, ' ') + R"(+ 1", "y": "1"})" + "\n";
            expected += R"({"id":"long","z":"x + 2"})"
                        "\n";
        }
    }
    const ShellRun run = runShell("$CLI batch -j 3", input);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, expected);
}

// A worker that dies answers the line it was computing with a failure and is replaced;
// the lines queued behind it are answered.
TEST(Batch, AWorkerThatDiesAnswersItsLineAndIsReplaced) {
    const ShellRun run = runShell(R"(
mkfifo requests
$CLI batch -j 1 < requests &
batch=$!
exec 3> requests
echo '{"id": "long", "command": "primpolys", "p": "2", "m": "24"}' >&3
echo '{"command": "add", "x": "x", "y": "1"}' >&3
until worker=$(pgrep -P $batch); do sleep 0.05; done
# Killed once it has computed a tenth of a second: inside the long request.
for i in $(seq 200); do
  (( $(cut -d' ' -f14 /proc/$worker/stat) >= 10 )) && break
  sleep 0.05
done
kill -9 $worker
echo '{"command": "add", "x": "x", "y": "2"}' >&3
exec 3>&-
wait $batch
)");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, R"({"id":"long","message":"The computation stopped unexpectedly."})"
                       "\n"
                       R"({"z":"x + 1"})"
                       "\n"
                       R"({"z":"x + 2"})"
                       "\n");
    EXPECT_EQ(run.err, "3 answered, 1 failed\n");
}

// Lines handed to a worker together: when it dies inside one of them, only that one
// is answered with the failure; those before and after it in order, once each.
TEST(Batch, AWorkerThatDiesInsideManyLinesFailsOnlyTheOneItComputed) {
    const ShellRun run = runShell(R"sh(
mkfifo requests
$CLI batch -j 1 < requests &
batch=$!
exec 3> requests
add() { echo "{\"id\": $1, \"command\": \"add\", \"x\": \"x\", \"y\": \"$1\"}"; }
# One write: the lines come in together.
printf '%s\n' "$(add 1; add 2; add 3; echo; echo '{"id": "long", "command": "primpolys", "p": "2", "m": "24"}'; add 6; add 7; echo 'not json')" >&3
until worker=$(pgrep -P $batch); do sleep 0.05; done
for i in $(seq 200); do
  (( $(cut -d' ' -f14 /proc/$worker/stat) >= 10 )) && break
  sleep 0.05
done
kill -9 $worker
exec 3>&-
wait $batch
)sh");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, R"({"id":1,"z":"x + 1"})"
                       "\n"
                       R"({"id":2,"z":"x + 2"})"
                       "\n"
                       R"({"id":3,"z":"x + 3"})"
                       "\n"
                       R"({"id":"long","message":"The computation stopped unexpectedly."})"
                       "\n"
                       R"({"id":6,"z":"x + 6"})"
                       "\n"
                       R"({"id":7,"z":"x + 7"})"
                       "\n"
                       R"({"line":8,"error":"the line is not valid JSON"})"
                       "\n");
    EXPECT_EQ(run.err, "7 answered, 2 failed\n");
}

TEST(Batch, UsageErrorsAndUnreadableInputExitTwo) {
    const struct {
        std::string script, reason;
    } cases[] = {
        {"$CLI batch -j 0", "-j takes a whole number from 1 to 256"},
        // Each would be a process started before the first line is read.
        {"$CLI batch -j 100000", "-j takes a whole number from 1 to 256, not \"100000\""},
        {"$CLI batch -j", "-j needs a value"},
        {"$CLI batch --x 1 --command add", "in plain mode each line is x"},
        {"$CLI batch --p 2", "box options need --command"},
        {"$CLI batch --command frobnicate", "unknown command frobnicate"},
        {"$CLI batch --command add --y -", "standard input holds the batch"},
        {"$CLI batch --command add --y @/dev/stdin", "standard input holds the batch"},
        {"$CLI batch --latex", "unknown option --latex"},
        {"$CLI batch < /tmp", "standard input cannot be read"},
        {"$CLI batch <&-", "standard input cannot be read"},
    };
    for (const auto &c : cases) {
        const ShellRun run = runShell(c.script);
        EXPECT_EQ(run.code, 2) << c.script;
        EXPECT_EQ(run.out, "") << c.script;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.script << "\n" << run.err;
    }
    const ShellRun lost = runShell("$CLI batch --command add > /dev/full", "x\n");
    EXPECT_EQ(lost.code, 1);
    EXPECT_NE(lost.err.find("standard output cannot be written"), std::string::npos) << lost.err;
}

// A batch cut into pieces by GNU parallel, the pieces answered side by side and put
// back in order, gives what one run gives. (A line not understood is answered with its
// number within its piece, so the lines here are all requests.)
TEST(Batch, SplitByGnuParallelGivesTheSameAnswers) {
    if (std::system("parallel --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed (scripts/setup installs it)";
    std::string input;
    for (int i = 0; i < 200; ++i)
        input += R"({"id": )" + std::to_string(i) + R"(, "command": "factor", "p": "2", "x": "x^)" +
                 std::to_string(i % 40 + 1) + " + x + 1\"}\n" + (i % 17 == 0 ? "\n" : "");
    const ShellRun whole = runShell("$CLI batch -j 1", input);
    const ShellRun split =
        runShell("parallel --will-cite --pipe -k -N 13 -j 3 \"$CLI\" batch -j 1", input);
    EXPECT_EQ(whole.code, 0);
    EXPECT_EQ(split.code, 0) << split.err;
    ASSERT_NE(whole.out, "");
    EXPECT_EQ(split.out, whole.out);
}

} // namespace
