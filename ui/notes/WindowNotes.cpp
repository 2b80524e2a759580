#include "ui/notes/WindowNotes.h"
#include "ui/notes/NotesFile.h"
#include "ui/notes/NotesRecovery.h"
#include "ui/widgets/DesktopWindow.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/RegisterBox.h"
#include "ui/widgets/SaveFileDialog.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <limits>
#include <memory>
#include <thread>

namespace {

const QString fileTypes = QStringLiteral("Text files (*.txt);;All files (*)");

// A file opened or a long record is put into the pad this many characters at a time, the
// window answering in between: putting in tens of megabytes at once blocks it for seconds.
constexpr qsizetype feedChunk = qsizetype(1) << 20;

// How many characters of `text` from `at` go in as one part: at most `size`, never parting
// a surrogate pair or a CR LF, which would each be read as two characters.
qsizetype partSize(const QString &text, qsizetype at, qsizetype size) {
    const qsizetype left = text.size() - at;
    if (size >= left) return left;
    const QChar last = text.at(at + size - 1);
    return last.isHighSurrogate() || last == QLatin1Char('\r') ? size - 1 : size;
}

QString chooseFileDialog(QWidget *parent, bool saving, const QString &start) {
    return saving ? askSaveFileName(parent, QStringLiteral("Save Notes As"), start, fileTypes)
                  : QFileDialog::getOpenFileName(parent, QStringLiteral("Open Notes"), start,
                                                 fileTypes);
}

QMessageBox::StandardButton askDialog(QWidget *parent, const QString &question) {
    return askQuestion(parent, question,
                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                       QMessageBox::Save);
}

void tellDialog(QWidget *parent, const QString &text) {
    showMessage(parent, text, {});
}

bool offerDialog(QWidget *parent, const QString &question) {
    return offerOrDiscard(parent, question, QStringLiteral("Restore"));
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
                                                                                 tellDialog,
                                                                                 offerDialog,
                                                                                 mayReplaceFile},
      recovery_(
          new NotesRecovery(this, notes_->document(),
                            [this](int from, int to) { return notes_->textBetween(from, to); })),
      appendTimer_(new QTimer(this)) {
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
    appendTimer_->setSingleShot(true);
    connect(appendTimer_, &QTimer::timeout, this, [this] { appendNext(); });
    notes_->installEventFilter(this);
    // The document's own mark of changes since the last save or open, which an undo back
    // to that point clears, drives the title and the recovery file.
    QTextDocument *document = notes_->document();
    connect(document, &QTextDocument::modificationChanged, this, [this](bool changed) {
        markModified(changed);
        if (!changed) recovery_->clear();
    });
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        if (!loading_ && isUnsaved()) recovery_->changed();
    });
    // Told from the event loop, never inside the edit that found it out.
    connect(
        recovery_, &NotesRecovery::unprotected, this,
        [this](const QString &why) {
            dialogs_.tell(this,
                          QStringLiteral("Unsaved notes are not kept safe against a crash: %1 "
                                         "Save them to a file to keep them.")
                              .arg(why));
        },
        Qt::QueuedConnection);
    // A clean end: the user has settled the notes.
    connect(qApp, &QCoreApplication::aboutToQuit, recovery_, &NotesRecovery::clear);
    resize(482, 896);
}

WindowNotes::~WindowNotes() = default;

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

QString WindowNotes::text() const {
    return notes_->text();
}

bool WindowNotes::isUnsaved() const {
    return notes_->document()->isModified() && !notes_->document()->isEmpty();
}

void WindowNotes::setFilePath(const QString &path) {
    filePath_ = path;
    lastChosen_ = path;
    // The title is the file's name with the platform's mark of unsaved changes; "Notes"
    // while there is no file.
    setWindowTitle(path.isEmpty() ? QStringLiteral("Notes") : QString());
    setWindowFilePath(path);
    markModified(notes_->document()->isModified());
}

void WindowNotes::markModified(bool changed) {
    // "Notes" has no place for the mark, so the window is marked only while it shows a
    // file: Qt warns of a marked window whose title has no "[*]", whenever the window is
    // shown. isUnsaved() tells the changes either way.
    setWindowModified(changed && !filePath_.isEmpty());
}

bool WindowNotes::writeTo(QWidget *parent, const QString &path) {
    if (loading_) return false;
    appendNext(true);
    if (const QString error = saveNotesFile(path, text()); !error.isEmpty()) {
        dialogs_.tell(parent, QStringLiteral("The notes could not be saved: %1\nThey are still "
                                             "in the Notes window.")
                                  .arg(error));
        return false;
    }
    notes_->document()->setModified(false);
    setFilePath(path);
    return true;
}

bool WindowNotes::save(QWidget *parent) {
    return filePath_.isEmpty() ? saveAs(parent) : writeTo(parent, filePath_);
}

bool WindowNotes::saveAs(QWidget *parent) {
    QString path = dialogs_.chooseFile(parent, true, lastChosen_);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) {
        // A dialog that left the suffix to us asked about the name without it.
        path += QStringLiteral(".txt");
        if (!dialogs_.mayReplace(parent, path)) return false;
    }
    lastChosen_ = path;
    return writeTo(parent, path);
}

void WindowNotes::open(QWidget *parent) {
    if (loading_) return;
    appendNext(true); // the records asked for belong to these notes
    if (!settleUnsaved(parent, QStringLiteral("Save the notes before opening another file?")))
        return;
    const QString path = dialogs_.chooseFile(parent, false, QFileInfo(lastChosen_).path());
    if (path.isEmpty()) return;
    lastChosen_ = path;
    loading_ = true;
    notes_->setReadOnly(true);
    bringUp(this);
    // Read away from the window: a slow disk or a network folder never stops it answering.
    QPointer<WindowNotes> self(this);
    std::thread([self, path] {
        auto read = std::make_shared<NotesFileRead>(readNotesFile(path));
        QMetaObject::invokeMethod(
            qApp,
            [self, path, read] {
                if (self) self->loaded(path, *read);
            },
            Qt::QueuedConnection);
    }).detach();
}

void WindowNotes::loaded(const QString &path, const NotesFileRead &read) {
    if (!read.error.isEmpty()) {
        loading_ = false;
        notes_->setReadOnly(false);
        appendNext();
        dialogs_.tell(this, read.error + QStringLiteral(" The notes are unchanged."));
        return;
    }
    // The file replaces the notes as a new document: no undo back into the old one.
    notes_->document()->setUndoRedoEnabled(false);
    notes_->setText({});
    pendingPath_ = path;
    if (read.text.isEmpty()) {
        fileIn();
    } else {
        // A record of its own, ahead of those asked for meanwhile, which wait for it.
        feedingFile_ = true;
        queued_.prepend(read.text);
        queued_.prepend(QString());
        queuedPitch_.prepend(false);
    }
    appendNext();
}

void WindowNotes::fileIn() {
    feedingFile_ = false;
    QTextDocument *document = notes_->document();
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    notes_->moveCursor(QTextCursor::Start);
    loading_ = false;
    notes_->setReadOnly(false);
    setFilePath(pendingPath_);
}

bool WindowNotes::settleUnsaved(QWidget *parent, const QString &question) {
    appendNext(true);
    if (!isUnsaved()) return true;
    switch (dialogs_.ask(parent, question)) {
    case QMessageBox::Save: return save(parent);
    case QMessageBox::Discard: recovery_->clear(); return true;
    default: return false;
    }
}

// An empty part in the queue marks where a record starts.
void WindowNotes::appendRecord(const QStringList &parts, bool fixedPitch) {
    const bool idle = !isAppending();
    queued_ << QString();
    queuedPitch_ << fixedPitch;
    for (const QString &part : parts)
        if (!part.isEmpty()) queued_ << part;
    if (idle) appendNext();
}

void WindowNotes::appendNext(bool all) {
    // The records follow the file, which goes in a part at a time however it is asked.
    if (loading_ && (all || !feedingFile_)) return;
    // While they go in, the scroll bar is sized by line count alone: sized exactly, it lays
    // out the last page of lines at every part, which for long lines takes long each time.
    if (isAppending()) notes_->setCenterOnScroll(true);
    qsizetype budget = all ? std::numeric_limits<qsizetype>::max() : feedChunk;
    while (!queued_.isEmpty() && budget > 0) {
        const QString part = queued_.first();
        if (part.isEmpty()) { // a record of its own undo step, on a line of its own
            queued_.removeFirst();
            fixedPitch_ = queuedPitch_.takeFirst();
            const QTextDocument *document = notes_->document();
            const QChar last = document->characterAt(document->characterCount() - 2);
            appendJoins_ = !document->isEmpty() && last != QChar::ParagraphSeparator;
            if (appendJoins_) notes_->appendText(QStringLiteral("\n"));
            continue;
        }
        const qsizetype size = partSize(part, queuedAt_, budget);
        if (size == 0) break;
        // A part taken whole is shared, not copied.
        QTextCharFormat format;
        if (fixedPitch_) format.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        notes_->appendText(size == part.size() ? part : part.sliced(queuedAt_, size), appendJoins_,
                           format);
        appendJoins_ = true;
        budget -= size;
        queuedAt_ += size;
        if (queuedAt_ == part.size()) {
            queued_.removeFirst();
            queuedAt_ = 0;
            if (feedingFile_) fileIn();
        }
    }
    // Meanwhile the pad takes no edit: it would land inside the record.
    notes_->setReadOnly(loading_ || isAppending());
    notes_->setCenterOnScroll(isAppending());
    if (isAppending())
        appendTimer_->start();
    else
        appendTimer_->stop();
}

bool WindowNotes::eventFilter(QObject *watched, QEvent *event) {
    // A key pressed in the pad acts once the records are in whole.
    if (watched == notes_ && isAppending() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        appendNext(true);
    return QWidget::eventFilter(watched, event);
}

void WindowNotes::offerRecovery(QWidget *parent) {
    for (NotesRecovery::Orphan &orphan : NotesRecovery::claimOrphans()) {
        const QString time = QLocale().toString(orphan.time, QLocale::ShortFormat);
        const NotesRecovery::OrphanRead read = NotesRecovery::read(orphan);
        if (!read.setAside.isEmpty()) {
            orphan.lock.reset();
            dialogs_.tell(parent, QStringLiteral("The unsaved notes from %1 could not be read; "
                                                 "the file is kept as %2.")
                                      .arg(time, read.setAside));
            continue;
        }
        if (dialogs_.offer(parent,
                           QStringLiteral("Restore the unsaved notes from %1?").arg(time))) {
            appendRecord(read.text);
            appendNext(true); // whole before the old file goes
            notes_->moveCursor(QTextCursor::Start);
            recovery_->writeNow(); // kept as this run's own before the old file goes
            bringUp(this);
        }
        NotesRecovery::release(orphan);
    }
}
