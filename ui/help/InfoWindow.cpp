/*
 * Shows a read-only text in a window of its own, centred on the primary screen. The constructor
 * does nearly all the work; afterwards resizeEvent() either stretches the text with the window or
 * leaves it at its first size, depending on the anchor.
 */
#include "ui/help/InfoWindow.h"
#include "ui/widgets/DesktopWindow.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

InfoWindow::InfoWindow(const QString &title, QSize size, const QString &textName, Anchor anchor,
                       const QString &text, Qt::Alignment alignment)
    : QWidget(nullptr, Qt::Window), text_(new QTextEdit(this)), anchor_(anchor) {
    // Closing deletes the object, so it must be created with new, and a plain pointer to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends with its main window
    setWindowTitle(title);
    exposeWindowsAsWindows();
    closeOnEscapeAndCtrlW(this);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    text_->setObjectName(textName);
    text_->setAccessibleName(title);
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    text_->setTabChangesFocus(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QString shown = text;
    text_->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The alignment is merged into paragraphs that already exist, so the text has to be set first.
    if (alignment != Qt::AlignLeft) {
        QTextCursor cursor(text_->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setAlignment(alignment);
        cursor.mergeBlockFormat(format);
    }
    // This geometry is final unless the anchor is AllEdges: a 400 x 300 window keeps a 360 x 260
    // text.
    text_->setGeometry(20, 20, size.width() - 40, size.height() - 40);
    resize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void InfoWindow::resizeEvent(QResizeEvent *event) {
    if (anchor_ == Anchor::AllEdges) text_->setGeometry(20, 20, width() - 40, height() - 40);
    QWidget::resizeEvent(event);
}
