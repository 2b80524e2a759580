#include "app/Varnex.h"
#include "app/MainMenuBar.h"
#include "app/WindowLinks.h"
#include "dist/Version.h"
#include "ui/help/WindowAbout.h"
#include "ui/help/WindowHelp.h"
#include "ui/history/WindowHistory.h"
#include "ui/inspector/WindowInspector.h"
#include "ui/main/Window1.h"
#include "ui/notes/NotesRecovery.h"
#include "ui/notes/WindowNotes.h"
#include "ui/roots/WindowRoots.h"
#include "ui/widgets/DesktopWindow.h"
#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>

Varnex::Varnex(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Varnex"));
    setApplicationVersion(QString::fromLatin1(varnexVersion));
    // The desktop entry's name, so that a Wayland desktop matches the windows to it.
    setDesktopFileName(QStringLiteral("varnex"));
    setWindowIcon(QIcon(QStringLiteral(":/varnex.svg")));
    MainMenuBar *menu = MainMenuBar::instance();
    linkWindows(Window1::instance(menu));
    connect(menu->item(QStringLiteral("FileAboutVarnex")), &QAction::triggered, this,
            &Varnex::_FileAboutVarnex_Action);
    connect(menu->item(QStringLiteral("HelpVarnexHelp")), &QAction::triggered, this,
            &Varnex::_HelpVarnexHelp_Action);
    connect(menu->item(QStringLiteral("FileQuit")), &QAction::triggered, this,
            &Varnex::_FileQuit_Action, Qt::QueuedConnection);
    QAction *openNotes = menu->item(QStringLiteral("FileOpenNotes"));
    QAction *saveNotes = menu->item(QStringLiteral("FileSaveNotes"));
    QAction *saveNotesAs = menu->item(QStringLiteral("FileSaveNotesAs"));
    connect(openNotes, &QAction::triggered, this,
            [] { WindowNotes::instance()->open(QApplication::activeWindow()); });
    connect(saveNotes, &QAction::triggered, this,
            [] { WindowNotes::instance()->save(QApplication::activeWindow()); });
    connect(saveNotesAs, &QAction::triggered, this,
            [] { WindowNotes::instance()->saveAs(QApplication::activeWindow()); });
    connect(menu->item(QStringLiteral("EditCopyAsLatex")), &QAction::triggered, this,
            [] { Window1::instance()->copyAsLatex(); });
    connect(menu->item(QStringLiteral("ViewRootsPlot")), &QAction::triggered, this,
            [] { bringUp(WindowRoots::instance()); });
    connect(menu->item(QStringLiteral("ViewHistory")), &QAction::triggered, this,
            [] { bringUp(WindowHistory::instance()); });
    // The Commands menu's items that run a command of the command table name it in their data.
    for (QAction *item : menu->item(QStringLiteral("CommandsMenu"))->menu()->actions())
        if (const QString command = item->data().toString(); !command.isEmpty())
            connect(item, &QAction::triggered, this,
                    [command] { Window1::instance()->runMenuCommand(command); });
    connect(menu->item(QStringLiteral("CommandsCopyWorkingAsLatex")), &QAction::triggered, this,
            [] { Window1::instance()->copyWorkingAsLatex(); });
    connect(menu->item(QStringLiteral("CommandsFieldInspector")), &QAction::triggered, this, [] {
        const Window1 *window = Window1::instance();
        bringUp(WindowInspector::instance());
        WindowInspector::instance()->openWith(window->TextAreax()->text(),
                                              window->TextFieldp()->text());
    });
    // Once the main window is up, notes a run that did not end cleanly left behind are
    // offered back.
    QTimer::singleShot(0, this, [] {
        if (NotesRecovery::anyLeft()) WindowNotes::instance()->offerRecovery(Window1::instance());
    });
    // The pad has no menu bar of its own; its keys reach the same items.
    WindowNotes::instance()->addActions({openNotes, saveNotes, saveNotesAs});
}

bool Varnex::_FileQuit_Action() {
    // The main window's close settles unsaved notes and may be refused.
    if (!Window1::instance()->close()) return false;
    quit();
    return true;
}

bool Varnex::_FileAboutVarnex_Action() {
    bringUp(WindowAbout::instance());
    return true;
}

bool Varnex::_HelpVarnexHelp_Action() {
    bringUp(WindowHelp::instance());
    return true;
}
