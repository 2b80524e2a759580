#include "ui/notes/NotesRecovery.h"
#include "ui/notes/NotesFile.h"
#include "ui/widgets/SaveWhole.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <unistd.h>

namespace {

const QString filePattern = QStringLiteral("notes-*.txt");

QString lockPathOf(const QString &notesPath) {
    return notesPath.chopped(4) + QStringLiteral(".lock");
}

} // namespace

NotesRecovery::NotesRecovery(QObject *parent, const QTextDocument *document,
                             TextBetween textBetween)
    : QObject(parent), document_(document), textBetween_(std::move(textBetween)) {
    delay_.setSingleShot(true);
    delay_.setInterval(writeDelayMs);
    connect(&delay_, &QTimer::timeout, this, &NotesRecovery::start);
    step_.setSingleShot(true);
    connect(&step_, &QTimer::timeout, this, [this] { advance(stepSize); });
    connect(document_, &QTextDocument::contentsChange, this, &NotesRecovery::edited);
}

NotesRecovery::~NotesRecovery() {
    clear();
}

QString NotesRecovery::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

QString NotesRecovery::fallbackFolder() {
    return QStringLiteral("%1/varnex-%2/recovery").arg(QDir::tempPath()).arg(getuid());
}

void NotesRecovery::changed() {
    // The file is claimed at the first change, so that a folder that cannot take it is told
    // while the notes can still be saved.
    if (!lock_ && !claimFile() && !told_) {
        told_ = true;
        emit unprotected(why_);
    }
    // Not restarted by later changes: steady typing is still kept every few seconds.
    if (!delay_.isActive()) delay_.start();
}

void NotesRecovery::writeNow() {
    delay_.stop();
    step_.stop();
    write_.reset(); // one under way may have been copied before the latest edits
    start();
    if (write_) advance(std::numeric_limits<qsizetype>::max());
}

bool NotesRecovery::claimFile() {
    if (lock_) return true;
    if (claimFileIn(folder())) return true;
    const QString first = why_;
    if (claimFileIn(fallbackFolder())) return true;
    why_ = first + QLatin1Char(' ') + why_;
    return false;
}

bool NotesRecovery::claimFileIn(const QString &where) {
    // Only a folder of the user's own: the temporary folder is shared.
    if (!QDir().mkpath(where) ||
        !QFile::setPermissions(where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        QFileInfo(where).ownerId() != getuid()) {
        why_ = QStringLiteral("The folder %1 cannot be made or used.").arg(where);
        return false;
    }
    // A name of this run's own; its lock tells other runs that this one is alive.
    const QString base = QStringLiteral("%1/notes-%2-%3")
                             .arg(where)
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    auto lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    if (!lock->tryLock(0)) {
        why_ = QStringLiteral("No file can be written in the folder %1.").arg(where);
        return false;
    }
    lock_ = std::move(lock);
    path_ = base + QStringLiteral(".txt");
    return true;
}

void NotesRecovery::start() {
    // The changes made meanwhile are kept by a write after this one.
    if (write_) {
        delay_.start();
        return;
    }
    if (!claimFile()) return;
    write_ = std::make_unique<Write>();
    write_->length = document_->characterCount() - 1;
    write_->copy.reserve(write_->length); // growing it would copy megabytes in one tick
    advance(stepSize);                    // notes of the usual size are written at once
}

void NotesRecovery::advance(qsizetype budget) {
    step_.stop(); // restarted below while there is more to do
    Write &write = *write_;
    if (!write.file) {
        const auto at = static_cast<int>(write.copy.size());
        const int size = static_cast<int>(std::min<qsizetype>(budget, write.length - at));
        write.copy += textBetween_(at, at + size);
        budget -= size;
        if (write.copy.size() < write.length) {
            step_.start();
            return;
        }
        // Copied whole: the edits from now on are kept by the next write.
        write.file = std::make_unique<QSaveFile>(path_);
        if (!write.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed();
    }
    const qsizetype size = std::min(budget, write.copy.size() - write.written);
    const QByteArray bytes =
        write.encoder.encode(QStringView(write.copy).sliced(write.written, size));
    write.written += size;
    if (!writeAll(*write.file, bytes)) return failed();
    if (write.written < write.copy.size()) {
        step_.start();
        return;
    }
    if (!write.file->commit()) return failed();
    write_.reset();
    told_ = false; // kept again: a later failure is news
}

void NotesRecovery::failed() {
    const QString why = write_->file->errorString();
    write_.reset(); // a failed write leaves the last one in place
    if (told_) return;
    told_ = true;
    emit unprotected(QStringLiteral("The file %1 cannot be written: %2.").arg(path_, why));
}

void NotesRecovery::edited(int position, int removed, int added) {
    if (!write_ || write_->file) return;
    Write &write = *write_;
    const int length = document_->characterCount() - 1;
    // The counts of an edit that reaches the document's end may take in its last block's end:
    // when they do not add up, the copy starts over.
    if (write.length - removed + added != length) {
        write.length = length;
        write.copy.truncate(0);
        return;
    }
    write.length = length;
    // A block's format says how the line break before it reads.
    const int from = std::max(0, position - 1);
    if (from >= write.copy.size()) return; // copied when the copy gets there
    if (position + removed > write.copy.size())
        write.copy.truncate(from);
    else
        write.copy.replace(from, position + removed - from, textBetween_(from, position + added));
}

void NotesRecovery::clear() {
    delay_.stop();
    step_.stop();
    write_.reset();
    if (!lock_) return;
    QFile::remove(path_);
    lock_.reset(); // unlocks and removes the lock file
    path_.clear();
}

bool NotesRecovery::anyLeft() {
    for (const QString &where : {folder(), fallbackFolder()})
        if (!QDir(where).entryList({filePattern}, QDir::Files).isEmpty()) return true;
    return false;
}

std::vector<NotesRecovery::Orphan> NotesRecovery::claimOrphans() {
    std::vector<Orphan> orphans;
    for (const QString &where : {folder(), fallbackFolder()}) {
        for (const QFileInfo &info : QDir(where).entryInfoList({filePattern}, QDir::Files)) {
            auto lock = std::make_unique<QLockFile>(lockPathOf(info.filePath()));
            // A lock whose process is gone counts as stale, whatever its age.
            if (!lock->tryLock(0)) continue; // its run is alive, or another start holds it
            orphans.push_back({info.filePath(), info.lastModified(), std::move(lock)});
        }
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const Orphan &a, const Orphan &b) { return a.time > b.time; });
    return orphans;
}

NotesRecovery::OrphanRead NotesRecovery::read(const Orphan &orphan) {
    const NotesFileRead read = readNotesFile(orphan.path);
    if (read.error.isEmpty()) return {read.text, {}};
    const QString aside = orphan.path.chopped(4) + QStringLiteral(".unreadable");
    return {{}, QFile::rename(orphan.path, aside) ? aside : orphan.path};
}

void NotesRecovery::release(Orphan &orphan) {
    QFile::remove(orphan.path);
    orphan.lock.reset();
}
