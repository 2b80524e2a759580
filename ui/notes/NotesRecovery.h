#pragma once
// Unsaved notes kept on disk, so that a run that does not end cleanly (a crash, a kill, a
// power cut) loses none of them: one file a run in the user's data folder, each held by
// a lock, so two windows at once never write over each other's notes.
//
// Tens of megabytes of notes are written a part a tick, the window answering in between:
// they are copied from the document a part at a time, edits to what is already copied
// being copied again, then encoded and written into a temporary file that replaces the
// last one only once it is whole.
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

class NotesRecovery : public QObject {
    Q_OBJECT
  public:
    // How long after a change the notes are written: never on the keystroke path.
    static constexpr int writeDelayMs = 3000;
    // How many characters a tick copies, or encodes and writes: a few milliseconds' work.
    static constexpr qsizetype stepSize = qsizetype(1) << 20;

    // The notes are `document`'s text; `textBetween` gives that text from one position to
    // another, a character for each position.
    using TextBetween = std::function<QString(int from, int to)>;
    NotesRecovery(QObject *parent, const QTextDocument *document, TextBetween textBetween);
    ~NotesRecovery() override;

    // The notes changed: they are written a few seconds from now.
    void changed();
    // Writes them now, whole, before returning.
    void writeNow();
    // The notes are in a file, or may go: the recovery file goes too.
    void clear();
    // This run's recovery file, once written.
    QString path() const { return path_; }

    // The folder of the recovery files, in the user's data folder.
    static QString folder();
    // Where they go when that folder cannot be used (a file in its place, a home folder
    // that is no folder): a folder of the user's own in the temporary folder.
    static QString fallbackFolder();

    // Notes left by a run that is gone, claimed by this run while it decides on them.
    struct Orphan {
        QString path;
        QDateTime time;
        std::unique_ptr<QLockFile> lock;
    };
    // Whether any run has left a recovery file, perhaps still running.
    static bool anyLeft();
    // The recovery files whose run is gone, newest first.
    static std::vector<Orphan> claimOrphans();
    struct OrphanRead {
        QString text;
        QString setAside; // where an unreadable file was moved; empty if it was read
    };
    // Reads an orphan's notes; one that cannot be read as UTF-8 text is set aside, never
    // deleted.
    static OrphanRead read(const Orphan &orphan);
    // Removes an orphan's file and its lock once its notes are restored or discarded.
    static void release(Orphan &orphan);

  signals:
    // No folder takes this run's recovery file: unsaved notes are not kept; why says so.
    void unprotected(const QString &why);

  private:
    // A write under way: the notes copied so far, then how much of the copy is written.
    struct Write {
        QString copy;
        int length = 0; // the document's length when last seen
        std::unique_ptr<QSaveFile> file;
        QStringEncoder encoder{QStringEncoder::Utf8};
        qsizetype written = 0;
    };

    // Starts a write, unless one is under way.
    void start();
    // Takes the next steps of the write, `budget` characters' worth; the next tick takes more.
    void advance(qsizetype budget);
    // Drops the write under way and tells the user, once, that the notes are not kept.
    void failed();
    // Keeps the copy true to an edit of the document.
    void edited(int position, int removed, int added);
    // Claims this run's file; false if it cannot, with why_ saying so.
    bool claimFile();
    bool claimFileIn(const QString &where);

    const QTextDocument *document_;
    TextBetween textBetween_;
    std::unique_ptr<Write> write_;
    QTimer delay_, step_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QString why_;       // why the last claim failed
    bool told_ = false; // the user has heard that the notes are not kept
};
