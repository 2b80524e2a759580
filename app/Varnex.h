#pragma once
#include <QApplication>

// The application object: version data, the shared menu bar and the menu
// commands that are the program's own: Exit, the notes file, About and Help.
class Varnex : public QApplication {
    Q_OBJECT
  public:
    Varnex(int &argc, char **argv);

    // The menu handlers' names are fixed, leading underscore and all.
    // NOLINTBEGIN(bugprone-reserved-identifier)
    bool _FileQuit_Action();
    bool _FileAboutVarnex_Action();
    bool _HelpVarnexHelp_Action();
    // NOLINTEND(bugprone-reserved-identifier)
};
