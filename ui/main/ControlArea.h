#pragma once
#include <QScrollArea>
#include <vector>

// The main window's content. The controls keep their places from its top-left corner
// whatever the window's size; a window smaller than the controls' area scrolls it.
class ControlArea : public QScrollArea {
    Q_OBJECT
  public:
    ControlArea(QWidget *content, QSize controlsSize, QWidget *parent);

    // Lets the widget take the keyboard focus only while it lies whole inside the content,
    // so that Tab never stops on a control the user cannot bring into view.
    void focusOnlyWhenInside(QWidget *widget);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void updateFocus();
    std::vector<QWidget *> outliers_;
};
