/*
 * Classifies a path through QFileInfo, which follows symbolic links; a missing path or a regular
 * file yields the empty string.
 */
#include "ui/SaveTarget.h"
#include <QFileInfo>

QString refusedSaveTarget(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("%1 is a folder.").arg(info.fileName());
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 is not a regular file.").arg(info.fileName());
    return {};
}
