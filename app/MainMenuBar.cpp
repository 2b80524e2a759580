/*
 * Builds the menu bar in its constructor, one menu after another, so the order of those calls is
 * the order on screen. Every item, menu and separator gets an object name; Varnex looks items up
 * through item() and connects their triggered signals. The editing commands are instead connected
 * here and act on whichever text box has the focus when they are chosen. Items that run a command
 * of the command table also carry its name as their data, which Varnex reads in a loop over the
 * Commands menu.
 */
#include "app/MainMenuBar.h"
#include "commands/CommandTable.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

enum class Edit { Undo, Cut, Copy, Paste, Delete, SelectAll };

// QLineEdit has no textCursor(), so it needs its own overload; a plain function is preferred to
// the template when both match equally well.
void deleteSelection(QLineEdit *box) {
    box->del();
}
template <class TextBox> void deleteSelection(TextBox *box) {
    // A text cursor edits the document directly and ignores the widget's read-only state, hence
    // the check. textCursor() returns a copy, but removing text through it still changes the
    // shared document.
    if (!box->isReadOnly()) box->textCursor().removeSelectedText();
}

// A template because the three box classes have these slots in common by name only, not through a
// shared base class.
template <class TextBox> void apply(TextBox *box, Edit command) {
    switch (command) {
    case Edit::Undo: box->undo(); break;
    case Edit::Cut: box->cut(); break;
    case Edit::Copy: box->copy(); break;
    case Edit::Paste: box->paste(); break;
    case Edit::Delete: deleteSelection(box); break;
    case Edit::SelectAll: box->selectAll(); break;
    }
}

// The standard editing commands, on whichever text box has the keyboard focus.
void editFocused(Edit command) {
    // Null when no widget has the focus; each cast then gives null too and the command does
    // nothing. The casts also accept classes derived from the three box types.
    QWidget *focus = QApplication::focusWidget();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        apply(plain, command);
    else if (auto *rich = qobject_cast<QTextEdit *>(focus))
        apply(rich, command);
    else if (auto *line = qobject_cast<QLineEdit *>(focus))
        apply(line, command);
}

QMenu *addNamedMenu(QMenuBar *bar, const char *name, const QString &caption) {
    QMenu *menu = bar->addMenu(caption);
    // The name goes on the menu's action, not on the menu, because item() searches for QAction
    // objects. Varnex gets from "CommandsMenu" back to the menu with menu().
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                 const QKeySequence &shortcut = {}) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // An empty key sequence, the default, leaves the item without a shortcut.
    action->setShortcut(shortcut);
    return action;
}

void addNamedSeparator(QMenu *menu, const char *name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

void addEditItem(QMenu *menu, const char *name, const QString &caption, Edit command,
                 const QKeySequence &shortcut = {}) {
    // The lambda holds only the command's value, so it needs no context object; the connection
    // ends with the action.
    QObject::connect(addItem(menu, name, caption, shortcut), &QAction::triggered,
                     [command] { editFocused(command); });
}

// The Commands menu's items for working by hand: each runs a command of the command table
// (its name in the item's data) and takes that command's caption; the Show Working items
// and their LaTeX stand apart, under a separator.
const struct {
    // `command` is the whole key given to findCommand, option included: "div --working" is looked
    // up as one string.
    const char *item, *command, *shortcut;
    bool separatorBefore;
} workingItems[] = {
    {"CommandsExtendedGcd", "egcd", "Ctrl+E", false},
    {"CommandsFactorOverQ", "factorq", "Ctrl+Shift+F", false},
    {"CommandsWorkingDiv", "div --working", "Ctrl+Shift+D", true},
    {"CommandsWorkingGcd", "gcd --working", "Ctrl+Shift+G", false},
    {"CommandsWorkingEgcd", "egcd --working", "Ctrl+Shift+E", false},
};

void addWorkingItems(QMenu *menu) {
    for (const auto &w : workingItems) {
        // The separator's name is fixed, so at most one row may set the flag if names are to stay
        // unique.
        if (w.separatorBefore) addNamedSeparator(menu, "CommandsSeparatorWorking");
        // The result is dereferenced at once, so every command in workingItems must be in the
        // command table. The caption is a string_view, which need not end in a null character, so
        // its size is passed along.
        const std::string_view caption = findCommand(w.command)->caption;
        addItem(menu, w.item,
                QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                QKeySequence(QLatin1String(w.shortcut)))
            ->setData(QLatin1String(w.command));
    }
    // Has no data, so Varnex's loop over this menu skips it and connects it by name instead.
    addItem(menu, "CommandsCopyWorkingAsLatex", QStringLiteral("Copy Working as LaTeX"),
            QKeySequence(QStringLiteral("Ctrl+Shift+L")));
}

} // namespace

MainMenuBar *MainMenuBar::instance() {
    // QPointer turns null when the bar is deleted, so the next call builds a new one rather than
    // returning a dangling pointer.
    static QPointer<MainMenuBar> _implicitInstance;
    if (!_implicitInstance) _implicitInstance = new MainMenuBar();
    return _implicitInstance;
}

MainMenuBar::MainMenuBar() {
    Untitled0();
    Untitled1();
    addViewMenu();
    addCommandsMenu();
    Untitled2();
}

QAction *MainMenuBar::item(const QString &name) const {
    // The search goes down through the menus to their actions. An unknown name gives null, and
    // Varnex uses the result unchecked, so renaming an item means changing its lookups too.
    return findChild<QAction *>(name);
}

void MainMenuBar::Untitled0() {
    QMenu *file = addNamedMenu(this, "FileMenu", QStringLiteral("&File"));
    addItem(file, "FileOpenNotes", QStringLiteral("Open Notes…"));
    addItem(file, "FileSaveNotes", QStringLiteral("Save Notes"),
            QKeySequence(QStringLiteral("Ctrl+S")));
    addItem(file, "FileSaveNotesAs", QStringLiteral("Save Notes As…"),
            QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    addNamedSeparator(file, "FileSeparator1");
    QAction *quit = addItem(file, "FileQuit", QStringLiteral("E&xit"));
    // On macOS, Qt moves items into the application menu by role, or by guessing from their text.
    // QuitRole asks for that move; NoRole below keeps About in this menu.
    quit->setMenuRole(QAction::QuitRole);
    addItem(file, "FileAboutVarnex", QStringLiteral("About Varnex"))->setMenuRole(QAction::NoRole);
}

void MainMenuBar::Untitled1() {
    QMenu *edit = addNamedMenu(this, "EditMenu", QStringLiteral("&Edit"));
    addEditItem(edit, "EditUndo", QStringLiteral("&Undo"), Edit::Undo,
                QKeySequence(QStringLiteral("Ctrl+Z")));
    addNamedSeparator(edit, "EditSeparator1");
    addEditItem(edit, "EditCut", QStringLiteral("Cu&t"), Edit::Cut,
                QKeySequence(QStringLiteral("Ctrl+X")));
    addEditItem(edit, "EditCopy", QStringLiteral("&Copy"), Edit::Copy,
                QKeySequence(QStringLiteral("Ctrl+C")));
    // Not an addEditItem: Varnex connects it to the main window's copyAsLatex, whatever box has
    // the focus.
    addItem(edit, "EditCopyAsLatex", QStringLiteral("Copy as LaTeX"),
            QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    addEditItem(edit, "EditPaste", QStringLiteral("&Paste"), Edit::Paste,
                QKeySequence(QStringLiteral("Ctrl+V")));
    // Without a shortcut here, the Delete key stays with the focused widget.
    addEditItem(edit, "EditClear", QStringLiteral("&Delete"), Edit::Delete);
    addNamedSeparator(edit, "EditSeparator2");
    addEditItem(edit, "EditSelectAll", QStringLiteral("Select &All"), Edit::SelectAll,
                QKeySequence(QStringLiteral("Ctrl+A")));
}

// The default shortcut context works only while the menu's own window is active, so both items
// widen it.
void MainMenuBar::addViewMenu() {
    QMenu *view = addNamedMenu(this, "ViewMenu", QStringLiteral("&View"));
    // Their keys reach them from every window of the program, as F1 does Help.
    addItem(view, "ViewRootsPlot", QStringLiteral("Roots Plot"),
            QKeySequence(QStringLiteral("Ctrl+R")))
        ->setShortcutContext(Qt::ApplicationShortcut);
    addItem(view, "ViewHistory", QStringLiteral("History"), QKeySequence(QStringLiteral("Ctrl+H")))
        ->setShortcutContext(Qt::ApplicationShortcut);
}

// The commands beyond the buttons, between View and Help.
void MainMenuBar::addCommandsMenu() {
    QMenu *commands = addNamedMenu(this, "CommandsMenu", QStringLiteral("&Commands"));
    addWorkingItems(commands);
    addNamedSeparator(commands, "CommandsSeparatorInspector");
    addItem(commands, "CommandsFieldInspector", QStringLiteral("Field &Inspector…"),
            QKeySequence(QStringLiteral("Ctrl+I")));
}

void MainMenuBar::Untitled2() {
    QMenu *help = addNamedMenu(this, "HelpMenu", QStringLiteral("Help"));
    // F1 reaches Help from every window of the program.
    addItem(help, "HelpVarnexHelp", QStringLiteral("Varnex Help..."), QKeySequence(Qt::Key_F1))
        ->setShortcutContext(Qt::ApplicationShortcut);
}
