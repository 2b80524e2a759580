#pragma once
#include <QWidget>

class QTextEdit;

// A window holding one read-only text, as the Help and About windows do.
class InfoWindow : public QWidget {
    Q_OBJECT
  public:
    QTextEdit *textArea() const { return text_; }

  protected:
    enum class Anchor { AllEdges, TopLeft };
    InfoWindow(const QString &title, QSize size, const QString &textName, Anchor anchor,
               const QString &text, Qt::Alignment alignment);
    void resizeEvent(QResizeEvent *event) override;

  private:
    QTextEdit *text_;
    Anchor anchor_;
};
