#include "commands/CommandTable.h"
#include "ui/help/HelpExamples.h"
#include "ui/help/HelpText.h"
#include <gtest/gtest.h>
#include <regex>

namespace {

std::string crlf(const std::string &s) {
    return std::regex_replace(s, std::regex("\n"), "\r\n");
}

// Every worked example, run through the commands, gives what the help shows.
TEST(Help, EveryWorkedExampleGivesWhatTheHelpShows) {
    const std::string help = helpText();
    for (const HelpExample &e : helpExamples()) {
        const Outcome out = findCommand(e.command)->run(e.in);
        ASSERT_TRUE(out.z) << e.id << ": " << out.message.value_or("");
        if (e.lastLineOnly) {
            const std::string z = out.z->substr(0, out.z->size() - 1);
            EXPECT_EQ(z.substr(z.rfind('\n') + 1), e.z) << e.id;
        } else {
            EXPECT_EQ(*out.z, e.z) << e.id;
        }
        EXPECT_EQ(out.r.value_or(""), e.r) << e.id;
        EXPECT_NE(help.find(crlf(e.z)), std::string::npos) << e.id << " is not shown in the help";
    }
}

TEST(Help, HasItsFourSectionsInOrder) {
    const std::string help = helpText();
    EXPECT_EQ(help.substr(0, 22), "\t\t\t\t\t\tIntroduction\r\n\r\n");
    size_t at = 0;
    for (const std::string heading : {"\r\n\r\n\r\n\t\t\t\t\t\tArithmetic Examples\r\n\r\n",
                                      "\r\n\r\n\r\n\t\t\t\t\tModular Arithmetic\r\n\r\n",
                                      "\r\n\r\n\r\n\t\t\t\t\tPrimitive Polynomials\r\n\r\n"}) {
        const size_t next = help.find(heading, at);
        ASSERT_NE(next, std::string::npos) << heading;
        at = next + 1;
    }
    EXPECT_EQ(std::count(help.begin(), help.end(), '\t'), 22);
    // Every line ends in CR LF: each LF has a CR before it, and there is no other CR.
    const auto lineFeeds = std::count(help.begin(), help.end(), '\n');
    EXPECT_GT(lineFeeds, 100);
    EXPECT_EQ(std::count(help.begin(), help.end(), '\r'), lineFeeds);
    EXPECT_FALSE(std::regex_search(help, std::regex("(^|[^\r])\n")));
}

} // namespace
