#include "app/MainMenuBar.h"
#include "app/Varnex.h"
#include "dist/Version.h"
#include "ui/main/Window1.h"
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    // Answered before the application object exists, so no display is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("varnex %s\n", varnexVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: varnex [--version] [Qt options such as -platform NAME]\n"
                        "Starts the Varnex window; varnex-cli computes from the shell.\n");
            return 0;
        }
    }
    // A file that would pass the size limit (ulimit -f) fails its write, which the window
    // tells, instead of ending the program with the notes unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    Varnex app(argc, argv);
    Window1::instance(MainMenuBar::instance())->show();
    return app.exec();
}
