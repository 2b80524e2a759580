#include "WindowFixture.h"
#include "commands/Framing.h"
#include "tests/ui/TabOrder.h"
#include "ui/main/ControlTable.h"
#include "ui/widgets/EngineWorker.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/RegisterBox.h"
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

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
    // Tab from the last comes round.
    const QStringList order = mainWindowTabOrder() << QStringLiteral("TextAreax");
    window->TextAreax()->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), order[i])
            << "after " << order[i - 1].toStdString();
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

// Find Roots' lines are pairs of numbers with no space, wider than z where a value is
// small: they run on with a scroll bar rather than wrap inside a number; the next
// command's text wraps again.
TEST_F(WindowTest, FindRootsLinesRunOnWhereOtherResultsWrap) {
    fill("x^4 - 3x^3 + 4x^2 - 4x + 1", "");
    press("PushButton61");
    RegisterBox *box = window->TextAreaz();
    ASSERT_TRUE(z().contains("(-2.142015852592026e-154,-9.481410741642145e-154)"));
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.layout()->lineCount(), 1) << block.text().toStdString();
    fill("x^2", "x + 1");
    press("PushButton1");
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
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

    // A number of a million digits, with no blank to break at, is broken too; a character
    // outside the BMP at a break stays whole.
    QString number = QString(RegisterBox::softLineLength - 1, QLatin1Char('7')) +
                     QStringLiteral("\U0001D465") + QString(1000000, QLatin1Char('3'));
    box.setText(number);
    EXPECT_GT(box.document()->blockCount(), 200);
    EXPECT_EQ(box.text(), number);
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        ASSERT_LE(block.length(), 2 * RegisterBox::softLineLength + 1);
    // What is typed at its end lands in the number.
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, "9");
    EXPECT_EQ(box.text(), number + "9");
    EXPECT_EQ(box.documentPosition(number.size()), box.document()->characterCount() - 2);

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

namespace {

// A result, and every transfer, is one step of its box's undo history; typing keeps its own.
TEST_F(WindowTest, UndoTakesBackAResultAndATransfer) {
    RegisterBox *x = window->TextAreax(), *z = window->TextAreaz();
    fill("", "x + 1");
    QTest::keyClicks(x, "x^3");
    window->button("PushButton50")->click(); // y->x
    EXPECT_EQ(x->text(), "x + 1");
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(x->text(), "x^3");
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(x->text(), "x + 1");
    x->undo();
    x->undo();
    EXPECT_EQ(x->text(), "");

    fill("x^3", "x + 1");
    press("PushButton1");
    EXPECT_EQ(z->text(), "x^3 + x + 1");
    press("PushButton3");
    EXPECT_EQ(z->text(), "x^4 + x^3");
    z->undo();
    EXPECT_EQ(z->text(), "x^3 + x + 1");
    z->undo();
    EXPECT_EQ(z->text(), "");
    z->redo();
    z->redo();
    EXPECT_EQ(z->text(), "x^4 + x^3");
    EXPECT_EQ(x->text(), "x^3");
}

// A paste past the cap is refused with its reason, and the box keeps its text.
TEST_F(WindowTest, APasteTooLongIsRefused) {
    window->TextAreax()->setPlainText("x");
    QApplication::clipboard()->setText(QString(RegisterBox::maxPasteLength + 1, QLatin1Char('1')));
    window->TextAreax()->paste();
    QApplication::clipboard()->clear();
    EXPECT_EQ(messages, QStringList{"This text is too long to paste."});
    EXPECT_EQ(reasons, QStringList{"It has 32.0 MiB; a box takes at most 32 MiB."});
    EXPECT_EQ(window->TextAreax()->text(), "x");
}

// A p of 40,000 digits is taken whole, not cut at a line edit's usual 32767 characters.
TEST_F(WindowTest, ALongPIsKeptWhole) {
    const QString c = "1" + QString(39999, QLatin1Char('0')); // 10^39999, zero modulo a cut p
    fill("x + " + c, "0", "1" + QString(40000, QLatin1Char('0')));
    EXPECT_EQ(window->TextFieldp()->text().size(), 40001);
    press("PushButton1"); // Add
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(window->TextAreaz()->text().toStdString(), ("x + " + c).toStdString());
}

// A worker that answers every request with one outcome made up for the test.
class FabricatedOutcomeTest : public WindowTest {
  protected:
    void answerWith(const Outcome &outcome) {
        QFile reply(dir.filePath("worker.reply"));
        ASSERT_TRUE(reply.open(QIODevice::WriteOnly));
        const std::string bytes = encodeOutcome(outcome);
        reply.write(bytes.data(), static_cast<qint64>(bytes.size()));
        reply.close();
        QFile script(dir.filePath("worker"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncat \"$0.reply\"\nexec cat >/dev/null\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        window->worker()->cancel(); // the next command starts this worker
        window->worker()->setProgram(script.fileName());
    }
    QTemporaryDir dir;
};

// The message box shows the fixed sentence and the reason under it; once it is closed, the
// box at fault has the focus with the faulty characters selected.
TEST_F(FabricatedOutcomeTest, AFailureShowsItsReasonAndSelectsItsPlace) {
    QString longLine; // soft broken into blocks: a place beyond the first block
    for (int i = 0; i < 3000; ++i)
        longLine += QStringLiteral("%1x^%2 + ").arg(i + 2).arg(3000 - i);
    const qsizetype far = longLine.size() - 10;
    longLine += QStringLiteral("1");
    const std::size_t farByte = static_cast<std::size_t>(far);
    QString digits; // with no blank: broken where nothing is read
    for (int i = 0; i < 3000; ++i)
        digits += QStringLiteral("0123456789");
    const auto digitsFar = static_cast<std::size_t>(digits.size() - 2);
    struct Row {
        char box;
        QString text;
        std::size_t begin, end;
        QString selected;
        qsizetype cursor;
    } rows[] = {
        {'x', "x^2 + + 3", 6, 7, "+", 7},
        {'y', "x² − 1", 4, 7, "−", 4},                  // UTF-8 bytes: ² two, − three
        {'r', "x + \U0001D465", 4, 8, "\U0001D465", 6}, // outside the BMP: a surrogate pair
        {'z', longLine, farByte, farByte + 3, longLine.mid(far, 3), far + 3},
        {'y', digits, digitsFar, digitsFar + 2, "89", -1}, // a break where none is read
        {'p', "7.5e", 3, 4, "e", 4},
        {'m', "12", 2, 2, "", 2},    // a place between characters
        {'x', "x+1", 10, 20, "", 3}, // the text has changed: kept inside
    };
    window->show();
    QApplication::setActiveWindow(window.get());
    QStringList shown;
    window->setMessagePresenter([&](QWidget *parent, const QString &text, const QString &reason) {
        const auto box = makeMessageBox(parent, text, reason);
        shown << box->windowTitle() + "|" + box->text() + "|" + box->informativeText();
    });
    for (const Row &row : rows) {
        SCOPED_TRACE(row.box);
        window->TextAreax()->setText(row.box == 'x' ? row.text : "x");
        window->TextAreay()->setText(row.box == 'y' ? row.text : "1");
        window->TextAreaz()->setText(row.box == 'z' ? row.text : "");
        window->TextArear()->setText(row.box == 'r' ? row.text : "");
        window->TextFieldp()->setText(row.box == 'p' ? row.text : "");
        window->TextFieldm()->setText(row.box == 'm' ? row.text : "");
        window->button("PushButton8")->setFocus();
        const QString reason =
            QStringLiteral("In %1, at character 7: a term is missing.").arg(row.box);
        answerWith(Outcome::fail("Bad entry", reason.toStdString(),
                                 FaultPlace{row.box, row.begin, row.end}));
        shown.clear();
        press("PushButton1");
        EXPECT_EQ(shown, QStringList{"Varnex|Bad entry|" + reason});
        QWidget *focus = window->focusWidget();
        ASSERT_NE(focus, nullptr);
        if (auto *area = qobject_cast<RegisterBox *>(focus)) {
            EXPECT_EQ(area->objectName(), QStringLiteral("TextArea%1").arg(row.box));
            EXPECT_EQ(area->textCursor().selectedText(), row.selected);
            EXPECT_EQ(area->textCursor().position(),
                      row.cursor >= 0 ? row.cursor : area->document()->characterCount() - 1);
        } else if (auto *field = qobject_cast<QLineEdit *>(focus)) {
            EXPECT_EQ(field->objectName(), QStringLiteral("TextField%1").arg(row.box));
            EXPECT_EQ(field->selectedText(), row.selected);
            EXPECT_EQ(field->cursorPosition(), row.cursor);
        } else {
            ADD_FAILURE() << "the focus is on " << focus->objectName().toStdString();
        }
    }

    // A failure with no place (Eval's and PrimPolys' end in the window) leaves the focus be;
    // one with no reason shows its sentence alone.
    window->button("PushButton8")->setFocus();
    answerWith(Outcome::fail("Bad entry", "degree 60000 is past this command's limit of 32768"));
    shown.clear();
    press("PushButton66");
    answerWith(Outcome::say("p is not prime"));
    press("PushButton1");
    EXPECT_EQ(shown,
              QStringList({"Varnex|Bad entry|degree 60000 is past this command's limit of 32768",
                           "Varnex|p is not prime|"}));
    EXPECT_EQ(window->focusWidget(), window->button("PushButton8"));
}

} // namespace

namespace {

// Undo and redo bring a long line back whole, soft breaks and all, and so does a paste.
TEST(RegisterBox, UndoAndPasteKeepALongLineWhole) {
    QString first, second;
    for (int i = 0; i < 5000; ++i) {
        first += QStringLiteral("%1x^%2 + ").arg(i + 2).arg(6000 - i);
        second += QStringLiteral("x^%1 - ").arg(5000 - i);
    }
    first += QStringLiteral("1\nsecond line");
    second += QStringLiteral("2");
    RegisterBox box;
    box.setText(first);
    box.setText(second);
    box.undo();
    EXPECT_EQ(box.text(), first);
    box.redo();
    EXPECT_EQ(box.text(), second);

    QApplication::clipboard()->setText(first);
    box.moveCursor(QTextCursor::End);
    const int blocks = box.document()->blockCount();
    box.paste();
    QApplication::clipboard()->clear();
    EXPECT_GT(box.document()->blockCount(), blocks + 10);
    EXPECT_EQ(box.text(), second + first);
    box.undo();
    EXPECT_EQ(box.text(), second);
}

} // namespace

namespace {

// Results of megabytes, one after another: the undo history keeps the latest steps within
// its bound and drops the older ones, and the latest step still undoes.
TEST(SlowRegisterBox, UndoHistoryKeepsToItsBound) {
    RegisterBox box;
    const qsizetype length = RegisterBox::maxUndoLength / 3;
    for (const char digit : {'1', '2', '3', '4', '5'})
        box.setText(QString(length, QLatin1Char(digit)));
    box.undo();
    EXPECT_EQ(box.text(), QString(length, QLatin1Char('4')));
    for (int step = 0; step < 3; ++step)
        box.undo();
    EXPECT_NE(box.text(), QString(length, QLatin1Char('1'))); // the oldest steps are gone
}

} // namespace
