#pragma once
#include <QString>

class QWidget;

// Asks for a file to write. The name typed gets the chosen type's suffix (the first of
// `filters`' patterns) when it has none, before the dialog asks about replacing a file, so
// the question is asked for the file that is written. Empty when the user cancels.
QString askSaveFileName(QWidget *parent, const QString &title, const QString &start,
                        const QString &filters);
// Whether `path` may be written: true when no such file exists, else the user's answer to
// the replace question. For a name completed after the dialog had closed.
bool mayReplaceFile(QWidget *parent, const QString &path);
