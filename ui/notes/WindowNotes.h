#pragma once
#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <functional>

class NotesRecovery;
class QPushButton;
class QTimer;
class RegisterBox;
struct NotesFileRead;

// The Notes scratch pad: one per run, created hidden on first use, never
// closed by the user, its text kept across every hide and show, and saved to
// and opened from a file like a document. While it holds unsaved changes, a
// recovery file keeps them for the next start should this run not end cleanly.
class WindowNotes : public QWidget {
    Q_OBJECT
  public:
    // The dialogs the pad asks through; tests answer them instead of a user.
    struct Dialogs {
        // A file to save to (saving) or to open, the dialog starting at `start`; empty
        // when the user cancels.
        std::function<QString(QWidget *parent, bool saving, const QString &start)> chooseFile;
        // Save, Discard or Cancel.
        std::function<QMessageBox::StandardButton(QWidget *parent, const QString &question)> ask;
        std::function<void(QWidget *parent, const QString &text)> tell;
        // Restore (true) or Discard (false).
        std::function<bool(QWidget *parent, const QString &question)> offer;
        // Whether a file may be written: asks before replacing one.
        std::function<bool(QWidget *parent, const QString &path)> mayReplace;
    };

    static WindowNotes *instance();
    ~WindowNotes() override;

    RegisterBox *TextAreaNotes() const { return notes_; }
    QPushButton *PushButton1() const { return hideButton_; }
    void PushButton1_Action() { hide(); }

    void setDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }
    // The file the notes were last opened from or saved to; empty if none.
    QString filePath() const { return filePath_; }
    // Whether the pad holds text that is in no file: changed since it was last
    // saved or opened, and not empty.
    bool isUnsaved() const;
    // Whether a file is still being read in.
    bool isLoading() const { return loading_; }
    // Writes the notes to their file, asking for one only when there is none yet.
    bool save(QWidget *parent);
    // Asks for a file, starting at the last one, and writes the notes there; false if
    // cancelled or the write failed.
    bool saveAs(QWidget *parent);
    // Replaces the notes with a file's text, once unsaved notes are settled, and shows them.
    // The file is read away from the window, which keeps answering.
    void open(QWidget *parent);
    // Before the notes go (quitting, opening another file): asks whether to save
    // unsaved notes. True if they may go, false if the user would rather keep them.
    bool settleUnsaved(QWidget *parent, const QString &question);
    // Adds a record, given in parts that follow one another, at the end of the notes, on a
    // line of its own, as one undoable edit. A long record goes in a part at a time, the
    // window answering in between; the pad takes no other edits meanwhile, but a key
    // pressed in it first puts the rest in at once. Records wait for a file being opened.
    // `fixedPitch` sets the record in the fixed-pitch font, for working laid out in columns.
    void appendRecord(const QStringList &parts, bool fixedPitch = false);
    void appendRecord(const QString &record) { appendRecord(QStringList{record}); }
    // Whether records, or a file being opened, are still going in.
    bool isAppending() const { return !queued_.isEmpty(); }
    // Offers the notes that runs which did not end cleanly left behind.
    void offerRecovery(QWidget *parent);
    // The notes' text, with long lines whole.
    QString text() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    WindowNotes();
    bool writeTo(QWidget *parent, const QString &path);
    void loaded(const QString &path, const NotesFileRead &read);
    // Puts the next part of what waits into the pad (a file being opened, then records),
    // or all the records if `all`.
    void appendNext(bool all = false);
    // The file being opened is in whole.
    void fileIn();
    void setFilePath(const QString &path);
    // Sets the window's mark of unsaved changes.
    void markModified(bool changed);

    RegisterBox *notes_;
    QPushButton *hideButton_;
    Dialogs dialogs_;
    NotesRecovery *recovery_;
    QString filePath_;
    // Where Save As starts when no file is set: the folder and name last chosen.
    QString lastChosen_;
    bool loading_ = false;     // a file is being read, then put in
    bool feedingFile_ = false; // the first record queued is the file's text
    QString pendingPath_;      // the file being opened
    QStringList queued_;       // the parts of records still to go in; "" starts one
    QList<bool> queuedPitch_;  // for each record still to go in, whether fixed-pitch
    bool fixedPitch_ = false;  // whether the record going in is
    qsizetype queuedAt_ = 0;   // how much of the first of them is in the pad
    bool appendJoins_ = false; // whether the next part continues a record's edit
    QTimer *appendTimer_;
};
