#pragma once
#include <QApplication>

// The application object: version data, the shared menu bar and the two menu
// commands that are the program's own, About and Help.
class Varnex : public QApplication {
    Q_OBJECT
  public:
    Varnex(int &argc, char **argv);

    bool _FileAboutVarnex_Action();
    bool _HelpVarnexHelp_Action();
};
