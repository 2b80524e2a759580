/*
 * Drives the program's real menus and windows in one process, without a display, by triggering
 * menu actions and reading back what the boxes, Notes, the Inspector and the clipboard then hold.
 * The custom main builds the application object before GoogleTest runs, and the tests reach the
 * windows through their instance() functions. Those windows and the clipboard are shared, so text
 * set by one test can still be there in the next, and a test sets the boxes its result depends on.
 * Results that arrive later are awaited through the event loop, by waitForCommand or by a signal
 * spy.
 */
#include "app/MainMenuBar.h"
#include "app/Varnex.h"
#include "commands/CommandTable.h"
#include "ui/help/WindowAbout.h"
#include "ui/help/WindowHelp.h"
#include "ui/inspector/WindowInspector.h"
#include "ui/main/Window1.h"
#include "ui/notes/WindowNotes.h"
#include "ui/roots/WindowRoots.h"
#include "ui/widgets/RegisterBox.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// One expected menu or menu entry. An empty caption stands for a separator, an empty shortcut for
// an entry without one.
struct Item {
    const char *name, *caption, *shortcut;
};

TEST(MenuBar, HasTheFiveMenusInOrder) {
    MainMenuBar *bar = MainMenuBar::instance();
    EXPECT_EQ(MainMenuBar::instance(), bar);
    const std::vector<std::pair<Item, std::vector<Item>>> tree{
        {{"FileMenu", "&File", ""},
         {{"FileOpenNotes", "Open Notes…", ""},
          {"FileSaveNotes", "Save Notes", "Ctrl+S"},
          {"FileSaveNotesAs", "Save Notes As…", "Ctrl+Shift+S"},
          {"FileSeparator1", "", ""},
          {"FileQuit", "E&xit", ""},
          {"FileAboutVarnex", "About Varnex", ""}}},
        {{"EditMenu", "&Edit", ""},
         {{"EditUndo", "&Undo", "Ctrl+Z"},
          {"EditSeparator1", "", ""},
          {"EditCut", "Cu&t", "Ctrl+X"},
          {"EditCopy", "&Copy", "Ctrl+C"},
          {"EditCopyAsLatex", "Copy as LaTeX", "Ctrl+Shift+C"},
          {"EditPaste", "&Paste", "Ctrl+V"},
          {"EditClear", "&Delete", ""},
          {"EditSeparator2", "", ""},
          {"EditSelectAll", "Select &All", "Ctrl+A"}}},
        {{"ViewMenu", "&View", ""},
         {{"ViewRootsPlot", "Roots Plot", "Ctrl+R"}, {"ViewHistory", "History", "Ctrl+H"}}},
        {{"CommandsMenu", "&Commands", ""},
         {{"CommandsExtendedGcd", "Extended GCD", "Ctrl+E"},
          {"CommandsFactorOverQ", "Factor over Q", "Ctrl+Shift+F"},
          {"CommandsSeparatorWorking", "", ""},
          {"CommandsWorkingDiv", "Show Working: Div", "Ctrl+Shift+D"},
          {"CommandsWorkingGcd", "Show Working: GCD", "Ctrl+Shift+G"},
          {"CommandsWorkingEgcd", "Show Working: Extended GCD", "Ctrl+Shift+E"},
          {"CommandsCopyWorkingAsLatex", "Copy Working as LaTeX", "Ctrl+Shift+L"},
          {"CommandsSeparatorInspector", "", ""},
          {"CommandsFieldInspector", "Field &Inspector…", "Ctrl+I"}}},
        {{"HelpMenu", "Help", ""}, {{"HelpVarnexHelp", "Varnex Help...", "F1"}}}};
    const auto menus = bar->actions();
    // The loop indexes tree by the bar's own count, so a surplus menu has to stop the test here,
    // before it reads past the end of tree.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(tree.size()));
    for (qsizetype i = 0; i < menus.size(); ++i) {
        const auto &[menu, items] = tree[static_cast<size_t>(i)];
        EXPECT_EQ(menus[i]->objectName(), menu.name);
        EXPECT_EQ(menus[i]->text(), menu.caption);
        const auto actions = menus[i]->menu()->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
        for (size_t k = 0; k < items.size(); ++k) {
            const QAction *action = actions[static_cast<qsizetype>(k)];
            EXPECT_EQ(action->objectName(), items[k].name);
            // The empty caption decides which entries must be separators. Text is compared for the
            // others alone, while the shortcut is checked for separators too, where it must be
            // empty.
            EXPECT_EQ(action->isSeparator(), std::string(items[k].caption).empty())
                << items[k].name;
            if (!action->isSeparator()) {
                EXPECT_EQ(action->text(), items[k].caption);
            }
            // toString() gives the portable spelling by default, such as "Ctrl+Shift+S", so the
            // table does not depend on the platform's key names.
            EXPECT_EQ(action->shortcut().toString(), items[k].shortcut) << items[k].name;
        }
    }
}

TEST(MenuBar, EditItemsActOnTheFocusedBox) {
    // The program's own main window: it holds the one menu bar for the whole run.
    Window1 &window = *Window1::instance(MainMenuBar::instance());
    window.show();
    // Keyboard focus takes effect in the active window, and the Edit items act on the box that has
    // it. Without this the setFocus() calls below would not steer them.
    QApplication::setActiveWindow(&window);
    window.TextAreax()->setPlainText("x^2 - 3x + 2");
    window.TextAreax()->setFocus();
    MainMenuBar::instance()->item("EditSelectAll")->trigger();
    // Cut has to empty x and fill the clipboard: the paste into y below has no other source for
    // the polynomial.
    MainMenuBar::instance()->item("EditCut")->trigger();
    EXPECT_EQ(window.TextAreax()->toPlainText(), "");
    window.TextAreay()->setFocus();
    MainMenuBar::instance()->item("EditPaste")->trigger();
    EXPECT_EQ(window.TextAreay()->toPlainText(), "x^2 - 3x + 2");
    MainMenuBar::instance()->item("EditSelectAll")->trigger();
    MainMenuBar::instance()->item("EditClear")->trigger();
    EXPECT_EQ(window.TextAreay()->toPlainText(), "");
    // Delete has to be undoable as one step: a single undo brings back the whole text.
    MainMenuBar::instance()->item("EditUndo")->trigger();
    EXPECT_EQ(window.TextAreay()->toPlainText(), "x^2 - 3x + 2");
    EXPECT_EQ(window.centralWidget()->size(), QSize(803, 592));
}

TEST(MenuBar, CopyAsLatexTakesTheFocusedRegisterOrZ) {
    Window1 *window = Window1::instance(MainMenuBar::instance());
    window->show();
    QApplication::setActiveWindow(window);
    window->TextAreaz()->setPlainText("Irreducible Factors = 2\n(x - 2)^2\nx^4 + 1\n");
    window->TextArear()->setPlainText("- 1/2 x^10");
    // The focus is in p, which is not a register with a result to copy, so the action falls back
    // to z. The factor list there becomes one product: its count line turns into the sentence, and
    // x^4 + 1 gains parentheses.
    window->TextFieldp()->setFocus();
    QAction *copy = MainMenuBar::instance()->item("EditCopyAsLatex");
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "There are 2 irreducible factors:\n\\[ (x - 2)^{2}(x^{4} + 1) \\]");
    // With the focus in r the same action copies r instead, as inline LaTeX. The exponent 10 needs
    // its braces, or LaTeX would raise only the 1.
    window->TextArear()->setFocus();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\\( -\\frac{1}{2}x^{10} \\)");
}

// Keeps events flowing until the command has ended and Notes has finished appending, for at most
// 60 seconds. It returns void because ASSERT_FALSE needs that. A failed assertion leaves only this
// helper, so the calling test goes on.
void waitForCommand(Window1 *window) {
    QElapsedTimer clock;
    clock.start();
    while ((window->isComputing() || WindowNotes::instance()->isAppending()) &&
           clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_FALSE(window->isComputing()) << "the command did not end";
}

// Show Working puts one record into Notes, which one undo takes back out; Copy Working as
// LaTeX copies that record's LaTeX. Extended GCD writes g into z and its lines into Notes.
TEST(MenuBar, CommandsMenuWritesIntoNotesAndZ) {
    Window1 *window = Window1::instance(MainMenuBar::instance());
    const Boxes boxes{"x^5 - 3x^3 + 2x - 7", "x^2 + x - 1", "", "", "", ""};
    window->TextAreax()->setPlainText(QString::fromStdString(boxes.x));
    window->TextAreay()->setPlainText(QString::fromStdString(boxes.y));
    window->TextFieldp()->clear();
    // A marker text: finding it unchanged after Show Working proves that the command left z alone.
    window->TextAreaz()->setPlainText("z before");
    QPlainTextEdit *pad = WindowNotes::instance()->TextAreaNotes();
    pad->setPlainText("my notes");
    MainMenuBar::instance()->item("CommandsWorkingDiv")->trigger();
    waitForCommand(window);
    // The expected record comes from running the same command directly on the same boxes. The test
    // thus compares the menu's path with the command table and need not change when the wording of
    // the working does.
    const Outcome working = findCommand("div --working")->run(boxes);
    EXPECT_EQ(WindowNotes::instance()->text().toStdString(), "my notes\n" + *working.notes);
    EXPECT_EQ(window->TextAreaz()->text(), "z before");
    EXPECT_TRUE(WindowNotes::instance()->isVisible());
    MainMenuBar::instance()->item("CommandsCopyWorkingAsLatex")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(*working.latex));
    pad->undo();
    EXPECT_EQ(WindowNotes::instance()->text().toStdString(), "my notes");

    MainMenuBar::instance()->item("CommandsExtendedGcd")->trigger();
    waitForCommand(window);
    // x leaves the remainder x - 7 on division by y, and y = (x - 7)(x + 8) + 55. So g is 1 after
    // dividing by 55, which gives s = -(x + 8)/55 and the denominators below.
    EXPECT_EQ(window->TextAreaz()->text(), "1");
    EXPECT_TRUE(WindowNotes::instance()->text().endsWith(
        "g = 1\ns = - 1/55 x - 8/55\nt = 1/55 x^4 + 7/55 x^3 - 9/55 x^2 - 8/55 x + 1/55\n"))
        << WindowNotes::instance()->text().toStdString();
    WindowNotes::instance()->hide();
}

TEST(MenuBar, RootsPlotBringsUpTheOneRootsWindow) {
    QAction *plot = MainMenuBar::instance()->item("ViewRootsPlot");
    plot->trigger();
    WindowRoots *roots = WindowRoots::instance();
    EXPECT_TRUE(roots->isVisible());
    // Triggered again while the window is open, the action must reuse it.
    plot->trigger();
    EXPECT_EQ(WindowRoots::instance(), roots);
    roots->close();
}

TEST(MenuBar, FieldInspectorTakesXAndPAndPutsResultsBackInZ) {
    Window1 &window = *Window1::instance(MainMenuBar::instance());
    window.TextAreax()->setText("x^16 + x^12 + x^5 + 1");
    window.TextFieldp()->setText("2");
    WindowInspector *inspector = WindowInspector::instance();
    // The spy is connected before the trigger, and wait() counts only signals that come after it
    // starts. The inspection must therefore report after the trigger has returned.
    QSignalSpy done(inspector, &WindowInspector::inspected);
    MainMenuBar::instance()->item("CommandsFieldInspector")->trigger();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(inspector->fField()->text(), "x^16 + x^12 + x^5 + 1");
    const QTableWidget *facts = inspector->factsTable();
    // item() returns null for a row that does not exist, so the row count is asserted before cells
    // are read.
    ASSERT_EQ(facts->rowCount(), 11);
    EXPECT_EQ(facts->item(3, 0)->text(), "order of x");
    // 32767 is 2^15 - 1, from the factor of degree 15. The factor x + 1 adds nothing, since x is 1
    // modulo it.
    EXPECT_EQ(facts->item(3, 1)->text(), "32767");
    // The reversed form drops x^16 and mirrors the other 16 bits: bits 12, 5 and 0 become 3, 10
    // and 15, which is 0x8408.
    EXPECT_EQ(facts->item(8, 1)->text(), "0x8408");
    EXPECT_FALSE(inspector->toZButton("power")->isEnabled()); // no N given
    inspector->toZButton("factors")->click();
    EXPECT_EQ(window.TextAreaz()->text(),
              "(x + 1)(x^15 + x^14 + x^13 + x^12 + x^4 + x^3 + x^2 + x + 1)");

    // Its own fields: a reversed CRC form of width 16, and a power of y.
    inspector->formBox()->setCurrentIndex(3);
    // The width is needed to read a reversed number: at 16, bit 15 stands for x^0 and the dropped
    // x^16 is put back.
    inspector->widthBox()->setValue(16);
    inspector->fField()->setText("0x8408");
    inspector->yField()->setText("x^3");
    inspector->nField()->setText("10^30");
    inspector->inspect();
    ASSERT_TRUE(done.wait(20000));
    // Giving y and N adds three rows to the eleven; the last of them, row 13, is the power.
    ASSERT_EQ(facts->rowCount(), 14);
    EXPECT_EQ(facts->item(10, 1)->text(), "0x11021");
    inspector->toZButton("power")->click();
    EXPECT_EQ(window.TextAreaz()->text(), facts->item(13, 1)->text());
    // Two empty texts would also pass the comparison above.
    EXPECT_FALSE(window.TextAreaz()->text().isEmpty());

    inspector->nField()->setText("-1");
    inspector->inspect();
    // A refused entry also emits inspected. It clears the table, so facts of the previous
    // polynomial do not stay beside the error.
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(facts->rowCount(), 0);
    EXPECT_TRUE(inspector->statusLabel()->text().startsWith("Bad entry"));
    inspector->close();
}

// An x longer than the Inspector's one-line f takes is refused whole, never cut into
// another polynomial.
TEST(MenuBar, FieldInspectorRefusesAnXTooLongForItsField) {
    Window1 &window = *Window1::instance(MainMenuBar::instance());
    QString x = "x^16 + x^12 + x^5 + 1";
    // The 21 characters of x and 9000 times 4 more make 36021, the count in the message. Adding 0
    // leaves the polynomial's value as it was.
    for (int i = 0; i < 9000; ++i)
        x += " + 0"; // cut at 32767 characters, it would end in "+"
    window.TextAreax()->setText(x);
    window.TextFieldp()->setText("2");
    MainMenuBar::instance()->item("CommandsFieldInspector")->trigger();
    WindowInspector *inspector = WindowInspector::instance();
    // There is no wait here: the refusal is complete by the time the trigger returns.
    EXPECT_EQ(inspector->fField()->text(), "");
    EXPECT_EQ(inspector->factsTable()->rowCount(), 0);
    EXPECT_EQ(inspector->statusLabel()->text(),
              "Bad entry (In f: x has 36021 characters; the Field Inspector takes at most 32767.)");
    inspector->close();
}

// Typed or pasted straight into the Inspector, a text is cut where its field ends: a full
// field is refused, not read as another entry.
TEST(MenuBar, FieldInspectorRefusesAFullField) {
    MainMenuBar::instance()->item("CommandsFieldInspector")->trigger();
    WindowInspector *inspector = WindowInspector::instance();
    inspector->fField()->setText("x^16 + x^12 + x^5 + 1");
    inspector->pField()->clear();
    // insert() respects maxLength, as typing does, so five characters too many leave the field
    // exactly full. A cut text and one of just that length then look the same, and both are
    // refused.
    inspector->pField()->insert(QString(inspector->pField()->maxLength() + 5, QLatin1Char('1')));
    inspector->inspect();
    EXPECT_EQ(inspector->factsTable()->rowCount(), 0);
    EXPECT_EQ(inspector->statusLabel()->text(),
              QStringLiteral("Bad entry (In p: the field is full, at %1 characters; a longer "
                             "text is cut there, so it is not inspected.)")
                  .arg(inspector->pField()->maxLength()));
    inspector->close();
}

TEST(InfoWindows, OneAtATimeAndFreshAfterClosing) {
    // The cast holds because main builds the application as a Varnex.
    auto *app = static_cast<Varnex *>(QApplication::instance());
    for (bool help : {true, false}) {
        EXPECT_TRUE(help ? app->_HelpVarnexHelp_Action() : app->_FileAboutVarnex_Action());
        // One branch is cast to QWidget * because the two window classes give the conditional no
        // common type by themselves.
        QWidget *first =
            help ? static_cast<QWidget *>(WindowHelp::instance()) : WindowAbout::instance();
        EXPECT_TRUE(first->isVisible());
        EXPECT_TRUE(help ? app->_HelpVarnexHelp_Action() : app->_FileAboutVarnex_Action());
        EXPECT_EQ(help ? static_cast<QWidget *>(WindowHelp::instance()) : WindowAbout::instance(),
                  first);
        int open = 0;
        // Counting visible windows by title also finds a duplicate that instance() would not
        // return.
        for (QWidget *w : QApplication::topLevelWidgets())
            open += w->isVisible() && w->windowTitle() == (help ? "Varnex Help" : "About Varnex");
        EXPECT_EQ(open, 1);
        first->close();
        // Deferred deletions normally wait for the event loop, which does not run here, so they
        // are carried out by hand. Do not use first after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(help ? app->_HelpVarnexHelp_Action() : app->_FileAboutVarnex_Action());
        QWidget *second =
            help ? static_cast<QWidget *>(WindowHelp::instance()) : WindowAbout::instance();
        EXPECT_TRUE(second->isVisible());
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(InfoWindows, HaveTheirSizesAndReadOnlyText) {
    WindowHelp *help = WindowHelp::instance();
    help->show();
    EXPECT_EQ(help->size(), QSize(724, 480));
    EXPECT_EQ(help->TextArea1()->geometry(), QRect(20, 20, 684, 440));
    EXPECT_TRUE(help->TextArea1()->isReadOnly());
    help->resize(900, 600);
    // The text keeps a margin of 20 on each side as Help grows: 900 - 40 = 860 and 600 - 40 = 560.
    EXPECT_EQ(help->TextArea1()->geometry(), QRect(20, 20, 860, 560));
    WindowAbout *about = WindowAbout::instance();
    about->show();
    EXPECT_EQ(about->size(), QSize(280, 123));
    about->resize(500, 300);
    // About's text does not follow the resize: it still fits the 280 by 123 window, less 20 on
    // each side.
    EXPECT_EQ(about->TextAreaAbout()->geometry(), QRect(20, 20, 240, 83));
    EXPECT_TRUE(about->TextAreaAbout()->toPlainText().startsWith("Varnex 1.0\n"));
    EXPECT_EQ(about->TextAreaAbout()->toPlainText().count('\n'), 3);
    help->close();
    about->close();
}

TEST(Application, GivesEveryWindowVarnexsIcon) {
    // The icon is an SVG in the resources: drawn at the sizes a title bar and a panel use.
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 32, 64}) {
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_FALSE(image.isNull()) << size;
        EXPECT_EQ(image.width(), size);
        // An icon that failed to draw could still have the right size, so the middle pixel must
        // not be fully transparent.
        EXPECT_NE(image.pixelColor(size / 2, size / 2).alpha(), 0) << size;
    }
    // Equal cache keys mean that the window holds the same icon, not one that merely looks alike.
    EXPECT_EQ(Window1::instance()->windowIcon().cacheKey(), icon.cacheKey());
}

} // namespace

int main(int argc, char **argv) {
    // Qt chooses its platform plugin while the application object is constructed, so this has to
    // come first. The offscreen plugin lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a living application object, so it is built before the tests and outlasts them
    // on main's stack.
    Varnex app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
