/*
 * Selects the part of an input box that a command's UTF-8 byte offsets point at. Both offsets
 * become UTF-16 indexes into the box's current text; a RegisterBox then needs them as document
 * positions, because its soft breaks can take positions that the text does not show.
 */
#include "ui/widgets/FaultSelection.h"
#include "ui/widgets/RegisterBox.h"
#include <QLineEdit>

qsizetype utf16Index(QStringView text, std::size_t utf8Offset) {
    std::size_t bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        std::size_t length = 3;
        qsizetype units = 1;
        if (c < 0x80) {
            length = 1;
        } else if (c < 0x800) {
            length = 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            length = 4;
            units = 2;
        } // a lone surrogate goes out as U+FFFD, three bytes
        // An offset inside a character stops before it: in "aé", offset 2 gives index 1, as 1 + 2
        // bytes exceed 2, while offset 3 gives index 2.
        if (bytes + length > utf8Offset) break;
        bytes += length;
        i += units;
    }
    return i;
}

void selectFault(QWidget *box, std::size_t begin, std::size_t end) {
    if (auto *area = qobject_cast<RegisterBox *>(box)) {
        const QString text = area->text();
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(area->documentPosition(utf16Index(text, begin)));
        cursor.setPosition(area->documentPosition(utf16Index(text, end)), QTextCursor::KeepAnchor);
        area->setFocus(Qt::OtherFocusReason);
        area->setTextCursor(cursor);
        area->ensureCursorVisible();
    } else if (auto *field = qobject_cast<QLineEdit *>(box)) {
        const QString text = field->text();
        const qsizetype from = utf16Index(text, begin), to = utf16Index(text, end);
        field->setFocus(Qt::OtherFocusReason);
        // setSelection takes a start and a length, not an end.
        field->setSelection(static_cast<int>(from), static_cast<int>(to - from));
    }
}
