#include "ui/widgets/RegisterBox.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/SizeText.h"
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QTextBlock>
#include <algorithm>

namespace {

// A block format property, set on a block that continues the line of the block before
// it: the break between them stands for a space.
constexpr int softContinuation = QTextFormat::UserProperty + 1;
// The same for a break inside a run of characters with no blank (a number of a million
// digits): it stands for nothing.
constexpr int softJoin = QTextFormat::UserProperty + 2;

bool isEmpty(const QMimeData *source) {
    return !source || source->formats().isEmpty();
}

// What the break before a block reads as: a space, a line end, or nothing.
QStringView breakBefore(const QTextBlock &block) {
    static const QChar space = QLatin1Char(' '), lineEnd = QLatin1Char('\n');
    const QTextBlockFormat format = block.blockFormat();
    if (format.boolProperty(softJoin)) return {};
    return {format.boolProperty(softContinuation) ? &space : &lineEnd, 1};
}

// Line ends as the editor would read them, all made '\n'.
QString withPlainLineEnds(QString text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QChar::ParagraphSeparator)) return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

RegisterBox::RegisterBox(QWidget *parent, Wrap wrap) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWrap(wrap);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) { undoLength_ += removed + added; });
}

void RegisterBox::setWrap(Wrap wrap) {
    if (wrap == Wrap::Lines) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setLineWrapMode(QPlainTextEdit::NoWrap);
    }
}

void RegisterBox::makeRoomForUndo(qsizetype characters) {
    if (undoLength_ + characters <= maxUndoLength) return;
    document()->clearUndoRedoStacks();
    undoLength_ = 0;
}

void RegisterBox::setText(const QString &text) {
    makeRoomForUndo(document()->characterCount() + text.size());
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    insertBroken(cursor, text, wraps());
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
}

void RegisterBox::appendText(const QString &text, bool joinLast, const QTextCharFormat &format) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.setCharFormat(format);
    if (joinLast) {
        cursor.joinPreviousEditBlock();
    } else {
        makeRoomForUndo(text.size());
        cursor.beginEditBlock();
    }
    insertBroken(cursor, text, true);
    cursor.endEditBlock();
}

// A space near every softLineLength characters of a long line becomes a block break, so
// the positions in the box stay those of the text. Where a wrapping box meets a stretch with
// no space, it breaks the stretch itself, a break that reads as nothing; a box that does
// not wrap would show such a break as a line end that is not there.
void RegisterBox::insertBroken(QTextCursor &cursor, QString text, bool soft) const {
    text = withPlainLineEnds(std::move(text));
    QTextBlockFormat continuation, join;
    continuation.setProperty(softContinuation, true);
    join.setProperty(softJoin, true);
    const QStringView all(text);
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = all.size();
        if (start > 0) cursor.insertBlock(QTextBlockFormat());
        qsizetype from = start;
        while (soft && end - from > softLineLength) {
            // Searched within reach only: a stretch of a million digits is passed once.
            qsizetype space = all.sliced(from, softLineLength + 1).lastIndexOf(QLatin1Char(' '));
            if (space > 0) {
                space += from;
            } else {
                const qsizetype reach = wraps() ? std::min(end, from + 2 * softLineLength) : end;
                space = all.first(reach).indexOf(QLatin1Char(' '), from + softLineLength);
            }
            if (space > from && space < end) {
                cursor.insertText(all.sliced(from, space - from).toString());
                cursor.insertBlock(continuation);
                from = space + 1;
                continue;
            }
            if (!wraps()) break; // no space left in this line
            qsizetype cut = from + softLineLength;
            if (all[cut - 1].isHighSurrogate()) --cut; // never between a surrogate pair
            cursor.insertText(all.sliced(from, cut - from).toString());
            cursor.insertBlock(join);
            from = cut;
        }
        cursor.insertText(all.sliced(from, end - from).toString());
        start = end + 1;
    }
}

int RegisterBox::documentPosition(qsizetype index) const {
    qsizetype left = index;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) {
            const qsizetype breakLength = breakBefore(block).size();
            if (left < breakLength) return block.position() - 1;
            left -= breakLength;
        }
        const qsizetype length = block.length() - 1;
        if (left <= length) return block.position() + static_cast<int>(left);
        left -= length;
    }
    return document()->characterCount() - 1;
}

QString RegisterBox::text() const {
    return textBetween(0, document()->characterCount() - 1);
}

QString RegisterBox::textBetween(int from, int to) const {
    QString out;
    out.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from) out += breakBefore(block);
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        out += QStringView(block.text()).sliced(start, end - start);
    }
    // As toPlainText gives them; the searches are cheap beside a loop over megabytes.
    if (out.contains(QChar::Nbsp)) out.replace(QChar::Nbsp, QLatin1Char(' '));
    if (out.contains(QChar::LineSeparator)) out.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return out;
}

QMimeData *RegisterBox::createMimeDataFromSelection() const {
    auto *mime = new QMimeData;
    mime->setText(textBetween(textCursor().selectionStart(), textCursor().selectionEnd()));
    return mime;
}

bool RegisterBox::canInsertFromMimeData(const QMimeData *source) const {
    return !isEmpty(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void RegisterBox::insertFromMimeData(const QMimeData *source) {
    if (isEmpty(source) || !source->hasText()) return;
    const QString text = source->text();
    if (text.size() > maxPasteLength) {
        const QString message = QStringLiteral("This text is too long to paste.");
        const QString reason = QStringLiteral("It has %1 MiB; a box takes at most %2 MiB.")
                                   .arg(mebibytes(text.size()), mebibytes(maxPasteLength));
        if (isSignalConnected(QMetaMethod::fromSignal(&RegisterBox::pasteRefused)))
            emit pasteRefused(message, reason);
        else
            showMessage(window(), message, reason);
        return;
    }
    QTextCursor cursor = textCursor();
    makeRoomForUndo(cursor.selectionEnd() - cursor.selectionStart() + text.size());
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertBroken(cursor, text, wraps());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RegisterBox::keyPressEvent(QKeyEvent *event) {
    // A line break typed inside a softly broken line starts a line of its own.
    if (event->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock(QTextBlockFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
