/*
 * Makes the About window on request; QPointer turns null once that window is deleted, so the next
 * instance() call builds a new one instead of returning a dead pointer.
 */
#include "ui/help/WindowAbout.h"
#include <QPointer>

WindowAbout *WindowAbout::instance() {
    static QPointer<WindowAbout> window;
    if (!window) window = new WindowAbout();
    return window;
}

QString WindowAbout::aboutText() {
    return QStringLiteral("Varnex 1.0\r\n"
                          "Polynomials over Q and GF(p)\r\n"
                          "Arithmetic by PARI/GP and GMP\r\n"
                          "Free software, GPL-3.0-or-later");
}

WindowAbout::WindowAbout()
    : InfoWindow(QStringLiteral("About Varnex"), QSize(280, 123), QStringLiteral("TextAreaAbout"),
                 Anchor::TopLeft, aboutText(), Qt::AlignHCenter) {}
