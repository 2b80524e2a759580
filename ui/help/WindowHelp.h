#pragma once
#include "ui/help/InfoWindow.h"

// The user guide. At most one is open; closing it deletes it.
class WindowHelp : public InfoWindow {
    Q_OBJECT
  public:
    static WindowHelp *instance();
    QTextEdit *TextArea1() const { return textArea(); }

  private:
    WindowHelp();
};
