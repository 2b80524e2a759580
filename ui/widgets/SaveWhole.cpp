#include "ui/widgets/SaveWhole.h"
#include <QFileInfo>
#include <QSaveFile>

QString saveWhole(const QString &path, const QByteArray &bytes) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("%1 is a folder.").arg(info.fileName());
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 is not a regular file.").arg(info.fileName());
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails says "Unknown error".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    if (!writeAll(file, bytes)) {
        QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

bool writeAll(QFileDevice &file, const QByteArray &bytes) {
    // A write the disk cut short is followed by one that fails with the reason.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += written;
    }
    return true;
}
