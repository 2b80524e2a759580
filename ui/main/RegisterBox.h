#pragma once
#include <QPlainTextEdit>
#include <vector>

// A multi-line text box: Tab moves the focus, and a paste with nothing on the
// clipboard is ignored (Qt 6.4 crashes pasting empty mime data into a
// QPlainTextEdit when no program owns the clipboard).
//
// A wrapping box holds a line longer than softLineLength as several blocks, broken
// at spaces: the editor lays out a whole block at every change, which for a line of
// megabytes takes seconds. text() and the clipboard give the line back whole.
class RegisterBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    enum class Wrap { Lines, None };
    explicit RegisterBox(QWidget *parent = nullptr, Wrap wrap = Wrap::Lines);

    static constexpr qsizetype softLineLength = 4096;

    // The box's text, as set or typed.
    QString text() const;
    void setText(QString text);
    // Adds text at the end as one undoable edit. Its long lines are soft-broken whatever
    // the wrap mode: laying out a line of megabytes blocks, wrapped or not.
    void appendText(QString text);

  protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

  private:
    // The text from position `from` to `to`, soft breaks left out.
    QString textBetween(int from, int to) const;
    // Marks the blocks first + n, for each n, as continuing the line before them.
    void markContinuations(int first, const std::vector<int> &continuations);

    bool softBreaks_ = false; // whether setText split a line
};
