#include "commands/CommandTable.h"
#include "commands/WorkedExamples.h"
#include "ui/help/HelpText.h"
#include <gtest/gtest.h>
#include <regex>

namespace {

std::string crlf(const std::string &s) {
    return std::regex_replace(s, std::regex("\n"), "\r\n");
}

// The help shows every worked example (the commands tests run them).
TEST(Help, ShowsEveryWorkedExample) {
    const std::string help = helpText();
    for (const WorkedExample &e : workedExamples()) {
        EXPECT_NE(help.find(crlf(e.z)), std::string::npos) << e.id << " is not shown in the help";
        EXPECT_NE(help.find(crlf(e.notes)), std::string::npos) << e.id << "'s record for Notes";
    }
}

TEST(Help, HasItsFiveSectionsInOrder) {
    const std::string help = helpText();
    EXPECT_EQ(help.substr(0, 22), "\t\t\t\t\t\tIntroduction\r\n\r\n");
    size_t at = 0;
    for (const std::string heading : {"\r\n\r\n\r\n\t\t\t\t\t\tArithmetic Examples\r\n\r\n",
                                      "\r\n\r\n\r\n\t\t\t\t\tModular Arithmetic\r\n\r\n",
                                      "\r\n\r\n\r\n\t\t\t\t\tPrimitive Polynomials\r\n\r\n",
                                      "\r\n\r\n\r\n\t\t\t\t\tField Inspector\r\n\r\n"}) {
        const size_t next = help.find(heading, at);
        ASSERT_NE(next, std::string::npos) << heading;
        at = next + 1;
    }
    EXPECT_EQ(std::count(help.begin(), help.end(), '\t'), 27);
    // Every line ends in CR LF: each LF has a CR before it, and there is no other CR.
    const auto lineFeeds = std::count(help.begin(), help.end(), '\n');
    EXPECT_GT(lineFeeds, 100);
    EXPECT_EQ(std::count(help.begin(), help.end(), '\r'), lineFeeds);
    EXPECT_FALSE(std::regex_search(help, std::regex("(^|[^\r])\n")));
}

} // namespace
