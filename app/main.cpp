#include "app/MainMenuBar.h"
#include "app/Varnex.h"
#include "ui/main/Window1.h"

int main(int argc, char **argv) {
    Varnex app(argc, argv);
    Window1::instance(MainMenuBar::instance())->show();
    return app.exec();
}
