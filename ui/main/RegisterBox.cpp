#include "ui/main/RegisterBox.h"
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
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

namespace {

// Turns a space near every softLineLength characters of each longer line of text into a
// line break, so the positions stay those of the text. Returns the numbers of the blocks,
// counted from the text's first line, that continue the line before them.
std::vector<int> softBreak(QString &text) {
    std::vector<int> continuations;
    if (text.size() <= RegisterBox::softLineLength) return continuations;
    int block = 0;
    for (qsizetype start = 0; start <= text.size(); ++block) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        for (qsizetype from = start; end - from > RegisterBox::softLineLength;) {
            qsizetype space =
                text.lastIndexOf(QLatin1Char(' '), from + RegisterBox::softLineLength);
            if (space <= from)
                space = text.indexOf(QLatin1Char(' '), from + RegisterBox::softLineLength);
            if (space < 0 || space >= end) break; // no space left in this line
            text[space] = QLatin1Char('\n');
            continuations.push_back(++block);
            from = space + 1;
        }
        start = end + 1;
    }
    return continuations;
}

} // namespace

void RegisterBox::setText(QString text) {
    // Only where lines wrap, where a soft break looks like any other wrap.
    std::vector<int> continuations;
    if (lineWrapMode() != NoWrap) continuations = softBreak(text);
    softBreaks_ = !continuations.empty();
    setPlainText(text);
    markContinuations(0, continuations);
}

void RegisterBox::appendText(QString text) {
    const std::vector<int> continuations = softBreak(text);
    const int first = document()->blockCount() - 1; // where the text's first line goes
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    markContinuations(first, continuations);
    softBreaks_ = softBreaks_ || !continuations.empty();
}

void RegisterBox::markContinuations(int first, const std::vector<int> &continuations) {
    for (const int number : continuations)
        document()->findBlockByNumber(first + number).setUserState(softContinuation);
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
    auto *data = new QMimeData;
    data->setText(textBetween(textCursor().selectionStart(), textCursor().selectionEnd()));
    return data;
}

bool RegisterBox::canInsertFromMimeData(const QMimeData *source) const {
    return !isEmpty(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void RegisterBox::insertFromMimeData(const QMimeData *source) {
    if (isEmpty(source)) return;
    QPlainTextEdit::insertFromMimeData(source);
}
