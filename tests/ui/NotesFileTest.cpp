#include "ui/notes/NotesFile.h"
#include "WindowFixture.h"
#include "engine/Limits.h"
#include "ui/notes/NotesRecovery.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <sys/stat.h>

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

TEST(NotesFile, IsSavedOnlyInPlaceOfARegularFile) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe"), link = dir.filePath("link.txt");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(saveNotesFile(pipe, "notes"), "pipe is not a regular file.");
    EXPECT_FALSE(QFileInfo(pipe).isFile()); // still the pipe
    EXPECT_EQ(saveNotesFile(dir.path(), "notes"), QDir(dir.path()).dirName() + " is a folder.");
    // A link to a file: the file it names gets the notes, the link stays.
    writeBytes(dir.filePath("target.txt"), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("target.txt"), link));
    EXPECT_EQ(saveNotesFile(link, "notes"), "");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(dir.filePath("target.txt")), "notes");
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
    WindowTest::typeNotes(text);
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
    // Saved, then changed and changed back by undo, and then empty notes: no question.
    questions.clear();
    window->show();
    EXPECT_TRUE(window->close());
    WindowNotes::instance()->TextAreaNotes()->appendPlainText("more");
    WindowNotes::instance()->TextAreaNotes()->undo();
    window->show();
    EXPECT_TRUE(window->close());
    window->show();
    setNotes({});
    EXPECT_TRUE(window->close());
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
    waitForNotes();
    EXPECT_EQ(notes(), "other\nnotes");
    EXPECT_FALSE(pad->isUnsaved());

    // A refused file leaves the pad unchanged.
    writeBytes(file, "\xff\xfe");
    pad->open(window.get());
    waitForNotes();
    EXPECT_EQ(notes(), "other\nnotes");
    EXPECT_EQ(messages.last(), "other.txt is not UTF-8 text. The notes are unchanged.");
}

} // namespace

namespace {

// A name typed without its suffix gets ".txt"; the file of that name is never replaced
// without asking about it.
TEST_F(WindowTest, ANameCompletedWithItsSuffixAsksBeforeReplacingThatFile) {
    QTemporaryDir dir;
    const QString kept = dir.filePath("notes.txt");
    writeBytes(kept, "kept");
    typeNotes("new");
    file = dir.filePath("notes");
    for (const bool yes : {false, true}) {
        replace = yes;
        questions.clear();
        EXPECT_EQ(WindowNotes::instance()->saveAs(window.get()), yes);
        EXPECT_EQ(questions, QStringList{"replace " + kept + "?"});
        EXPECT_EQ(contentsOf(kept), yes ? "new" : "kept");
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(WindowTest, SaveAsksOnceAndTheTitleFollowsTheFile) {
    QTemporaryDir dir;
    WindowNotes *pad = WindowNotes::instance();
    const QString none;
    // Each step: what the user does, the name chosen in the dialog, where the dialog
    // started (none: no dialog), the file then holding the notes, and the title.
    const struct {
        const char *action, *text, *chosen;
        QString start;
        const char *written, *title;
        bool modified;
    } steps[] = {
        {"type", "one", "", none, "", "Notes", true},
        {"save", "", "mynotes", "", "mynotes.txt", "mynotes.txt[*]", false},
        {"type", "two", "", none, "", "mynotes.txt[*]", true},
        {"save", "", "", none, "mynotes.txt", "mynotes.txt[*]", false},
        {"type", "three", "", none, "", "mynotes.txt[*]", true},
        {"saveAs", "", "other.md", dir.filePath("mynotes.txt"), "other.md", "other.md[*]", false},
        {"saveAs", "", "", dir.filePath("other.md"), "", "other.md[*]", false},
        {"type", "four", "", none, "", "other.md[*]", true},
        {"save", "", "", none, "other.md", "other.md[*]", false},
    };
    QString typed;
    for (const auto &s : steps) {
        const QString action = QLatin1String(s.action);
        starts.clear();
        file = *s.chosen ? dir.filePath(QLatin1String(s.chosen)) : QString();
        if (action == "type") typeNotes(typed = QLatin1String(s.text));
        if (action == "save") pad->save(window.get());
        if (action == "saveAs") pad->saveAs(window.get());
        EXPECT_EQ(starts, s.start.isNull() ? QStringList() : QStringList{s.start}) << s.action;
        if (*s.written) {
            EXPECT_EQ(contentsOf(dir.filePath(s.written)), typed.toUtf8()) << s.action;
        }
        EXPECT_EQ(pad->windowTitle(), s.title) << s.action;
        EXPECT_EQ(pad->isUnsaved(), s.modified) << s.action;
        // Only a title with a place for it carries the mark of changes.
        EXPECT_EQ(pad->isWindowModified(), s.modified && pad->windowTitle().endsWith("[*]"))
            << s.action;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("mynotes")));
    EXPECT_EQ(messages, QStringList());
}

TEST_F(WindowTest, OpenShowsTheFileAndRefusesWhatIsNotARegularFile) {
    QTemporaryDir dir;
    WindowNotes *pad = WindowNotes::instance();
    file = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(file.toLocal8Bit().constData(), 0600), 0);
    pad->open(window.get()); // a pipe would block a read until a writer comes
    waitForNotes();
    EXPECT_EQ(messages, QStringList{"pipe is not a regular file. The notes are unchanged."});
    EXPECT_EQ(pad->filePath(), "");

    file = dir.filePath("kept.txt");
    writeBytes(file, "kept\nnotes\n");
    pad->open(window.get());
    EXPECT_EQ(starts.last(), dir.path()); // the folder of the last file chosen
    waitForNotes();
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(notes(), "kept\nnotes\n");
    EXPECT_EQ(pad->windowTitle(), "kept.txt[*]");
    EXPECT_FALSE(pad->isWindowModified());
    EXPECT_FALSE(pad->isUnsaved());
}

// A file of several parts goes in as a document of its own, which no undo leaves; the
// records asked for while it opens follow it, each one undo step. An empty file opens too.
TEST_F(WindowTest, RecordsAskedForWhileAFileOpensFollowIt) {
    QTemporaryDir dir;
    WindowNotes *pad = WindowNotes::instance();
    const QString text = (QString(99, QLatin1Char('a')) + "\n").repeated(12000); // 1.2 M
    file = dir.filePath("long.txt");
    writeBytes(file, text.toUtf8());
    pad->open(window.get());
    pad->appendRecord(QStringLiteral("record"));
    EXPECT_TRUE(pad->isLoading());
    waitForNotes();
    EXPECT_EQ(notes(), text + "record");
    EXPECT_EQ(pad->filePath(), file);
    EXPECT_TRUE(pad->isUnsaved());
    pad->TextAreaNotes()->undo();
    EXPECT_EQ(notes(), text);
    EXPECT_FALSE(pad->isUnsaved());
    pad->TextAreaNotes()->undo();
    EXPECT_EQ(notes(), text);

    file = dir.filePath("empty.txt");
    writeBytes(file, "");
    pad->open(window.get());
    waitForNotes();
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(pad->filePath(), file);
    EXPECT_FALSE(pad->TextAreaNotes()->isReadOnly());
}

// Run only as the child of the recovery test: types notes, waits until they are kept, says
// so and waits to be killed.
TEST(NotesRecoveryChild, DISABLED_TypesNotesAndWaitsToBeKilled) {
    qputenv("XDG_DATA_HOME", qgetenv("VARNEX_TEST_DATA_HOME"));
    WindowTest::typeNotes(QString::fromUtf8(qgetenv("VARNEX_TEST_NOTES")));
    QElapsedTimer clock;
    clock.start();
    while (!NotesRecovery::anyLeft() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("kept\n");
    std::fflush(stdout);
    while (true)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1000);
}

// A run killed with unsaved notes: the next start offers them back.
class RecoveryTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ownData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", ownData);
        WindowTest::TearDown();
    }
    // Starts a run that types `text` into Notes, waits until the notes are kept, then
    // kills it; returns its recovery file.
    QString killedRunWithNotes(const QString &text) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARNEX_TEST_DATA_HOME", data.path());
        env.insert("VARNEX_TEST_NOTES", text);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests",
                     "--gtest_filter=NotesRecoveryChild.DISABLED_TypesNotesAndWaitsToBeKilled"});
        EXPECT_TRUE(child.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!child.readAllStandardOutput().contains("kept") && clock.elapsed() < 60000)
            child.waitForReadyRead(200);
        // While it runs, its notes are its own: no other run claims them.
        EXPECT_TRUE(NotesRecovery::claimOrphans().empty());
        child.kill();
        child.waitForFinished();
        const QStringList kept =
            QDir(NotesRecovery::folder()).entryList({"notes-*.txt"}, QDir::Files);
        EXPECT_EQ(kept.size(), 1);
        return kept.isEmpty() ? QString() : NotesRecovery::folder() + "/" + kept[0];
    }

    QTemporaryDir data;
    QByteArray ownData;
};

// A data folder that cannot hold the file: the temporary folder does; where neither can,
// the user hears it at the first change, while the notes can still be saved.
TEST_F(RecoveryTest, NotesGoElsewhereWhenTheFolderIsUnusableAndTheUserIsToldWhenNothingIs) {
    writeBytes(data.filePath("a file"), "");
    const QByteArray ownTemp = qgetenv("TMPDIR");
    for (const bool tempToo : {false, true}) {
        SetUp(); // a fresh pad
        qputenv("XDG_DATA_HOME", data.filePath("a file").toLocal8Bit());
        qputenv("TMPDIR", (tempToo ? data.filePath("a file") : data.path()).toLocal8Bit());
        typeNotes("my own words");
        QCoreApplication::processEvents();
        if (tempToo) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith("Unsaved notes are not kept safe against a crash: "))
                << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(NotesRecovery::fallbackFolder()));
        } else {
            EXPECT_EQ(messages, QStringList());
            EXPECT_TRUE(NotesRecovery::anyLeft() || QDir(NotesRecovery::fallbackFolder()).exists());
        }
        typeNotes("more words");
        QCoreApplication::processEvents();
        EXPECT_LE(messages.size(), 1); // told once
        messages.clear();
        delete WindowNotes::instance();
    }
    qputenv("TMPDIR", ownTemp);
}

// The recovery file cannot be written after all (its folder gone, the disk full): the user
// hears it once, while the notes can still be saved, and again only after a write succeeded.
TEST_F(RecoveryTest, ARecoveryFileThatCannotBeWrittenIsToldOnce) {
    QTextDocument document(QStringLiteral("my own words"));
    NotesRecovery recovery(nullptr, &document, [&document](int from, int to) {
        return document.toPlainText().mid(from, to - from);
    });
    QStringList told;
    QObject::connect(&recovery, &NotesRecovery::unprotected,
                     [&told](const QString &why) { told << why; });
    recovery.changed();
    recovery.writeNow();
    ASSERT_EQ(contentsOf(recovery.path()), "my own words");
    const QString folder = NotesRecovery::folder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    writeBytes(folder, ""); // a file in the folder's place
    recovery.writeNow();
    recovery.writeNow();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The file " + recovery.path() + " cannot be written: "))
        << told[0].toStdString();
    ASSERT_TRUE(QFile::remove(folder) && QDir().mkpath(folder));
    recovery.writeNow();
    EXPECT_EQ(contentsOf(recovery.path()), "my own words");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    recovery.writeNow();
    EXPECT_EQ(told.size(), 2);
}

TEST_F(RecoveryTest, NotesOfAKilledRunAreOfferedAndRestoredAsUnsaved) {
    const QString text = "x =\nx^2 + 1 αβ\nmy own words";
    const QString kept = killedRunWithNotes(text);
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(contentsOf(kept), text.toUtf8());
    restore = true;
    WindowNotes::instance()->offerRecovery(window.get());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Restore the unsaved notes from "))
        << questions[0].toStdString();
    EXPECT_EQ(notes(), text);
    EXPECT_TRUE(WindowNotes::instance()->isUnsaved());
    EXPECT_FALSE(QFile::exists(kept));
    // Now this run's own, until they are saved.
    const QStringList own = QDir(NotesRecovery::folder()).entryList({"notes-*.txt"}, QDir::Files);
    ASSERT_EQ(own.size(), 1);
    file = data.filePath("saved.txt");
    ASSERT_TRUE(WindowNotes::instance()->save(window.get()));
    EXPECT_EQ(QDir(NotesRecovery::folder()).entryList({"notes-*"}, QDir::Files), QStringList());

    // Discard: the notes go, and nothing is offered again.
    killedRunWithNotes("other notes");
    restore = false;
    questions.clear();
    WindowNotes::instance()->offerRecovery(window.get());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(notes(), text);
    EXPECT_FALSE(NotesRecovery::anyLeft());
}

// Notes too long to write in one tick: restored, they are kept whole at once; edited
// before and after what a later write has copied, the file holds them as they were after
// some round of edits, never older text mixed with newer.
TEST_F(RecoveryTest, LongNotesAreKeptWholeThoughEditedWhileWritten) {
    QString line;
    while (line.size() <= 2 * RegisterBox::softLineLength) // broken softly in the pad
        line += QStringLiteral("x^2 + 1 αβ 😀 ");
    QString original;
    while (original.size() <= 3 * NotesRecovery::stepSize)
        original += line + '\n';
    const QDir folder(NotesRecovery::folder());
    ASSERT_TRUE(folder.mkpath("."));
    writeBytes(folder.filePath("notes-1-1.txt"), original.toUtf8());
    restore = true;
    WindowNotes::instance()->offerRecovery(window.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(notes(), original);
    const QStringList own = folder.entryList({"notes-*.txt"}, QDir::Files);
    ASSERT_EQ(own.size(), 1);
    const QString path = folder.filePath(own[0]);
    ASSERT_EQ(contentsOf(path), original.toUtf8());

    // An edit at the start and one at the end every tick, until the next write has ended.
    QTextCursor cursor(WindowNotes::instance()->TextAreaNotes()->document());
    QString front, back;
    QElapsedTimer clock;
    clock.start();
    const qint64 restored = QFileInfo(path).size();
    while (QFileInfo(path).size() == restored && clock.elapsed() < 60000) {
        const QChar mark = QStringLiteral("abcdefghijklmnopqrstuvwxyz").at(front.size() % 26);
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(mark);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(mark);
        front.prepend(mark);
        back.append(mark);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // one tick
    }
    const QString text = QString::fromUtf8(contentsOf(path));
    const qsizetype rounds = (text.size() - original.size()) / 2;
    ASSERT_GE(rounds, 1);
    EXPECT_TRUE(text == front.right(rounds) + original + back.left(rounds))
        << "kept " << text.size() << " characters after " << front.size() << " rounds of edits";
}

TEST_F(RecoveryTest, AnUnreadableRecoveryFileIsSetAsideNotDeleted) {
    const QString kept = killedRunWithNotes("soon broken");
    ASSERT_FALSE(kept.isEmpty());
    writeBytes(kept, "caf\xe9 \xff");
    restore = true;
    WindowNotes::instance()->offerRecovery(window.get());
    EXPECT_EQ(questions, QStringList());
    const QString aside = kept.chopped(4) + ".unreadable";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith("could not be read; the file is kept as " + aside + "."))
        << messages[0].toStdString();
    EXPECT_EQ(contentsOf(aside), "caf\xe9 \xff");
    EXPECT_EQ(notes(), "");
    EXPECT_FALSE(NotesRecovery::anyLeft());
}

} // namespace
