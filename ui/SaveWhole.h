#pragma once
#include <QByteArray>
#include <QString>

// Writes bytes to path, replacing the file only once every byte is written: a save that
// fails leaves the old file as it was. Refuses a folder, a pipe or a device (a file put in
// its place would replace it; a pipe would wait for a reader). Returns why it failed, or an
// empty string.
QString saveWhole(const QString &path, const QByteArray &bytes);
