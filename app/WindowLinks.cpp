/*
 * Connects the main window's signals and callbacks to the other windows, with linkWindows calling
 * linkHistory for the History part. History and the Field Inspector are fetched once, at linking,
 * unlike Notes and Roots.
 */
#include "app/WindowLinks.h"
#include "ui/history/WindowHistory.h"
#include "ui/inspector/WindowInspector.h"
#include "ui/main/Window1.h"
#include "ui/notes/WindowNotes.h"
#include "ui/roots/WindowRoots.h"
#include <QLineEdit>
#include <QPointer>

// Call it once for each window: a second call would connect everything again, and each record
// would be appended twice.
void linkWindows(Window1 *window) {
    QObject::connect(window, &Window1::recordForNotes, window,
                     [](const QStringList &parts, bool fixedPitch) {
                         WindowNotes::instance()->appendRecord(parts, fixedPitch);
                     });
    QObject::connect(window, &Window1::notesAsked, window, [](bool shown) {
        if (shown)
            WindowNotes::instance()->show();
        else
            WindowNotes::instance()->hide();
    });
    QObject::connect(window, &Window1::rootsFound, window,
                     [](const QString &polynomial, const std::vector<FoundRoot> &roots) {
                         WindowRoots::instance()->showRoots(polynomial, roots);
                     });
    window->setCloseCheck([](QWidget *parent) {
        return WindowNotes::instance()->settleUnsaved(
            parent, QStringLiteral("Save the notes before quitting?"));
    });
    linkHistory(window, WindowHistory::instance());
    // With `window` as context, the connection ends when it is destroyed, so the captured pointer
    // is not used after that.
    QObject::connect(WindowInspector::instance(), &WindowInspector::resultForZ, window,
                     [window](const QString &text) { window->TextAreaz()->setText(text); });
}

void linkHistory(Window1 *window, WindowHistory *history) {
    QObject::connect(window, &Window1::commandRan, history, &WindowHistory::add);
    QObject::connect(history, &WindowHistory::recordForNotes, window,
                     [](const QString &record) { WindowNotes::instance()->appendRecord(record); });
    // The callback is handed to History and may outlive the window; the QPointer then reads as
    // null and the answer is "not computing".
    const QPointer<Window1> busy(window);
    history->restoreInto({window->TextAreax(), window->TextAreay(), window->TextFieldp(),
                          window->TextFieldm(), [busy] { return busy && busy->isComputing(); }});
}
