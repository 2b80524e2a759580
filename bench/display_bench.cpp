// How long a big result takes to appear in a register box, and how a key press in it
// feels afterwards: Zech Logs of GF(2^20) (8 MB on one line) and PrimPolys of p = 2,
// m = 20 (24,000 lines). Run under the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/display_bench
#include "commands/CommandTable.h"
#include "ui/main/RegisterBox.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <cstdio>

namespace {

double msSince(const QElapsedTimer &clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Paints the box now, as the screen would.
void paint(RegisterBox &box) {
    box.viewport()->repaint();
    QCoreApplication::processEvents();
}

void measure(const char *name, const std::string &result) {
    RegisterBox box;
    box.resize(335, 95); // the z box's size in the window
    box.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    box.setText(QString::fromStdString(result));
    paint(box);
    const double shown = msSince(clock);

    double worstKey = 0;
    const auto key = [&](int code, const QString &text = {}) {
        QElapsedTimer k;
        k.start();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&box, &press);
        paint(box);
        worstKey = std::max(worstKey, msSince(k));
    };
    key(Qt::Key_End);
    key(Qt::Key_A, QStringLiteral("a"));
    key(Qt::Key_Backspace);
    key(Qt::Key_PageDown);
    box.moveCursor(QTextCursor::End);
    key(Qt::Key_A, QStringLiteral("a"));
    key(Qt::Key_Backspace);
    QElapsedTimer s;
    s.start();
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    paint(box);
    const double scroll = msSince(s);
    std::printf("%-34s %9zu bytes   shown %8.1f ms   worst key %7.1f ms   scroll %6.1f ms\n", name,
                result.size(), shown, worstKey, scroll);
}

std::string run(const char *command, const Boxes &boxes) {
    return *findCommand(command)->run(boxes).z;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    measure("Zech Logs, GF(2^20)", run("zechlogs", {"x^20 + x^3 + 1", "", "", "", "2", ""}));
    measure("PrimPolys, p = 2, m = 20", run("primpolys", {"", "", "", "", "2", "20"}));
    return 0;
}
