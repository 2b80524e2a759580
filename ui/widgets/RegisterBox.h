#pragma once
#include "engine/Limits.h"
#include <QPlainTextEdit>
#include <QTextCharFormat>

// A multi-line text box: Tab moves the focus, and a paste with nothing on the
// clipboard is ignored (Qt 6.4 crashes pasting empty mime data into a
// QPlainTextEdit when no program owns the clipboard).
//
// A wrapping box holds a line longer than softLineLength as several blocks, broken
// at spaces, or inside a stretch with no space: the editor lays out a whole block at every
// change, which for a line of megabytes takes seconds. text() and the clipboard give the
// line back whole. The mark of such a soft break lives in the block's format, so undo and
// redo keep it.
class RegisterBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    enum class Wrap { Lines, None };
    explicit RegisterBox(QWidget *parent = nullptr, Wrap wrap = Wrap::Lines);

    static constexpr qsizetype softLineLength = 4096;
    // The longest text a paste brings in, and the most characters the undo history holds.
    static constexpr auto maxPasteLength = static_cast<qsizetype>(limits::maxPasteChars);
    static constexpr auto maxUndoLength = static_cast<qsizetype>(limits::maxUndoChars);

    // Whether lines wrap at the box's width (at spaces, or anywhere in a stretch with no
    // space), or run on with a scroll bar. Set before a setText that the lines concern.
    void setWrap(Wrap wrap);

    // The box's text, as set or typed.
    QString text() const;
    // The text from position `from` to `to`, soft breaks read as the spaces they stand for.
    QString textBetween(int from, int to) const;
    // The position in the document of the character at `index` in text(): a break inside
    // a stretch with no space takes a position of its own.
    int documentPosition(qsizetype index) const;
    // Replaces the whole text; one step of the box's undo history.
    void setText(const QString &text);
    // Adds text at the end as one undoable edit, or as part of the edit the last append
    // made if `joinLast`. Its long lines are soft-broken whatever the wrap mode: laying out
    // a line of megabytes blocks, wrapped or not. The text takes `format` (none: the box's
    // own font).
    void appendText(const QString &text, bool joinLast = false,
                    const QTextCharFormat &format = QTextCharFormat());

  signals:
    // A paste was refused; message and reason say why, for the user.
    void pasteRefused(const QString &message, const QString &reason);

  protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // Before a step that takes out and puts in that many characters: drops the undo
    // history if it would grow past maxUndoLength.
    void makeRoomForUndo(qsizetype characters);
    qsizetype undoLength_ = 0; // characters the undo history holds, about
    // Inserts text at the cursor, its long lines broken softly if `soft`.
    void insertBroken(QTextCursor &cursor, QString text, bool soft) const;
    // Whether lines wrap, where a soft break looks like any other wrap.
    bool wraps() const { return lineWrapMode() != NoWrap; }
};
