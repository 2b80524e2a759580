#include "WindowFixture.h"
#include "ui/main/ControlTable.h"
#include "ui/main/RegisterBox.h"
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QTest>

namespace {

TEST_F(WindowTest, OpensWithItsTitleSizeAndEmptyBoxes) {
    window->show();
    EXPECT_EQ(window->windowTitle(), "Varnex");
    EXPECT_EQ(window->centralWidget()->size(), QSize(803, 592));
    EXPECT_EQ(window->minimumSize(), QSize(64, 64));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    for (auto *box :
         {window->TextAreax(), window->TextAreay(), window->TextAreaz(), window->TextArear()})
        EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_TRUE(window->TextFieldp()->text().isEmpty());
    EXPECT_TRUE(window->TextFieldm()->text().isEmpty());
}

TEST_F(WindowTest, EveryControlStandsWhereTheTableSays) {
    window->show();
    int buttons = 0;
    for (const auto &row : controlTable()) {
        QWidget *w = window->control(QLatin1String(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->mapTo(window->centralWidget(), QPoint(0, 0)), QPoint(row.left, row.top))
            << row.name;
        EXPECT_EQ(w->size(), QSize(row.width, row.height)) << row.name;
        const QString container =
            row.container ? QLatin1String(row.container) : QStringLiteral("content");
        EXPECT_EQ(w->parentWidget()->objectName(), container) << row.name;
        switch (row.kind) {
        case ControlSpec::Kind::Label: EXPECT_NE(qobject_cast<QLabel *>(w), nullptr); break;
        case ControlSpec::Kind::PushButton:
            ++buttons;
            EXPECT_FALSE(qobject_cast<QPushButton *>(w)->isDefault());
            break;
        case ControlSpec::Kind::TextArea:
            EXPECT_NE(qobject_cast<RegisterBox *>(w), nullptr) << row.name;
            break;
        case ControlSpec::Kind::TextField:
            EXPECT_NE(qobject_cast<QLineEdit *>(w), nullptr) << row.name;
            break;
        case ControlSpec::Kind::Rectangle:
            EXPECT_NE(qobject_cast<QFrame *>(w), nullptr) << row.name;
            break;
        }
    }
    EXPECT_EQ(buttons, 36);
}

// Every button and a few other controls as the window must show them, written out here
// rather than read from the table that built the window, so a wrong row in it shows.
TEST_F(WindowTest, PinnedControlsHaveTheirPlaceAndCaption) {
    window->show();
    const struct {
        const char *name;
        QRect geometry; // in the content area
        const char *caption;
    } pinned[] = {
        {"Label1", {10, 87, 100, 20}, "x:"},
        {"TextAreax", {32, 86, 350, 100}, ""},
        {"TextFieldp", {61, 20, 80, 30}, ""},
        {"Rectangle1", {433, 406, 146, 161}, ""},
        {"PushButton1", {32, 399, 80, 20}, "Add"},
        {"PushButton2", {122, 399, 80, 20}, "Sub"},
        {"PushButton3", {216, 399, 80, 20}, "Mul"},
        {"PushButton4", {308, 399, 80, 20}, "Div"},
        {"PushButton7", {32, 431, 80, 19}, "x^yInt"},
        {"PushButton8", {122, 430, 80, 20}, "GCD"},
        {"PushButton10", {122, 462, 80, 20}, "x Mod y"},
        {"PushButton15", {32, 462, 80, 20}, "x Mod p"},
        {"PushButton42", {32, 198, 80, 20}, "x->Notes"},
        {"PushButton49", {124, 198, 80, 20}, "x->y"},
        {"PushButton50", {524, 198, 80, 20}, "y->x"},
        {"PushButton43", {433, 198, 80, 20}, "y->Notes"},
        {"PushButton51", {32, 353, 80, 20}, "z->Notes"},
        {"PushButton52", {124, 353, 80, 20}, "z->x"},
        {"PushButton53", {216, 353, 80, 20}, "z->y"},
        {"PushButton54", {426, 346, 80, 34}, "r->Notes"},
        {"PushButton55", {518, 346, 80, 34}, "r->x"},
        {"PushButton56", {610, 346, 80, 34}, "r->y"},
        {"PushButton17", {460, 458, 80, 20}, "PrimPolys"},
        {"PushButton18", {460, 490, 80, 20}, "genGroup"},
        {"PushButton19", {460, 522, 80, 20}, "Zech Logs"},
        {"PushButton39", {676, 732, 100, 20}, "show Notes"},
        {"PushButton57", {676, 732, 100, 20}, "show Notes"},
        {"PushButton58", {676, 732, 100, 20}, "show Notes"},
        {"PushButton60", {676, 732, 100, 20}, "show Notes"},
        {"PushButton40", {676, 764, 100, 20}, "hide Notes"},
        {"PushButton41", {676, 764, 100, 20}, "hide Notes"},
        {"PushButton59", {676, 764, 100, 20}, "hide Notes"},
        {"PushButton20", {610, 406, 100, 20}, "show Notes"},
        {"PushButton21", {610, 438, 100, 20}, "hide Notes"},
        {"PushButton61", {32, 494, 80, 20}, "Find Roots"},
        {"PushButton62", {214, 430, 80, 20}, "Factor"},
        {"PushButton63", {214, 198, 80, 20}, "x->r"},
        {"PushButton64", {616, 198, 80, 20}, "y->r"},
        {"PushButton65", {308, 353, 80, 20}, "z->r"},
        {"PushButton66", {308, 430, 80, 20}, "Eval"},
    };
    for (const auto &c : pinned) {
        QWidget *w = window->control(QLatin1String(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(QRect(w->mapTo(window->centralWidget(), QPoint(0, 0)), w->size()), c.geometry)
            << c.name;
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            EXPECT_EQ(button->text(), c.caption) << c.name;
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            EXPECT_EQ(label->text(), c.caption) << c.name;
        }
    }
}

// The stacked Notes buttons: each held by the one before it, all at one place, so a
// press reaches only the top of its stack.
TEST_F(WindowTest, TheNotesButtonsStandInTheirStacks) {
    window->show();
    const std::vector<std::vector<const char *>> stacks = {
        {"PushButton39", "PushButton57", "PushButton58", "PushButton60"},
        {"PushButton40", "PushButton41", "PushButton59"},
    };
    for (const auto &stack : stacks) {
        EXPECT_EQ(window->control(QLatin1String(stack[0]))->parentWidget()->objectName(),
                  "content");
        for (size_t i = 1; i < stack.size(); ++i) {
            QWidget *w = window->control(QLatin1String(stack[i]));
            ASSERT_NE(w, nullptr) << stack[i];
            EXPECT_EQ(w->parentWidget()->objectName(), stack[i - 1]) << stack[i];
            EXPECT_EQ(w->mapTo(window->centralWidget(), QPoint(0, 0)),
                      window->control(QLatin1String(stack[0]))
                          ->mapTo(window->centralWidget(), QPoint(0, 0)))
                << stack[i];
        }
    }
}

TEST_F(WindowTest, TabMovesTheFocusInTableOrder) {
    window->show();
    QApplication::setActiveWindow(window.get());
    // Containers' controls right after their container; Tab from the last comes round.
    const char *order[] = {
        "TextAreax",    "TextAreay",    "TextAreaz",    "TextArear",    "PushButton1",
        "PushButton2",  "PushButton3",  "PushButton4",  "PushButton7",  "PushButton8",
        "PushButton10", "PushButton15", "TextFieldp",   "PushButton42", "PushButton49",
        "PushButton50", "PushButton43", "PushButton51", "PushButton52", "PushButton53",
        "PushButton54", "PushButton55", "PushButton56", "TextFieldm",   "PushButton17",
        "PushButton18", "PushButton19", "PushButton39", "PushButton57", "PushButton58",
        "PushButton60", "PushButton40", "PushButton41", "PushButton59", "PushButton20",
        "PushButton21", "PushButton61", "PushButton62", "PushButton63", "PushButton64",
        "PushButton65", "PushButton66", "TextAreax"};
    window->TextAreax()->setFocus();
    for (size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), order[i]) << "after " << order[i - 1];
    }
    EXPECT_TRUE(window->TextAreax()->toPlainText().isEmpty());
}

TEST_F(WindowTest, AddSubMulWorkEndToEnd) {
    fill("x^2 - 3x + 2", "x + 3");
    press("PushButton1");
    EXPECT_EQ(z(), "x^2 - 2x + 5");
    press("PushButton2");
    EXPECT_EQ(z(), "x^2 - 4x - 1");
    press("PushButton3");
    EXPECT_EQ(z(), "x^3 - 7x + 6");
    fill("x^2 + 3x", "x + 4", "5");
    press("PushButton1");
    EXPECT_EQ(z(), "x^2 - x - 1");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WindowTest, AMessageLeavesEveryBoxAsItWas) {
    window->TextAreaz()->setPlainText("old z");
    window->TextArear()->setPlainText("old r");
    fill("x^3 + 1/2 x^2", "x", "7");
    press("PushButton3");
    fill("x^^2", "x");
    press("PushButton1");
    fill("x^2", "0");
    press("PushButton4");
    EXPECT_EQ(messages,
              QStringList({"x is not an integer polynomial", "Bad entry", "y cannot = 0"}));
    EXPECT_EQ(z(), "old z");
    EXPECT_EQ(r(), "old r");
    EXPECT_EQ(window->TextAreax()->toPlainText(), "x^2");
}

TEST_F(WindowTest, CommandsWithoutAHandlerAreReportedAndTheProgramCarriesOn) {
    window->TextAreaz()->setPlainText("old z");
    fill("x^^2", "1");
    press("PushButton66"); // Eval
    fill("", "", "2", "63");
    press("PushButton17"); // PrimPolys past its cap
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(z(), "old z");
    fill("x^2 + 1", "-2");
    press("PushButton66");
    EXPECT_EQ(z(), "5");
}

TEST_F(WindowTest, EveryComputingButtonRunsItsCommand) {
    const struct {
        const char *button, *x, *y, *p, *m, *z;
    } cases[] = {
        {"PushButton4", "x^3", "x^2 - x - 1", "3", "", "x + 1"},
        {"PushButton10", "x^3", "x^2 - x - 1", "3", "", "- x + 1"},
        {"PushButton7", "x + 1", "2", "", "", "x^2 + 2x + 1"},
        {"PushButton8", "x^2 - 3x + 2", "x^2 - 4x + 3", "2", "", "x + 1"},
        {"PushButton15", "2x^2 - 4x + 9", "", "5", "", "2 x^2 + x - 1"},
        {"PushButton66", "x^3 + 1/2 x^2 - 2/3 x + 7", "1/2", "", "", "83/12"},
        {"PushButton62", "x^4 - 6x^3 + 14x^2 - 15x + 6", "", "", "",
         "Irreducible Factors = 3\nx - 1\nx - 2\nx^2 - 3x + 3\n"},
        {"PushButton17", "", "", "3", "2", "x^2 + x - 1\nx^2 - x - 1\n"},
        {"PushButton19", "x^2 - x - 1", "", "3", "", "4, 2, 7, 6, -1, 3, 5, 1\n"},
    };
    for (const auto &c : cases) {
        fill(c.x, c.y, c.p, c.m);
        press(c.button);
        EXPECT_EQ(z(), c.z) << c.button;
    }
    EXPECT_EQ(r(), "- x + 1"); // from Div only
    fill("x^8 + x^7 + x^2 + x + 1", "", "2");
    press("PushButton18");
    EXPECT_TRUE(z().endsWith("x^254 = x^7 + x^6 + x + 1\n"));
    fill("x^4 - 6x^3 + 14x^2 - 15x + 6", "", "text");
    press("PushButton61");
    EXPECT_TRUE(z().startsWith(
        "roots:\n(2,0)\n\n(1.5,0.8660254037844386)\n\n(1.5,-0.8660254037844386)\n\n(1,0)\n\n"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// Qt 6.4 crashes pasting empty mime data into a QPlainTextEdit; the boxes ignore it.
class PasteProbe : public RegisterBox {
  public:
    using RegisterBox::canInsertFromMimeData;
    using RegisterBox::insertFromMimeData;
};

TEST(RegisterBox, IgnoresAPasteOfNothing) {
    PasteProbe box;
    box.setPlainText("x^2");
    QMimeData empty;
    EXPECT_FALSE(box.canInsertFromMimeData(&empty));
    box.insertFromMimeData(&empty);
    box.insertFromMimeData(nullptr);
    EXPECT_EQ(box.toPlainText(), "x^2");
    QMimeData text;
    text.setText(" + 1");
    box.moveCursor(QTextCursor::End);
    box.insertFromMimeData(&text);
    EXPECT_EQ(box.toPlainText(), "x^2 + 1");
}

// A line of megabytes is held in blocks of a few thousand characters, so the box
// shows it at once; its text, the clipboard and the Enter key see one line.
TEST(RegisterBox, HoldsAVeryLongLineInBlocksButGivesItBackWhole) {
    QString line;
    for (int i = 0; i < 20000; ++i)
        line += QString::number(i * 7919 % 20011) + (i + 1 < 20000 ? ", " : "\n");
    const QString text = QStringLiteral("first line\n") + line;
    PasteProbe box;
    box.setText(text);
    EXPECT_GT(box.document()->blockCount(), 20);
    EXPECT_EQ(box.text(), text);

    box.selectAll();
    box.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text);

    // Enter in the middle of the long line makes a real line break there.
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(static_cast<int>(text.indexOf(QLatin1String("7919, "))));
    box.setTextCursor(cursor);
    QTest::keyClick(&box, Qt::Key_Return);
    QString broken = text;
    broken.insert(text.indexOf(QLatin1String("7919, ")), QLatin1Char('\n'));
    EXPECT_EQ(box.text(), broken);

    // A box that does not wrap shows every line as it is.
    RegisterBox notes(nullptr, RegisterBox::Wrap::None);
    notes.setText(text);
    EXPECT_EQ(notes.document()->blockCount(), 3);
    EXPECT_EQ(notes.text(), text);
}

} // namespace

namespace {

TEST_F(WindowTest, EnterAndEscapeFireNoButton) {
    window->show();
    QApplication::setActiveWindow(window.get());
    fill("x^2 - 3x + 2", "x + 3");
    for (QWidget *focus : {static_cast<QWidget *>(window->TextFieldp()),
                           static_cast<QWidget *>(window->button("PushButton1"))}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Enter);
        QTest::keyClick(focus, Qt::Key_Escape);
    }
    EXPECT_EQ(z(), "");
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
