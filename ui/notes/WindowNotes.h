#pragma once
#include <QMessageBox>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;

// The Notes scratch pad: one per run, created hidden on first use, never
// closed by the user, its text kept across every hide and show, and saved to
// and opened from a file on request.
class WindowNotes : public QWidget {
    Q_OBJECT
  public:
    // The dialogs the pad asks through; tests answer them instead of a user.
    struct Dialogs {
        // A file to save to (saving) or to open; empty when the user cancels.
        std::function<QString(QWidget *parent, bool saving)> chooseFile;
        // Save, Discard or Cancel.
        std::function<QMessageBox::StandardButton(QWidget *parent, const QString &question)> ask;
        std::function<void(QWidget *parent, const QString &text)> tell;
    };

    static WindowNotes *instance();

    QPlainTextEdit *TextAreaNotes() const { return notes_; }
    QPushButton *PushButton1() const { return hideButton_; }
    void PushButton1_Action() { hide(); }

    void setDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }
    // Whether the pad holds text that is in no file: changed since it was last
    // saved or opened, or never saved, and not empty.
    bool isUnsaved() const;
    // Asks for a file and writes the notes there; false if cancelled or the write failed.
    bool saveAs(QWidget *parent);
    // Replaces the notes with a file's text, once unsaved notes are settled.
    void open(QWidget *parent);
    // Before the notes go (quitting, opening another file): asks whether to save
    // unsaved notes. True if they may go, false if the user would rather keep them.
    bool settleUnsaved(QWidget *parent, const QString &question);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    WindowNotes();
    QPlainTextEdit *notes_;
    QPushButton *hideButton_;
    Dialogs dialogs_;
    QString savedText_; // the text as last saved or opened
};
