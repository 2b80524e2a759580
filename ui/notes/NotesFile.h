#pragma once
// The Notes pad's text in a file of its own: UTF-8, written atomically.
#include <QString>

// Writes text to path as UTF-8, replacing the file only once every byte is written.
// Returns why it failed, or an empty string.
QString saveNotesFile(const QString &path, const QString &text);

struct NotesFileRead {
    QString text;  // with its line endings made "\n"
    QString error; // why the file was refused; empty if it was read
};

// Reads a UTF-8 text file of at most limits::maxNotesFileBytes.
NotesFileRead readNotesFile(const QString &path);
