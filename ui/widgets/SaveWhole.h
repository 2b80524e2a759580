#pragma once
#include <QByteArray>
#include <QString>

class QFileDevice;

// Writes bytes to path, replacing the file only once every byte is written: a save that
// fails leaves the old file as it was. Refuses a folder, a pipe or a device (a file put in
// its place would replace it; a pipe would wait for a reader). Returns why it failed, or an
// empty string.
QString saveWhole(const QString &path, const QByteArray &bytes);

// Writes every byte to a file opened unbuffered, going on after a short write so that a
// failure comes with the system's reason ("No space left on device") in errorString().
bool writeAll(QFileDevice &file, const QByteArray &bytes);
