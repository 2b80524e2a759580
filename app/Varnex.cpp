#include "app/Varnex.h"
#include "app/MainMenuBar.h"
#include "ui/WindowAbout.h"
#include "ui/WindowHelp.h"
#include <QAction>

namespace {
void bringUp(QWidget *window) {
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

Varnex::Varnex(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Varnex"));
    setApplicationVersion(QStringLiteral(VARNEX_VERSION));
    MainMenuBar *menu = MainMenuBar::instance();
    connect(menu->item(QStringLiteral("FileAboutVarnex")), &QAction::triggered, this,
            &Varnex::_FileAboutVarnex_Action);
    connect(menu->item(QStringLiteral("HelpVarnexHelp")), &QAction::triggered, this,
            &Varnex::_HelpVarnexHelp_Action);
}

bool Varnex::_FileAboutVarnex_Action() {
    bringUp(WindowAbout::instance());
    return true;
}

bool Varnex::_HelpVarnexHelp_Action() {
    bringUp(WindowHelp::instance());
    return true;
}
