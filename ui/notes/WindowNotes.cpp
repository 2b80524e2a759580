#include "ui/notes/WindowNotes.h"
#include "ui/DesktopWindow.h"
#include "ui/main/RegisterBox.h"
#include "ui/notes/NotesFile.h"
#include <QCloseEvent>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>

namespace {

const QString fileTypes = QStringLiteral("Text files (*.txt);;All files (*)");

QString chooseFileDialog(QWidget *parent, bool saving) {
    return saving
               ? QFileDialog::getSaveFileName(parent, QStringLiteral("Save Notes As"), {},
                                              fileTypes)
               : QFileDialog::getOpenFileName(parent, QStringLiteral("Open Notes"), {}, fileTypes);
}

QMessageBox::StandardButton askDialog(QWidget *parent, const QString &question) {
    return QMessageBox::question(parent, QStringLiteral("Varnex"), question,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
}

void tellDialog(QWidget *parent, const QString &text) {
    QMessageBox::warning(parent, QStringLiteral("Varnex"), text);
}

} // namespace

WindowNotes *WindowNotes::instance() {
    static QPointer<WindowNotes> window;
    if (!window) window = new WindowNotes();
    return window;
}

WindowNotes::WindowNotes()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint),
      notes_(new RegisterBox(this, RegisterBox::Wrap::None)),
      hideButton_(new QPushButton(QStringLiteral("hide Notes"), this)), dialogs_{chooseFileDialog,
                                                                                 askDialog,
                                                                                 tellDialog} {
    // The pad does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Notes"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    notes_->setObjectName(QStringLiteral("TextAreaNotes"));
    notes_->setAccessibleName(QStringLiteral("Notes"));
    exposeWindowsAsWindows();
    hideButton_->setObjectName(QStringLiteral("PushButton1"));
    hideButton_->setAutoDefault(false);
    connect(hideButton_, &QPushButton::clicked, this, &WindowNotes::PushButton1_Action);
    resize(482, 896);
}

void WindowNotes::resizeEvent(QResizeEvent *event) {
    // The text grows with the window; the button keeps to the bottom-right corner.
    notes_->setGeometry(20, 20, width() - 47, height() - 74);
    hideButton_->setGeometry(width() - 127, height() - 42, 100, 20);
    QWidget::resizeEvent(event);
}

void WindowNotes::closeEvent(QCloseEvent *event) {
    // Closing only hides the window: the notes live until the program ends.
    event->ignore();
    hide();
}

bool WindowNotes::isUnsaved() const {
    const QString text = notes_->toPlainText();
    return !text.isEmpty() && text != savedText_;
}

bool WindowNotes::saveAs(QWidget *parent) {
    const QString path = dialogs_.chooseFile(parent, true);
    if (path.isEmpty()) return false;
    const QString text = notes_->toPlainText();
    if (const QString error = saveNotesFile(path, text); !error.isEmpty()) {
        dialogs_.tell(parent, QStringLiteral("The notes could not be saved: %1\nThey are still "
                                             "in the Notes window.")
                                  .arg(error));
        return false;
    }
    savedText_ = text;
    return true;
}

void WindowNotes::open(QWidget *parent) {
    if (!settleUnsaved(parent, QStringLiteral("Save the notes before opening another file?")))
        return;
    const QString path = dialogs_.chooseFile(parent, false);
    if (path.isEmpty()) return;
    const NotesFileRead read = readNotesFile(path);
    if (!read.error.isEmpty()) {
        dialogs_.tell(parent, read.error + QStringLiteral(" The notes are unchanged."));
        return;
    }
    notes_->setPlainText(read.text);
    savedText_ = notes_->toPlainText();
}

bool WindowNotes::settleUnsaved(QWidget *parent, const QString &question) {
    if (!isUnsaved()) return true;
    switch (dialogs_.ask(parent, question)) {
    case QMessageBox::Save: return saveAs(parent);
    case QMessageBox::Discard: return true;
    default: return false;
    }
}
