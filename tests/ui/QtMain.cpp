#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widget tests need one application object for the whole run.
int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Files the windows keep for the user (the notes' recovery files) go to a folder of
    // this run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("TMPDIR", data.path().toLocal8Bit()); // where they go when that folder fails
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
