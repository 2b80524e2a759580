#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The Notes scratch pad: one per run, created hidden on first use, never
// closed by the user, its text kept across every hide and show.
class WindowNotes : public QWidget {
    Q_OBJECT
  public:
    static WindowNotes *instance();

    QPlainTextEdit *TextAreaNotes() const { return notes_; }
    QPushButton *PushButton1() const { return hideButton_; }
    void PushButton1_Action() { hide(); }

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    WindowNotes();
    QPlainTextEdit *notes_;
    QPushButton *hideButton_;
};
