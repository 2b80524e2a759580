/*
 * Drives the application's own windows through Qt's accessibility interface and simulated keys, to
 * check spoken names, tab order, shortcuts and scrolling. The windows come from instance() calls,
 * so the tests share them, and the size or state one test leaves is what the next one finds. For
 * that reason the main window stays open while the others are closed after use. Keys reach a
 * window only once it is active, so the tests that send them show and activate it first.
 */
#include "app/MainMenuBar.h"
#include "tests/ui/TabOrder.h"
#include "ui/help/WindowAbout.h"
#include "ui/help/WindowHelp.h"
#include "ui/history/WindowHistory.h"
#include "ui/main/Window1.h"
#include "ui/notes/WindowNotes.h"
#include "ui/roots/RootsPlot.h"
#include "ui/roots/WindowRoots.h"
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

Window1 &mainWindow() {
    Window1 &window = *Window1::instance(MainMenuBar::instance());
    window.show();
    return window;
}

// Makes the main window's content area that size.
void resizeContent(Window1 &window, QSize size) {
    // Changes the whole window by the difference between the wanted and the present content size,
    // so what surrounds the content keeps its share: going from 803 by 592 to 500 by 400 takes 303
    // and 192 off the window.
    window.resize(window.size() + size - window.centralWidget()->size());
    // Layout changes may still be waiting as events, so they are processed before the size is
    // checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(window.centralWidget()->size(), size);
}

// Makes the window the one that gets the keys (a hidden window may keep that role
// on the offscreen platform).
void activate(QWidget *window) {
    window->show();
    window->activateWindow();
    // A fatal assertion leaves only this helper, not the test that called it; a caller that must
    // stop there asks HasFatalFailure() afterwards.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->windowTitle().toStdString();
}

// Closes Help, which deletes it.
void closeHelp() {
    WindowHelp::instance()->close();
    // The deletion is posted as an event. Delivering it here makes the window go before the caller
    // continues, not at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString nameOf(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST(Accessibility, EveryWindowIsAWindowAndEveryControlThatTakesFocusHasAName) {
    // The plot needs roots to describe before its description is compared at the end of this test.
    WindowRoots::instance()->showRoots("x^3 - x", {{"0", "0", "0", "0", 1, "1e-30"},
                                                   {"1", "0", "0", "0", 1, "1e-30"},
                                                   {"-1", "0", "0", "0", 1, "1e-30"}});
    const std::vector<QWidget *> windows{&mainWindow(),           WindowNotes::instance(),
                                         WindowHelp::instance(),  WindowAbout::instance(),
                                         WindowRoots::instance(), WindowHistory::instance()};
    for (QWidget *window : windows) {
        window->show();
        const QString title = window->windowTitle();
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(frame->role(), QAccessible::Window) << title.toStdString();
        EXPECT_EQ(frame->text(QAccessible::Name), title);
        int named = 0;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // isVisibleTo() asks whether the control would show if the window did, so only
            // controls hidden within the window are skipped, such as those on a hidden parent.
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window)) continue;
            EXPECT_FALSE(nameOf(w).trimmed().isEmpty())
                << title.toStdString() << ": " << w->metaObject()->className() << " "
                << w->objectName().toStdString();
            ++named;
        }
        // Without this, a window whose controls were all skipped above would pass with nothing
        // checked.
        EXPECT_GT(named, 0) << title.toStdString();
        if (window != &mainWindow()) window->close();
    }
    // A box is announced by its own name, and by the label beside it.
    Window1 &window = mainWindow();
    for (const auto &[box, name, label] : {std::tuple{"TextAreax", "x register", "x:"},
                                           {"TextAreaz", "z result", "z:"},
                                           {"TextFieldp", "p modulus", "p ="},
                                           {"TextFieldm", "m degree", "m:"}}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window.control(box));
        EXPECT_EQ(iface->text(QAccessible::Name), name);
        QStringList labels;
        // Asking for Label gives the objects that label this box, each paired with its relation;
        // the label's own accessible name is the text compared.
        for (const auto &[other, relation] : iface->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        EXPECT_TRUE(labels.contains(label)) << box << ": " << labels.join('|').toStdString();
    }
    EXPECT_EQ(nameOf(window.control("PushButton49")), "Copy x to y");
    EXPECT_EQ(nameOf(window.control("Rectangle1")), "Finite fields");
    // The plot's dots, in words.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(WindowRoots::instance()->plot())
                  ->text(QAccessible::Description)
                  .toStdString(),
              "Roots of x^3 - x: (0,0); (1,0); (-1,0)");
}

TEST(Accessibility, TabStopsOnceAtEveryControlInSightInTableOrder) {
    const QStringList order = mainWindowTabOrder();
    // In a taller window the top buttons of the two Notes stacks come into sight.
    QStringList tall = order;
    // Both inserts go directly before PushButton20, so the second lands after the first:
    // PushButton60, PushButton59, PushButton20.
    tall.insert(tall.indexOf("PushButton20"), "PushButton60");
    tall.insert(tall.indexOf("PushButton20"), "PushButton59");
    Window1 &window = mainWindow();
    activate(&window);
    // The first height comes round again to show that the two buttons gained at 800 drop out of
    // the tab order when the window shrinks.
    for (const auto &[height, expected] : {std::pair{592, order}, {800, tall}, {592, order}}) {
        resizeContent(window, QSize(803, height));
        window.TextAreax()->setFocus();
        QStringList stops{"TextAreax"};
        // The loop normally ends when focus returns to TextAreax; the bound stops a tab chain that
        // never gets back there from running forever.
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "after " << stops.last().toStdString();
            ASSERT_EQ(focus->window(), &window) << focus->objectName().toStdString();
            if (focus == window.TextAreax()) break;
            stops << focus->objectName();
            // The control's rectangle in the content area's coordinates. contains() wants all of
            // it inside, so a control that is partly cut off fails too.
            const QRect place(focus->mapTo(window.centralWidget(), QPoint(0, 0)), focus->size());
            EXPECT_TRUE(window.centralWidget()->rect().contains(place))
                << focus->objectName().toStdString() << " out of sight at height " << height;
        }
        EXPECT_EQ(stops, expected) << "at height " << height;
    }
}

TEST(Accessibility, KeysOpenAndCloseTheWindows) {
    // One key press and its expected effect. The window is a function, not a pointer, because
    // closeHelp() deletes Help between cases and a stored pointer would dangle.
    struct Case {
        const char *what;
        QWidget *(*window)();
        QKeyCombination key;
        bool shownAfter;
    };
    const auto help = []() -> QWidget * { return WindowHelp::instance(); };
    const auto about = []() -> QWidget * { return WindowAbout::instance(); };
    const auto roots = []() -> QWidget * { return WindowRoots::instance(); };
    const auto history = []() -> QWidget * { return WindowHistory::instance(); };
    const auto primary = []() -> QWidget * { return &mainWindow(); };
    const Case cases[] = {
        {"F1 in the main window opens Help", primary, Qt::Key_F1, true},
        {"F1 in Roots opens Help", roots, Qt::Key_F1, true},
        {"Escape closes Help", help, Qt::Key_Escape, false},
        {"Ctrl+W closes Help", help, Qt::CTRL | Qt::Key_W, false},
        {"Escape closes About", about, Qt::Key_Escape, false},
        {"Ctrl+W closes About", about, Qt::CTRL | Qt::Key_W, false},
        {"Escape closes Roots", roots, Qt::Key_Escape, false},
        {"Ctrl+W closes Roots", roots, Qt::CTRL | Qt::Key_W, false},
        {"Escape closes History", history, Qt::Key_Escape, false},
    };
    for (const Case &c : cases) {
        // Each case starts without Help, so an F1 case cannot pass on a window left by the one
        // before.
        closeHelp();
        QWidget *window = c.window();
        window->show();
        activate(window);
        if (HasFatalFailure()) return;
        QTest::keyClick(window, c.key.key(), c.key.keyboardModifiers());
        // An opening key is judged by Help, a closing key by the window that received it.
        QWidget *target = c.shownAfter ? WindowHelp::instance() : window;
        EXPECT_EQ(target->isVisible(), c.shownAfter) << c.what;
        if (window != &mainWindow()) window->close();
    }
    closeHelp();
    // Ctrl+H brings History up from whichever window is active.
    for (QWidget *(*from)() : {+primary, +roots, +help}) {
        // History is hidden first, so that being visible below is the key's doing.
        history()->close();
        QWidget *window = from();
        window->show();
        activate(window);
        if (HasFatalFailure()) return;
        QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
        EXPECT_TRUE(history()->isVisible()) << window->windowTitle().toStdString();
        if (window != &mainWindow()) window->close();
    }
    history()->close();
}

TEST(Accessibility, ASmallWindowScrollsToEveryControl) {
    Window1 &window = mainWindow();
    resizeContent(window, QSize(500, 400));
    auto *area = qobject_cast<QScrollArea *>(window.centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    // Scrolled to the end, the far corner of the controls' area is in sight; the
    // controls keep their places in it.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QWidget *content = area->widget();
    EXPECT_EQ(content->size(), QSize(803, 592));
    // bottomRight() is the last pixel inside a rectangle, so content of 803 by 592 ends at (802,
    // 591).
    EXPECT_EQ(content->mapFrom(area->viewport(), area->viewport()->rect().bottomRight()),
              QPoint(802, 591));
    // Measured from the content, not the viewport, so the scroll position has no part in it.
    EXPECT_EQ(window.control("PushButton66")->mapTo(content, QPoint(0, 0)), QPoint(308, 430));
    // Tab brings a control out of sight into view.
    activate(&window);
    window.TextFieldp()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Which control comes next does not matter here, only that the whole of it lies within the
    // viewport.
    QWidget *next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(area->viewport()->rect().contains(
        QRect(next->mapTo(area->viewport(), QPoint(0, 0)), next->size())))
        << next->objectName().toStdString();
    // Large again: no scroll bars, and the content fills the window.
    resizeContent(window, QSize(900, 700));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(content->size(), QSize(900, 700));
    // Later users of the shared main window get the usual content size back.
    resizeContent(window, QSize(803, 592));
}

} // namespace
