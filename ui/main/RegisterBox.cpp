#include "ui/main/RegisterBox.h"
#include <QMimeData>
#include <QTextBlock>
#include <vector>

namespace {

// A block's user state when it continues the line of the block before it: the break
// between them stands for a space.
constexpr int softContinuation = 1;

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
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setLineWrapMode(QPlainTextEdit::NoWrap);
    }
}

void RegisterBox::setText(QString text) {
    // Only where lines wrap, where a soft break looks like any other wrap. A space near
    // every softLineLength characters of a long line becomes a block break, so the
    // positions in the box stay those of the text.
    std::vector<int> continuations; // block numbers
    if (lineWrapMode() != NoWrap && text.size() > softLineLength) {
        int block = 0;
        for (qsizetype start = 0; start <= text.size(); ++block) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0) end = text.size();
            for (qsizetype from = start; end - from > softLineLength;) {
                qsizetype space = text.lastIndexOf(QLatin1Char(' '), from + softLineLength);
                if (space <= from) space = text.indexOf(QLatin1Char(' '), from + softLineLength);
                if (space < 0 || space >= end) break; // no space left in this line
                text[space] = QLatin1Char('\n');
                continuations.push_back(++block);
                from = space + 1;
            }
            start = end + 1;
        }
    }
    softBreaks_ = !continuations.empty();
    setPlainText(text);
    for (const int number : continuations)
        document()->findBlockByNumber(number).setUserState(softContinuation);
}

QString RegisterBox::text() const {
    return softBreaks_ ? textBetween(0, document()->characterCount() - 1) : toPlainText();
}

QString RegisterBox::textBetween(int from, int to) const {
    QString out;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from)
            out += QLatin1Char(block.userState() == softContinuation ? ' ' : '\n');
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        out += block.text().mid(start, end - start);
    }
    return out.replace(QChar::Nbsp, QLatin1Char(' ')); // as toPlainText gives it
}

QMimeData *RegisterBox::createMimeDataFromSelection() const {
    if (!softBreaks_) return QPlainTextEdit::createMimeDataFromSelection();
    auto *mime = new QMimeData;
    mime->setText(textBetween(textCursor().selectionStart(), textCursor().selectionEnd()));
    return mime;
}

bool RegisterBox::canInsertFromMimeData(const QMimeData *source) const {
    return !isEmpty(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void RegisterBox::insertFromMimeData(const QMimeData *source) {
    if (isEmpty(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}
