/*
 * Presses the main window's buttons and checks what then stands in the register boxes, the Notes
 * pad and the clipboard. The tests share the WindowTest fixture, which gives each one a fresh
 * window and pad; its press() returns once a started command has ended, so results can be read on
 * the next line. Records reach the pad separately from commands: a long one may still be going in
 * after press() returns, so tests that look at the pad's document or undo history have to allow
 * for that.
 */
#include "WindowFixture.h"
#include "ui/notes/NotesFile.h"
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

// The warnings Qt prints while one lives (a normal session prints none).
class QtWarnings {
  public:
    // Empties the shared list as well, so messages caught by an earlier instance don't count
    // against this one.
    QtWarnings() : previous_(qInstallMessageHandler(&record)) { seen().clear(); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // Static because Qt takes a plain function as its handler, which has no object to store into.
    static QStringList &seen() {
        static QStringList messages;
        return messages;
    }

  private:
    // Warnings and worse are kept; they are not passed on to the previous handler while this one
    // is installed.
    static void record(QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg) seen() << message;
    }
    QtMessageHandler previous_;
};

TEST_F(WindowTest, CopyButtonsCopyTextVerbatim) {
    // Each row names a button, the box it reads and the box it writes; the member pointers are
    // applied to the test's own window in the loop.
    const struct {
        const char *button;
        RegisterBox *(Window1::*from)() const;
        RegisterBox *(Window1::*to)() const;
    } copies[] = {{"PushButton49", &Window1::TextAreax, &Window1::TextAreay},
                  {"PushButton50", &Window1::TextAreay, &Window1::TextAreax},
                  {"PushButton63", &Window1::TextAreax, &Window1::TextArear},
                  {"PushButton64", &Window1::TextAreay, &Window1::TextArear},
                  {"PushButton52", &Window1::TextAreaz, &Window1::TextAreax},
                  {"PushButton53", &Window1::TextAreaz, &Window1::TextAreay},
                  {"PushButton65", &Window1::TextAreaz, &Window1::TextArear},
                  {"PushButton55", &Window1::TextArear, &Window1::TextAreax},
                  {"PushButton56", &Window1::TextArear, &Window1::TextAreay}};
    // Prose, leading spaces, a space before the line end and a final newline: parsing or trimming
    // on the way would change this text.
    const QString text = "Irreducible Factors = 1\n  x^4 + 1 \n";
    for (const auto &c : copies) {
        // Resets the four boxes, so text left by the previous row cannot pass for a copy.
        for (auto *box :
             {window->TextAreax(), window->TextAreay(), window->TextAreaz(), window->TextArear()})
            box->setPlainText("other");
        ((*window).*c.from)()->setPlainText(text);
        press(c.button);
        EXPECT_EQ(((*window).*c.to)()->toPlainText(), text) << c.button;
        EXPECT_EQ(((*window).*c.from)()->toPlainText(), text) << c.button;
        ((*window).*c.to)()->setPlainText("edited");
        // The target was just edited; the source must not follow, as the two boxes share no
        // document.
        EXPECT_EQ(((*window).*c.from)()->toPlainText(), text) << c.button;
    }
    // An empty source still overwrites: x holds "other" from the last row and must end up empty.
    window->TextAreaz()->clear();
    press("PushButton52");
    EXPECT_EQ(window->TextAreax()->toPlainText(), "");
}

TEST_F(WindowTest, NotesCollectLabelledRecordsWithoutShowing) {
    const QtWarnings warnings;
    press("PushButton42"); // x empty
    EXPECT_EQ(notes(), "x =\n\n");
    EXPECT_FALSE(WindowNotes::instance()->isVisible());
    window->TextAreay()->setPlainText("two\nlines\n");
    window->TextAreaz()->setPlainText("z text");
    window->TextArear()->setPlainText("20");
    press("PushButton43");
    press("PushButton51");
    press("PushButton54");
    // One newline is added after each text even if it ends in one, so "two\nlines\n" leaves a
    // blank line and "20" does not.
    EXPECT_EQ(notes(), "x =\n\ny =\ntwo\nlines\n\nz =\nz text\nr =\n20\n");
    press("PushButton20");
    EXPECT_TRUE(WindowNotes::instance()->isVisible());
    // First shown with changes, and no file.
    EXPECT_EQ(QtWarnings::seen().join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(WindowTest, AnAppendIsOneUndoableEditOnALineOfItsOwn) {
    RegisterBox *pad = WindowNotes::instance()->TextAreaNotes();
    QTest::keyClicks(pad, "my own text");
    window->TextAreax()->setPlainText("x + 1");
    press("PushButton42");
    // The typed line had no newline at its end; the append supplies one, and the undo below must
    // take it back with the record.
    EXPECT_EQ(notes(), "my own text\nx =\nx + 1\n");
    pad->undo(); // the append, whole
    EXPECT_EQ(notes(), "my own text");
    pad->redo();
    EXPECT_EQ(notes(), "my own text\nx =\nx + 1\n");
    pad->undo();
    pad->undo(); // the typing before it is still there to undo
    EXPECT_EQ(notes(), "");
}

// A working goes in fixed-pitch, so that its columns line up; a record after it does not.
TEST_F(WindowTest, AWorkingIsFixedPitchAndTheRecordAfterItIsNot) {
    WindowNotes *pad = WindowNotes::instance();
    pad->appendRecord({QStringLiteral("      x^3\nx^5 - 1\n")}, true);
    pad->appendRecord(QStringList{QStringLiteral("z =\n"), QStringLiteral("x + 1\n")});
    // The loop below reads the document directly, so the records must be in it first.
    waitForNotes();
    EXPECT_EQ(notes(), "      x^3\nx^5 - 1\nz =\nx + 1\n");
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (QTextBlock block = pad->TextAreaNotes()->document()->begin(); block.isValid();
         block = block.next()) {
        // The final newline leaves an empty last block, which has no fragment to take a font from.
        if (block.text().isEmpty()) continue;
        const QFont font = block.begin().fragment().charFormat().font();
        // Blocks 0 and 1 are the working's two lines; blocks 2 and 3 are "z =" and "x + 1".
        const bool working = block.blockNumber() < 2;
        EXPECT_EQ(font.family() == fixed && fixed != QFont().family(), working)
            << block.text().toStdString();
    }
}

// A record of megabytes goes in a part at a time; whatever comes meanwhile waits for it.
TEST_F(WindowTest, ALongRecordGoesInWholeAsOneUndoStepWhateverComesMeanwhile) {
    RegisterBox *pad = WindowNotes::instance()->TextAreaNotes();
    QTest::keyClicks(pad, "mine");
    // Builds one line, "x^200000 + 199999x^199999 + ... + 1x^1", of a little under 3.2 million
    // characters.
    QString big = "x^200000";
    for (int k = 199999; k > 0; --k)
        big += QStringLiteral(" + %1x^%2").arg(k).arg(k);
    window->TextAreaz()->setText(big);
    const QString first = "mine\nz =\n" + big + "\n";
    const QString both = first + "x =\nx + 1\n";

    press("PushButton51");
    // If the record were already in, the steps below would no longer test anything arriving
    // meanwhile, so the test stops here.
    ASSERT_TRUE(WindowNotes::instance()->isAppending());
    window->TextAreax()->setPlainText("x + 1");
    press("PushButton42"); // after the long one
    // The record must hold z as it was when the button was pressed, not this later text.
    window->TextAreaz()->setText("changed");
    QTest::keyClicks(pad, "!"); // lands after both records
    EXPECT_EQ(notes(), both + "!");
    // A line of megabytes is held in parts, as the register boxes hold theirs, and given
    // back whole.
    EXPECT_GT(pad->document()->blockCount(), big.size() / RegisterBox::softLineLength);
    // Three undo steps come off in reverse order: the "!", the x record, then the long record.
    pad->undo();
    EXPECT_EQ(notes(), both);
    pad->undo();
    EXPECT_EQ(notes(), first);
    pad->undo(); // the long record, whole
    EXPECT_EQ(notes(), "mine");

    // Saving while a record goes in saves it whole.
    QTemporaryDir dir;
    // The pad has no file yet, so save() asks for one and the fixture's dialog answers with this
    // path.
    file = dir.filePath("notes.txt");
    window->TextAreaz()->setText(big);
    press("PushButton51");
    ASSERT_TRUE(WindowNotes::instance()->isAppending());
    ASSERT_TRUE(WindowNotes::instance()->save(window.get()));
    EXPECT_EQ(readNotesFile(file).text, first);
    waitForNotes();
    EXPECT_EQ(notes(), first);
}

TEST_F(WindowTest, CopyAsLatexSaysTheModulusTheResultWasComputedWith) {
    const auto copied = [this] {
        window->copyAsLatex();
        return QGuiApplication::clipboard()->text();
    };
    // 9 + 9 = 18, which is 1 modulo 17, hence the constant in the expected text.
    fill("x^2 + 9", "9", "17");
    press("PushButton1");               // Add
    window->TextFieldp()->setText("5"); // p changed after the command: the result's stays
    EXPECT_EQ(copied(), "\\( x^{2} + 1 \\pmod{17} \\)");
    press("PushButton52"); // z->x carries it
    // A widget gets the keyboard focus only in a shown, active window, and the focused box decides
    // what is copied.
    window->show();
    QApplication::setActiveWindow(window.get());
    window->TextAreax()->setFocus();
    EXPECT_EQ(copied(), "\\( x^{2} + 1 \\pmod{17} \\)");
    window->TextAreax()->moveCursor(QTextCursor::End);
    window->TextAreax()->insertPlainText(" + x"); // an edited text is no longer the result
    // The modulus is gone, and the typed "x^2 + 1 + x" comes out with its terms in descending
    // order.
    EXPECT_EQ(copied(), "\\( x^{2} + x + 1 \\)");
    // Without a focused box the copy goes back to the last command's result.
    window->TextAreax()->clearFocus();
    // Modulo 17 the roots are 1, 4, 13 and 16, since 4^2 = 16 = -1, so there are four linear
    // factors.
    fill("x^4 - 1", "", "17");
    press("PushButton62"); // Factor
    EXPECT_TRUE(copied().startsWith("There are 4 irreducible factors over $\\mathbb{F}_{17}$:"));
    // With no modulus the sum stays 18 and no \pmod is written.
    fill("x^2 + 9", "9", "");
    press("PushButton1");
    EXPECT_EQ(copied(), "\\( x^{2} + 18 \\)");
    // Div's two results, each named, modulo a p past 64 bits
    fill("x^2 + 1", "x", "2^64 + 13");
    // x^2 + 1 = x * x + 1, so the quotient is x and the remainder 1; 2^64 + 13 is
    // 18446744073709551629.
    press("PushButton4");
    EXPECT_EQ(copied(), "Quotient: \\( x \\pmod{18446744073709551629} \\)");
    window->TextArear()->setFocus();
    EXPECT_EQ(copied(), "Remainder: \\( 1 \\pmod{18446744073709551629} \\)");
}

TEST_F(WindowTest, EveryShowAndHideButtonReachesTheOneNotesWindow) {
    press("PushButton21"); // never used: created hidden
    EXPECT_FALSE(WindowNotes::instance()->isVisible());
    WindowNotes *notesWindow = WindowNotes::instance();
    for (const char *show :
         {"PushButton20", "PushButton39", "PushButton57", "PushButton58", "PushButton60"}) {
        press(show);
        EXPECT_TRUE(notesWindow->isVisible()) << show;
        press(show); // pressed again while shown: nothing changes
        EXPECT_TRUE(notesWindow->isVisible()) << show;
        // Hides the pad again so that the next show button starts from a hidden window.
        press("PushButton21");
        EXPECT_FALSE(notesWindow->isVisible());
    }
    for (const char *hide : {"PushButton21", "PushButton40", "PushButton41", "PushButton59"}) {
        press("PushButton20");
        press(hide);
        EXPECT_FALSE(notesWindow->isVisible()) << hide;
    }
    press("PushButton20");
    // This is the pad's own PushButton1, not the main window's button of that name, which adds.
    notesWindow->PushButton1()->click();
    EXPECT_FALSE(notesWindow->isVisible());
    EXPECT_EQ(WindowNotes::instance(), notesWindow);
}

TEST_F(WindowTest, TheNotesWindowCannotBeClosedByTheUser) {
    WindowNotes::instance()->TextAreaNotes()->setPlainText("keep me");
    press("PushButton20");
    WindowNotes *notesWindow = WindowNotes::instance();
    EXPECT_FALSE(notesWindow->windowFlags() & Qt::WindowCloseButtonHint);
    // close() returns false when the close event is refused; the window is hidden all the same,
    // and its object and text stay.
    EXPECT_FALSE(notesWindow->close());
    EXPECT_FALSE(notesWindow->isVisible());
    EXPECT_EQ(WindowNotes::instance(), notesWindow);
    EXPECT_EQ(notes(), "keep me");
}

TEST_F(WindowTest, DivThenTransfersThenAddGiveBackTheDividend) {
    // (x + 3)(x - 6) = x^2 - 3x - 18, and adding the remainder 20 gives back x^2 - 3x + 2.
    fill("x^2 - 3x + 2", "x + 3");
    press("PushButton4");
    EXPECT_EQ(z(), "x - 6");
    EXPECT_EQ(r(), "20");
    press("PushButton52"); // z->x
    press("PushButton3");  // Mul by y = x + 3
    EXPECT_EQ(z(), "x^2 - 3x - 18");
    press("PushButton52"); // z->x
    // Has to come after Mul, which still needs the divisor in y; r must keep its 20 through that
    // Mul.
    press("PushButton56"); // r->y
    press("PushButton1");  // Add
    EXPECT_EQ(z(), "x^2 - 3x + 2");
}

} // namespace
