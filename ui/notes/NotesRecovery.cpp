#include "ui/notes/NotesRecovery.h"
#include "ui/notes/NotesFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString filePattern = QStringLiteral("notes-*.txt");

QString lockPathOf(const QString &notesPath) {
    return notesPath.chopped(4) + QStringLiteral(".lock");
}

} // namespace

NotesRecovery::NotesRecovery(QObject *parent, std::function<QString()> text)
    : QObject(parent), text_(std::move(text)) {
    delay_.setSingleShot(true);
    delay_.setInterval(writeDelayMs);
    connect(&delay_, &QTimer::timeout, this, &NotesRecovery::writeNow);
}

NotesRecovery::~NotesRecovery() {
    clear();
}

QString NotesRecovery::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

void NotesRecovery::changed() {
    // Not restarted by later changes: steady typing is still kept every few seconds.
    if (!delay_.isActive()) delay_.start();
}

void NotesRecovery::writeNow() {
    delay_.stop();
    if (!lock_) {
        if (!QDir().mkpath(folder())) return;
        // A name of this run's own; its lock tells other runs that this one is alive.
        const QString base = QStringLiteral("%1/notes-%2-%3")
                                 .arg(folder())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QDateTime::currentMSecsSinceEpoch());
        auto lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
        if (!lock->tryLock(0)) return;
        lock_ = std::move(lock);
        path_ = base + QStringLiteral(".txt");
    }
    saveNotesFile(path_, text_()); // a failed write leaves the last one in place
}

void NotesRecovery::clear() {
    delay_.stop();
    if (!lock_) return;
    QFile::remove(path_);
    lock_.reset(); // unlocks and removes the lock file
    path_.clear();
}

bool NotesRecovery::anyLeft() {
    return !QDir(folder()).entryList({filePattern}, QDir::Files).isEmpty();
}

std::vector<NotesRecovery::Orphan> NotesRecovery::claimOrphans() {
    std::vector<Orphan> orphans;
    const QDir dir(folder());
    for (const QFileInfo &info : dir.entryInfoList({filePattern}, QDir::Files)) {
        auto lock = std::make_unique<QLockFile>(lockPathOf(info.filePath()));
        // A lock whose process is gone counts as stale, whatever its age.
        if (!lock->tryLock(0)) continue; // its run is alive, or another start holds it
        orphans.push_back({info.filePath(), info.lastModified(), std::move(lock)});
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
