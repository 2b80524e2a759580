/*
 * Checks the command history from both ends: one test fills the window's boxes and presses its
 * buttons, the other adds entries directly. Both then read the entries and the list beside them,
 * and restore an entry into the boxes. The history is a single shared instance, so the fixture
 * replaces it around each test and links it to the window before any command runs.
 */
#include "WindowFixture.h"
#include "ui/history/WindowHistory.h"
#include <QTreeWidget>

namespace {

class HistoryTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Drops whatever instance exists, so that entries count from 0 as the tests' indexes
        // assume.
        delete WindowHistory::instance();
        history = WindowHistory::instance();
        linkHistory(window.get(), history);
    }
    // The history goes before the base fixture is torn down, the reverse of the set-up order.
    void TearDown() override {
        delete WindowHistory::instance();
        WindowTest::TearDown();
    }
    WindowHistory *history = nullptr;
};

TEST_F(HistoryTest, RecordsEveryCommandAndPutsItsInputsBack) {
    const struct {
        const char *x, *y, *p, *m, *button;
        const char *command, *summary;
    } runs[] = {
        {"x^2 - 3x + 2", "x + 3", "", "", "PushButton4", "Div", "x - 6"},
        {"x^4 - 1", "", "17", "", "PushButton62", "Factor", "Irreducible Factors = 4"},
        {"x + 1", "x", "4", "", "PushButton4", "Div", "p is not prime"},
        {"x + 1", "3", "", "", "PushButton7", "x^yInt", "x^3 + 3x^2 + 3x + 1"},
        {"x^3 + x + 1", "", "2", "3", "PushButton18", "genGroup", ""},
    };
    for (const auto &r : runs) {
        fill(r.x, r.y, r.p, r.m);
        press(r.button);
    }
    const auto &entries = history->entries();
    ASSERT_EQ(entries.size(), std::size(runs));
    ASSERT_EQ(history->list()->topLevelItemCount(), static_cast<int>(std::size(runs)));
    for (size_t i = 0; i < std::size(runs); ++i) {
        EXPECT_EQ(entries[i].command, runs[i].command);
        EXPECT_EQ(entries[i].x, runs[i].x);
        EXPECT_EQ(entries[i].p, runs[i].p);
        // A prefix match: the last run's empty summary accepts any text.
        EXPECT_TRUE(entries[i].summary.startsWith(runs[i].summary))
            << entries[i].summary.toStdString();
        EXPECT_EQ(history->list()->topLevelItem(static_cast<int>(i))->text(0), runs[i].command);
    }
    EXPECT_TRUE(entries[1].record().startsWith(
        "Factor\np = 17\nm = \nx =\nx^4 - 1\ny =\n\nz =\nIrreducible Factors = 4\nx + 1\n"));
    // The product of the lifted factors, (x^2 - 1)(x^2 - 16), equals x^4 - 1 only mod 17: 17x^2
    // vanishes and 16 is -1.
    EXPECT_TRUE(entries[1].record().endsWith("product over Z:\nx^4 - 17x^2 + 16\n\n"));
    EXPECT_EQ(entries[0].outcome, "z =\nx - 6\nr =\n20\n");

    // Restore: each box one step, which undo takes back.
    messages.clear();
    // The boxes still hold the last run's inputs, so one undo in x must give x^3 + x + 1 and one
    // in p must give 2.
    history->restore(1);
    EXPECT_EQ(window->TextAreax()->text(), "x^4 - 1");
    EXPECT_EQ(window->TextAreay()->text(), "");
    EXPECT_EQ(window->TextFieldp()->text(), "17");
    EXPECT_EQ(window->TextFieldm()->text(), "");
    window->TextAreax()->undo();
    EXPECT_EQ(window->TextAreax()->text(), "x^3 + x + 1");
    window->TextFieldp()->undo();
    EXPECT_EQ(window->TextFieldp()->text(), "2");

    // The run refused for p = 4: its record carries the message and reason where a result would
    // have z.
    history->appendToNotes(2);
    EXPECT_EQ(notes(), "Div\np = 4\nm = \nx =\nx + 1\ny =\nx\nmessage: p is not prime\nreason: "
                       "In p: 4 is not prime: it is 2 × 2.\n");
}

TEST_F(HistoryTest, LargeResultsAndInputsAreLeftOutAndSaidSo) {
    // One byte past the limit, the smallest text that is left out.
    const std::string large(static_cast<size_t>(WindowHistory::maxKeptBytes) + 1, '7');
    history->add({"add", {large, "1", "", "", "", ""}}, Outcome::result(large + "\nrest"));
    // This reference is read only before the loop below, whose additions push old entries out.
    const HistoryEntry &entry = history->entries().back();
    EXPECT_FALSE(entry.xKept);
    EXPECT_EQ(entry.x, "(1.0 MiB, not kept in the history)");
    EXPECT_EQ(entry.outcome,
              "z =\n" + QString(200, '7') + "…\n(a result of 1.0 MiB, not kept in the history)\n");
    EXPECT_LT(entry.bytes(), 2 * (large.size() + 1000));
    window->TextAreax()->setPlainText("mine");
    // Boxes are restored one by one: x was not kept and stays, while y is still put back.
    history->restore(0);
    EXPECT_EQ(window->TextAreax()->text(), "mine"); // not replaced by a note
    EXPECT_EQ(window->TextAreay()->text(), "1");
    // However long the session, the kept texts stay bounded: the oldest entries go.
    for (int i = 0; i < 80; ++i)
        history->add({"add", {std::string(1 << 20, '1'), "", "", "", "", ""}},
                     Outcome::result("2"));
    qsizetype total = 0;
    for (const auto &e : history->entries())
        total += e.bytes();
    EXPECT_LE(total, WindowHistory::maxTotalBytes);
    // Entries dropped for space must take their list rows with them, since row i stands for entry
    // i.
    EXPECT_EQ(history->list()->topLevelItemCount(), static_cast<int>(history->entries().size()));
}

} // namespace
