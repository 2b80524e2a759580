#pragma once
// Unsaved notes kept on disk, so that a run that does not end cleanly (a crash, a kill, a
// power cut) loses none of them: one file a run in the user's data folder, each held by
// a lock, so two windows at once never write over each other's notes.
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class NotesRecovery : public QObject {
    Q_OBJECT
  public:
    // How long after a change the notes are written: never on the keystroke path.
    static constexpr int writeDelayMs = 3000;

    // `text` gives the notes as they are to be kept.
    NotesRecovery(QObject *parent, std::function<QString()> text);
    ~NotesRecovery() override;

    // The notes changed: they are written a few seconds from now.
    void changed();
    // Writes them now.
    void writeNow();
    // The notes are in a file, or may go: the recovery file goes too.
    void clear();
    // This run's recovery file, once written.
    QString path() const { return path_; }

    // The folder of the recovery files.
    static QString folder();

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

  private:
    std::function<QString()> text_;
    QTimer delay_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
