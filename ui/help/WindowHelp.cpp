/*
 * Creates the guide window when none exists, its text built once per window and fixed from then
 * on.
 */
#include "ui/help/WindowHelp.h"
#include "ui/help/HelpText.h"
#include <QPointer>

WindowHelp *WindowHelp::instance() {
    static QPointer<WindowHelp> window;
    if (!window) window = new WindowHelp();
    return window;
}

WindowHelp::WindowHelp()
    : InfoWindow(QStringLiteral("Varnex Help"), QSize(724, 480), QStringLiteral("TextArea1"),
                 Anchor::AllEdges, QString::fromStdString(helpText()), Qt::AlignLeft) {}
