/*
 * Drives a real main window and its worker process from end to end: long commands, cancelling, a
 * killed or missing worker, answers that break the protocol, and a memory ceiling.
 * WorkerWindowTest starts a command that runs for seconds and checks that a cancelled or failed
 * one leaves the boxes alone. StandInWorkerTest swaps the worker for a shell script with prepared
 * output. The window starts its worker again when needed, so several tests end with a small sum
 * that shows the next command still works.
 */
#include "WindowFixture.h"
#include "ui/widgets/EngineWorker.h"
#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <random>

namespace {

// Factor of a random degree-1500 polynomial modulo 2^61 - 1: seconds of work.
QString longFactorInput() {
    // The fixed seed gives the same polynomial, and so about the same amount of work, on each run.
    std::mt19937_64 random(7);
    QString text = QStringLiteral("x^1500");
    // Coefficients stay below 10^18 and so below p61, about 2.3 * 10^18: they are already reduced
    // modulo p. With the leading x^1500 the text has 1501 terms.
    for (int i = 1499; i >= 0; --i)
        text += QStringLiteral(" + %1x^%2").arg(random() % 1000000000000000000ull).arg(i);
    return text;
}
const QString p61 = QStringLiteral("2305843009213693951");

// Signal 0 delivers nothing and just tests whether the pid can be signalled. An error other than
// ESRCH, such as EPERM, still means that the process is there. Zero and negative pids are ruled
// out first because kill() takes them for process groups. A child that has ended but has not been
// waited for still counts as existing, so a false result also shows that the worker was reaped.
bool processExists(qint64 pid) {
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

class WorkerWindowTest : public WindowTest {
  protected:
    // Clicks the button itself and returns while the command is still running. The boxes get
    // recognisable texts first, so that expectBoxesUntouched() can tell whether a cancelled or
    // failed command wrote to any of them.
    void startLongCommand() {
        fill(longFactorInput(), "y text", p61, "4");
        window->TextAreaz()->setPlainText("old z");
        window->TextArear()->setPlainText("old r");
        window->button(QStringLiteral("PushButton62"))->click();
        ASSERT_TRUE(window->isComputing());
    }
    // Runs the event loop until the dialog appears or about ten seconds have passed. A timeout is
    // not reported here, so callers check progressDialog() for null afterwards.
    void waitForDialog() {
        QElapsedTimer clock;
        clock.start();
        while (!window->progressDialog() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    void expectBoxesUntouched() {
        EXPECT_EQ(z(), "old z");
        EXPECT_EQ(r(), "old r");
        EXPECT_EQ(window->TextAreay()->toPlainText(), "y text");
        EXPECT_EQ(window->TextFieldp()->text(), p61);
        EXPECT_EQ(window->TextFieldm()->text(), "4");
    }
};

TEST_F(WorkerWindowTest, ALongCommandShowsTheDialogAndCancelEndsIt) {
    startLongCommand();
    waitForDialog();
    QProgressDialog *dialog = window->progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The boxes and buttons rest under the dialog; the menu stays live for Exit.
    EXPECT_FALSE(window->control("TextAreax")->isEnabled());
    EXPECT_FALSE(window->button(QStringLiteral("PushButton1"))->isEnabled());
    // Just the start is compared, because the elapsed time that follows varies.
    EXPECT_TRUE(dialog->labelText().startsWith("Factor\nElapsed: "))
        << dialog->labelText().toStdString();
    // The pid is read while the command runs; after the cancel it could no longer be asked for.
    const qint64 pid = window->worker()->processId();
    EXPECT_TRUE(processExists(pid));
    auto *cancel = dialog->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    // No events are processed between the click and the checks, so the cancel has to end and reap
    // the worker before click() returns.
    cancel->click();
    EXPECT_FALSE(window->isComputing());
    EXPECT_FALSE(processExists(pid));
    EXPECT_TRUE(messages.isEmpty());
    expectBoxesUntouched();
    EXPECT_TRUE(window->control("TextAreax")->isEnabled());

    // The cancelled worker is gone, so this sum needs a new one: (x^2 - 3x + 2) + (x + 3) = x^2 -
    // 2x + 5.
    fill("x^2 - 3x + 2", "x + 3");
    press("PushButton1");
    EXPECT_EQ(z(), "x^2 - 2x + 5");
}

TEST_F(WorkerWindowTest, ClosingTheWindowEndsTheCommand) {
    startLongCommand();
    waitForDialog();
    ASSERT_NE(window->progressDialog(), nullptr);
    const qint64 pid = window->worker()->processId();
    // The worker must be gone by the time close() returns, and ending it this way must not raise a
    // message.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isComputing());
    EXPECT_FALSE(processExists(pid));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WorkerWindowTest, EscapeCancelsToo) {
    startLongCommand();
    waitForDialog();
    QProgressDialog *dialog = window->progressDialog();
    ASSERT_NE(dialog, nullptr);
    // Escape is the dialog's shortcut: it acts once the dialog is the active window.
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(window->isComputing());
    EXPECT_TRUE(messages.isEmpty());
    expectBoxesUntouched();
}

TEST_F(WorkerWindowTest, AFastCommandShowsNoDialog) {
    fill("x^2 - 3x + 2", "x + 3");
    press("PushButton1");
    EXPECT_EQ(z(), "x^2 - 2x + 5");
    // findChildren() also finds hidden dialogs, so this rules out one that was created but not
    // shown.
    EXPECT_TRUE(window->findChildren<QProgressDialog *>().isEmpty());
}

TEST_F(WorkerWindowTest, AWorkerKilledFromOutsideIsReported) {
    startLongCommand();
    // Lets the command get under way; the factoring takes far longer than these 200 ms.
    QTest::qWait(200);
    ASSERT_EQ(kill(static_cast<pid_t>(window->worker()->processId()), SIGKILL), 0);
    waitForCommand();
    // Comparing the whole list also checks that the death is reported once and not twice.
    EXPECT_EQ(messages, QStringList{workerMessages::stopped});
    expectBoxesUntouched();
    fill("x + 1", "1");
    press("PushButton1");
    EXPECT_EQ(z(), "x + 2");
}

TEST_F(WorkerWindowTest, AWorkerThatCannotStartIsReported) {
    window->worker()->setProgram(QStringLiteral("/no/such/varnex-cli"));
    window->TextAreaz()->setPlainText("old z");
    fill("x", "1");
    press("PushButton1");
    EXPECT_EQ(messages, QStringList{workerMessages::cannotStart});
    EXPECT_EQ(z(), "old z");
}

// A stand-in for the worker that answers the first request with `answer`, then after a
// pause with `late`, and stays until its input ends.
class StandInWorkerTest : public WorkerWindowTest {
  protected:
    // The script waits for the first byte of a request, prints `first`, sleeps half a second,
    // prints `late` and then reads until its input closes, so that its exit is not mistaken for a
    // failure. Both answers are kept in files, so their bytes need no quoting in the shell. The
    // script is started directly and therefore needs the execute permission.
    void answerWith(const std::string &first, const std::string &late = {}) {
        ASSERT_TRUE(dir.isValid());
        write("answer", first);
        write("late", late);
        const QString script = dir.filePath("varnex-cli");
        write("varnex-cli", "#!/bin/sh\nhead -c 1 >/dev/null\ncat '" + dir.path().toStdString() +
                                "/answer'\nsleep 0.5\ncat '" + dir.path().toStdString() +
                                "/late'\ncat >/dev/null\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        window->worker()->cancel(); // the next command starts this one
        window->worker()->setProgram(script);
    }
    // WriteOnly truncates, so a test that calls answerWith() repeatedly keeps nothing of the
    // previous answer. Passing the size keeps zero bytes intact.
    void write(const char *name, const std::string &bytes) {
        QFile out(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // The real worker again: the window has let the broken one go and carries on.
    void expectAWorkingWorkerNext() {
        window->worker()->setProgram(QCoreApplication::applicationDirPath() + "/varnex-cli");
        fill("x + 1", "1");
        press("PushButton1");
        EXPECT_EQ(z(), "x + 2");
    }
    QTemporaryDir dir;
};

TEST_F(StandInWorkerTest, AnswersNobodyAskedForAreNeverTaken) {
    const std::string five = encodeOutcome(Outcome::result("5")),
                      six = encodeOutcome(Outcome::result("6"));
    // In turn: two answers in one burst, a second answer after the pause, a progress report with
    // no command running, and bytes that are no message at all. The true sum would be x + 1, so a
    // z of 5 proves that the script answered.
    for (const auto &[first, late] : {std::pair{five + six, std::string()},
                                      {five, six},
                                      {five, encodeProgress(50)},
                                      {five, "garbage"}}) {
        answerWith(first, late);
        fill("x", "1");
        press("PushButton1");
        EXPECT_EQ(z(), "5");
        // The script pauses for 500 ms, which leaves about 300 ms for the late bytes to arrive and
        // be handled.
        QTest::qWait(800); // the late answer comes and goes
        EXPECT_FALSE(window->isComputing());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
        EXPECT_EQ(z(), "5");
    }
    expectAWorkingWorkerNext();
}

TEST_F(StandInWorkerTest, AnAnswerPastWhatACommandMayReturnIsRefusedAtItsLength) {
    // A z of 300 MiB announced: refused before a byte of it is held.
    answerWith("7\noutcome1\nz314572800\n");
    window->TextAreaz()->setPlainText("old z");
    fill("x", "1");
    press("PushButton1");
    EXPECT_EQ(messages, QStringList{workerMessages::stopped});
    // value(0) gives an empty string when no reason was recorded, so the test fails here instead
    // of reading past the list.
    EXPECT_TRUE(reasons.value(0).contains("314572800")) << reasons.value(0).toStdString();
    EXPECT_EQ(z(), "old z");
    expectAWorkingWorkerNext();
}

using SlowWorkerWindowTest = WorkerWindowTest; // a 24 MB box

TEST_F(SlowWorkerWindowTest, ARequestPastTheMemoryCeilingIsReported) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space ceiling";
#endif
    // 64 << 20 is 67108864 bytes, or 64 MiB.
    window->worker()->setMemoryCeiling(std::size_t{64} << 20);
    window->TextAreaz()->setPlainText("old z");
    // A number of 24 million digits, in short lines that the box lays out quickly.
    const QString line = QString(99, QLatin1Char('1')) + QLatin1Char('\n');
    // Each line is 99 digits and a newline; 240000 of them make 24000000 characters.
    fill(line.repeated(240000), "1");
    press("PushButton1");
    EXPECT_EQ(messages, QStringList{workerMessages::outOfMemory});
    EXPECT_EQ(z(), "old z");
}

} // namespace
