#include "ui/notes/NotesFile.h"
#include "engine/Limits.h"
#include "ui/widgets/SaveWhole.h"
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QString saveNotesFile(const QString &path, const QString &text) {
    return saveWhole(path, text.toUtf8());
}

NotesFileRead readNotesFile(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const QFileInfo info(path);
    if (info.isDir()) return {{}, QStringLiteral("%1 is a folder.").arg(name)};
    // A pipe or a device may never answer a read: only regular files are opened.
    if (info.exists() && !info.isFile())
        return {{}, QStringLiteral("%1 is not a regular file.").arg(name)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("%1 cannot be read: %2").arg(name, file.errorString())};
    // Read one byte past the limit: a size the file system reports may not be the truth.
    constexpr auto cap = static_cast<qint64>(limits::maxNotesFileBytes);
    const QByteArray bytes = file.read(cap + 1);
    if (bytes.size() > cap)
        return {{},
                QStringLiteral("%1 is larger than %2 MiB.")
                    .arg(name, QString::number(limits::maxNotesFileBytes / limits::mebibyte))};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(0)))
        return {{}, QStringLiteral("%1 is not UTF-8 text.").arg(name)};
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return {text, {}};
}
