// How long a big result takes to appear in a register box, how a key press in it feels
// afterwards, and what taking it back costs: Zech Logs of GF(2^20) (8 MB on one line) and
// PrimPolys of p = 2, m = 20 (24,000 lines), written over a box that holds the same; then
// a 20 MiB one-line polynomial pasted into a box, and a paste past the cap. Run under the
// offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/display_bench
#include "commands/CommandTable.h"
#include "ui/widgets/RegisterBox.h"
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

double msSince(const QElapsedTimer &clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Paints the box now, as the screen would.
void paint(RegisterBox &box) {
    box.viewport()->repaint();
    QCoreApplication::processEvents();
}

template <class Step> double timed(RegisterBox &box, Step step) {
    QElapsedTimer clock;
    clock.start();
    step();
    paint(box);
    return msSince(clock);
}

// The slowest of a few key presses at the start, the middle and the end of the text.
double worstKey(RegisterBox &box) {
    double worst = 0;
    const auto key = [&](int code, const QString &text = {}) {
        worst = std::max(worst, timed(box, [&] {
                             QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
                             QCoreApplication::sendEvent(&box, &press);
                         }));
    };
    key(Qt::Key_End);
    key(Qt::Key_A, QStringLiteral("a"));
    key(Qt::Key_Backspace);
    key(Qt::Key_PageDown);
    box.moveCursor(QTextCursor::End);
    key(Qt::Key_A, QStringLiteral("a"));
    key(Qt::Key_Backspace);
    return worst;
}

struct Box : RegisterBox {
    Box() {
        resize(335, 95); // the z box's size in the window
        show();
        QCoreApplication::processEvents();
    }
};

void measure(const char *name, const std::string &result) {
    Box box;
    const QString text = QString::fromStdString(result);
    const double shown = timed(box, [&] { box.setText(text); });
    const double worst = worstKey(box);
    const double scroll = timed(
        box, [&] { box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2); });
    const double before = residentMiB();
    const double again = timed(box, [&] { box.setText(text); });
    const double kept = residentMiB() - before;
    const double undo = timed(box, [&] { box.undo(); });
    const double redo = timed(box, [&] { box.redo(); });
    std::printf("%-26s %9zu bytes  shown %7.1f ms  worst key %6.1f ms  scroll %6.1f ms\n"
                "%-26s written again %7.1f ms (+%.1f MiB held)  undo %7.1f ms  redo %7.1f ms\n",
                name, result.size(), shown, worst, scroll, "", again, kept, undo, redo);
}

// A paste as Edit > Paste makes it, from the clipboard.
void measurePaste(const char *name, const QString &text) {
    Box box;
    bool refused = false;
    QObject::connect(&box, &RegisterBox::pasteRefused, [&] { refused = true; });
    QApplication::clipboard()->setText(text);
    const double pasted = timed(box, [&] { box.paste(); });
    std::printf("%-26s %9lld chars  %s %7.1f ms  worst key %6.1f ms\n", name,
                static_cast<long long>(text.size()), refused ? "refused" : "pasted ", pasted,
                refused ? 0.0 : worstKey(box));
    QApplication::clipboard()->clear();
}

// A one-line polynomial of about `bytes` characters, as a user might paste it.
QString longPolynomial(qsizetype bytes) {
    QString text;
    text.reserve(bytes + 64);
    for (int power = 1 << 22; text.size() < bytes; --power)
        text += QStringLiteral("%1x^%2 + ").arg(power % 9973 + 2).arg(power);
    return text + QStringLiteral("1");
}

std::string run(const char *command, const Boxes &boxes) {
    return *findCommand(command)->run(boxes).z;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    measure("Zech Logs, GF(2^20)", run("zechlogs", {"x^20 + x^3 + 1", "", "", "", "2", ""}));
    measure("PrimPolys, p = 2, m = 20", run("primpolys", {"", "", "", "", "2", "20"}));
    measurePaste("paste, one line of 20 MiB", longPolynomial(20 << 20));
    measurePaste("paste, one line of 50 MiB", longPolynomial(50 << 20));
    return 0;
}
