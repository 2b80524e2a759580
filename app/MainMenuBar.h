#pragma once
#include <QMenuBar>

class QAction;

// The one menu bar of the run: File, Edit, View, Commands, Help. The application holds it and
// the main window shows it.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
  public:
    static MainMenuBar *instance();
    // The item (or menu) of that name: "FileQuit", "EditCopy", "HelpMenu", ...
    QAction *item(const QString &name) const;

  private:
    MainMenuBar();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void addViewMenu();
    void addCommandsMenu();
};
