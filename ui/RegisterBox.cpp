/*
 * Configures a plain text box for one of two wrapping styles and puts a check in front of both
 * paste hooks, so that null mime data or data without formats does not reach QPlainTextEdit.
 */
#include "ui/RegisterBox.h"
#include <QMimeData>

namespace {
bool isEmpty(const QMimeData *source) {
    return !source || source->formats().isEmpty();
}
} // namespace

RegisterBox::RegisterBox(QWidget *parent, Wrap wrap) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (wrap == Wrap::Lines) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
    } else {
        // Unwrapped lines can run past the right edge, so this style needs the horizontal bar.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setLineWrapMode(QPlainTextEdit::NoWrap);
    }
}

bool RegisterBox::canInsertFromMimeData(const QMimeData *source) const {
    return !isEmpty(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void RegisterBox::insertFromMimeData(const QMimeData *source) {
    // Checked again here, so that an insertion does not depend on canInsertFromMimeData() having
    // been asked first.
    if (isEmpty(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}
