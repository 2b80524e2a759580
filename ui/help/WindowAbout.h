#pragma once
#include "ui/help/InfoWindow.h"

// The program's name and version. At most one is open; closing it deletes it.
class WindowAbout : public InfoWindow {
    Q_OBJECT
  public:
    static WindowAbout *instance();
    static QString aboutText();
    QTextEdit *TextAreaAbout() const { return textArea(); }

  private:
    WindowAbout();
};
