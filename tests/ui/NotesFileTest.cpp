#include "ui/notes/NotesFile.h"
#include "WindowFixture.h"
#include "engine/Limits.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(NotesFile, TextRoundTripsAsUtf8) {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    for (const QString &text : {QStringLiteral("x =\nx^2 - 3x + 2\n\nGF(3²): αβ ∑ 😀\n"), QString(),
                                QStringLiteral("no line end")}) {
        ASSERT_EQ(saveNotesFile(path, text), "");
        EXPECT_EQ(contentsOf(path), text.toUtf8());
        const NotesFileRead read = readNotesFile(path);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.text, text);
    }
    writeBytes(path, "z =\r\nx + 1\r\n");
    EXPECT_EQ(readNotesFile(path).text, "z =\nx + 1\n");
}

TEST(NotesFile, RefusesWhatIsNotAUtf8TextFileOfAtMost64MiB) {
    QTemporaryDir dir;
    const QString latin1 = dir.filePath("latin1.txt"), big = dir.filePath("big.txt");
    writeBytes(latin1, "caf\xe9\n");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) &&
                file.resize(static_cast<qint64>(limits::maxNotesFileBytes) + 1));
    file.close();
    const struct {
        QString path, error;
    } cases[] = {
        {latin1, "latin1.txt is not UTF-8 text."},
        {big, "big.txt is larger than 64 MiB."},
        {dir.path(), QDir(dir.path()).dirName() + " is a folder."},
        {dir.filePath("absent.txt"), "absent.txt cannot be read: No such file or directory"}};
    for (const auto &c : cases) {
        const NotesFileRead read = readNotesFile(c.path);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.text, "");
    }
    writeBytes(latin1, QByteArray("ok\0ok", 5));
    EXPECT_EQ(readNotesFile(latin1).error, "latin1.txt is not UTF-8 text.");
}

void setNotes(const QString &text) {
    WindowNotes::instance()->TextAreaNotes()->setPlainText(text);
}

TEST_F(WindowTest, QuittingWithUnsavedNotesAsksFirst) {
    QTemporaryDir dir;
    file = dir.filePath("notes.txt");
    const QString quitting = "Save the notes before quitting?";
    const struct {
        QMessageBox::StandardButton answer;
        bool closes, saved;
    } cases[] = {{QMessageBox::Cancel, false, false},
                 {QMessageBox::Discard, true, false},
                 {QMessageBox::Save, true, true}};
    for (const auto &c : cases) {
        QFile::remove(file);
        window->show();
        setNotes("x =\nx + 1\n");
        answer = c.answer;
        questions.clear();
        EXPECT_EQ(window->close(), c.closes) << c.answer;
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(questions, QStringList{quitting});
        EXPECT_EQ(QFile::exists(file), c.saved);
        EXPECT_EQ(notes(), "x =\nx + 1\n");
    }
    EXPECT_EQ(contentsOf(file), "x =\nx + 1\n");
    // Saved, and then empty notes: no question.
    questions.clear();
    for (const QString &text : {QStringLiteral("x =\nx + 1\n"), QString()}) {
        window->show();
        setNotes(text);
        EXPECT_TRUE(window->close());
    }
    EXPECT_EQ(questions, QStringList());
}

TEST_F(WindowTest, SavingAndOpeningKeepTheNotesSafe) {
    QTemporaryDir dir;
    WindowNotes *pad = WindowNotes::instance();
    setNotes("first");
    file = dir.filePath("missing-folder/notes.txt");
    EXPECT_FALSE(pad->saveAs(window.get()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The notes could not be saved: "))
        << messages[0].toStdString();
    EXPECT_TRUE(pad->isUnsaved());
    EXPECT_EQ(notes(), "first");

    // Opening over unsaved notes asks; Cancel leaves everything as it was.
    file = dir.filePath("other.txt");
    writeBytes(file, "other\r\nnotes");
    answer = QMessageBox::Cancel;
    pad->open(window.get());
    EXPECT_EQ(questions, QStringList{"Save the notes before opening another file?"});
    EXPECT_EQ(notes(), "first");
    answer = QMessageBox::Discard;
    pad->open(window.get());
    EXPECT_EQ(notes(), "other\nnotes");
    EXPECT_FALSE(pad->isUnsaved());

    // A refused file leaves the pad unchanged.
    writeBytes(file, "\xff\xfe");
    pad->open(window.get());
    EXPECT_EQ(notes(), "other\nnotes");
    EXPECT_EQ(messages.last(), "other.txt is not UTF-8 text. The notes are unchanged.");
}

} // namespace
