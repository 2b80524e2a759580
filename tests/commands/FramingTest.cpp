/*
 * Checks that requests and replies survive being turned into bytes and back. Values are encoded,
 * cut into small pieces, put together again by a MessageReader and decoded, and the result must
 * equal the original. The last test goes the other way: damaged streams, and well-split messages
 * with unacceptable fields, must raise FramingError.
 */
#include "commands/Framing.h"
#include <gtest/gtest.h>

namespace {

// Feeds bytes to a reader in pieces of `piece` bytes; returns every message.
std::vector<std::vector<std::string>> readAll(const std::string &bytes, size_t piece) {
    // The reader keeps partial input between feeds, so one instance serves the whole stream. An
    // empty message means that more bytes are needed, and a tail left incomplete at the end goes
    // unreported, which is why callers assert the message count first.
    MessageReader reader;
    std::vector<std::vector<std::string>> out;
    for (size_t i = 0; i < bytes.size(); i += piece) {
        reader.feed(std::string_view(bytes).substr(i, piece));
        for (auto m = reader.next(); !m.empty(); m = reader.next())
            out.push_back(m);
    }
    return out;
}

TEST(Framing, AnyTextRoundTripsExactly) {
    const std::string texts[] = {"",
                                 "x^2 - 3x + 2",
                                 "two\nlines\n",
                                 "crlf\r\nline\r\n",
                                 std::string("nul\0inside\0", 11),
                                 "non-ASCII: \xc3\xa9\xe2\x88\x9a \xff\xfe",
                                 "10\n5\n",
                                 std::string(1 << 20, '7')};
    for (const std::string &t : texts) {
        const Request request{"add", {t, "y" + t, t + "z", "", t, "\n"}};
        for (size_t piece : {size_t{1}, size_t{7}, size_t{1} << 16}) {
            // The text of 2^20 characters skips the one-byte run, which would take millions of
            // feeds; pieces of 7 and 65536 still cover it.
            if (piece == 1 && t.size() > 1000) continue;
            const auto messages = readAll(encodeRequest(request), piece);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(toRequest(messages[0]), request) << piece;
        }
        for (const Outcome &o :
             {Outcome::result(t), Outcome::result(t, t), Outcome::say(t),
              Outcome::fail("Bad entry", t),
              Outcome::fail("Bad entry", t, FaultPlace{'m', t.size() / 2, t.size()}),
              Outcome::record(t, t), Outcome::record(t, "", t)}) {
            const auto messages = readAll(encodeOutcome(o), 3);
            ASSERT_EQ(messages.size(), 1u);
            const Reply reply = toReply(messages[0]);
            EXPECT_EQ(reply.kind, Reply::Kind::Outcome);
            EXPECT_EQ(reply.outcome, o);
        }
    }
}

// Find Roots' roots go to the window as data, as the engine found them.
TEST(Framing, RootsCrossWhole) {
    // -2.5e+400 lies outside the range of a double, so the numbers must cross as text.
    const std::vector<FoundRoot> roots = {
        {"1.5", "-0.8660254037844386", "1.05e-153", "0", 1, "3.01e-150"},
        {"-2.5e+400", "0", "0", "0", 3, "0"}};
    for (const Outcome &o :
         {Outcome::result("z", roots), Outcome::result("z", std::vector<FoundRoot>{})}) {
        const auto messages = readAll(encodeOutcome(o), 5);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(toReply(messages[0]).outcome, o);
    }
}

TEST(Framing, RepliesFollowOneAnotherInOneStream) {
    // Nothing separates the replies, so a 4-byte piece can end one message and begin the next;
    // next() has to be drained after each feed.
    const std::string stream = encodeProgress(5) + encodeProgress(100) +
                               encodeOutcome(Outcome::result("", "")) + encodeOutOfMemory();
    const auto messages = readAll(stream, 4);
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(toReply(messages[0]).percent, 5);
    EXPECT_EQ(toReply(messages[1]).percent, 100);
    EXPECT_EQ(toReply(messages[2]).outcome, Outcome::result("", ""));
    EXPECT_EQ(toReply(messages[3]).kind, Reply::Kind::OutOfMemory);
}

TEST(Framing, BrokenStreamsAreRefused) {
    // The last entry is properly framed, but its percentage is 101, where 100 passes in the test
    // above.
    for (const std::string bad : {"x\n", "-1\n", "99999999999999999999\n", "5\nhello",
                                  "12345678901\n", "4\nfrob", "8\nprogress3\n101"}) {
        // The whole drain loop sits inside the macro because the error may come from the reader or
        // from toReply.
        EXPECT_THROW(
            {
                MessageReader reader;
                reader.feed(bad);
                for (auto m = reader.next(); !m.empty(); m = reader.next())
                    toReply(m);
            },
            FramingError)
            << bad;
    }
    EXPECT_THROW(toRequest({"request", "add"}), FramingError);
    EXPECT_THROW(toReply({"outcome", "zq", "", "", "", "", "", "", "", ""}), FramingError);
    for (const char *place : {"", "q 1 2", "x 2 1", "x 1", "x 1 2 ", "x -1 2"})
        EXPECT_THROW(toReply({"outcome", "l", "", "", "", "", place, "", "", ""}), FramingError)
            << place;
    // A root is six fields separated by single spaces and closed by a newline. The entries break
    // that in turn: no newline, five fields, seven, a count of 0, a count that is no number, a bad
    // imaginary part, a doubled space.
    for (const char *roots : {"1 0 0 0 1 0", "1 0 0 0 1\n", "1 0 0 0 1 0 0\n", "1 0 0 0 0 0\n",
                              "1 0 0 0 x 0\n", "1 a 0 0 1 0\n", "1  0 0 1 0\n"})
        EXPECT_THROW(toReply({"outcome", "f", "", "", "", "", "", roots, "", ""}), FramingError)
            << roots;
}

} // namespace
