#pragma once
#include <QPlainTextEdit>

// A multi-line text box: Tab moves the focus, and a paste with nothing on the
// clipboard is ignored (Qt 6.4 crashes pasting empty mime data into a
// QPlainTextEdit when no program owns the clipboard).
class RegisterBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    enum class Wrap { Lines, None };
    explicit RegisterBox(QWidget *parent = nullptr, Wrap wrap = Wrap::Lines);

  protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
