/*
 * Keeps one Notes window for the whole run and hides it wherever a window would normally close.
 * instance() creates it on the first call, and both the button and closeEvent() end in hide(), so
 * the text survives.
 */
#include "ui/WindowNotes.h"
#include "ui/RegisterBox.h"
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>

WindowNotes *WindowNotes::instance() {
    // A QPointer turns null if the window is ever destroyed, so the next call builds a new one
    // instead of returning a dangling pointer.
    static QPointer<WindowNotes> window;
    if (!window) window = new WindowNotes();
    return window;
}

WindowNotes::WindowNotes()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint),
      notes_(new RegisterBox(this, RegisterBox::Wrap::None)),
      hideButton_(new QPushButton(QStringLiteral("hide Notes"), this)) {
    setWindowTitle(QStringLiteral("Notes"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    notes_->setObjectName(QStringLiteral("TextAreaNotes"));
    hideButton_->setObjectName(QStringLiteral("PushButton1"));
    hideButton_->setAutoDefault(false);
    connect(hideButton_, &QPushButton::clicked, this, &WindowNotes::PushButton1_Action);
    resize(482, 896);
}

void WindowNotes::resizeEvent(QResizeEvent *event) {
    // The text grows with the window; the button keeps to the bottom-right corner.
    notes_->setGeometry(20, 20, width() - 47, height() - 74);
    // At the initial 482 x 896 the text ends at x = 455 and y = 842; the button also ends at x =
    // 455 and starts at y = 854, 12 pixels below.
    hideButton_->setGeometry(width() - 127, height() - 42, 100, 20);
    QWidget::resizeEvent(event);
}

void WindowNotes::closeEvent(QCloseEvent *event) {
    // Closing only hides the window: the notes live until the program ends.
    event->ignore();
    hide();
}
