/*
 * Builds the window that plots polynomial roots and connects its controls. The checkbox and the
 * Fit button act straight on the plot, which receives each result through showRoots. Saving goes
 * through this window, which settles the file name before the plot writes the picture.
 */
#include "ui/roots/WindowRoots.h"
#include "ui/roots/RootsPlot.h"
#include "ui/widgets/DesktopWindow.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/SaveFileDialog.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

WindowRoots *WindowRoots::instance() {
    // QPointer turns null when the window is destroyed, so the next call builds a new one instead
    // of returning a dangling pointer.
    static QPointer<WindowRoots> window;
    if (!window) window = new WindowRoots();
    return window;
}

WindowRoots::WindowRoots()
    : QWidget(nullptr, Qt::Window), plot_(new RootsPlot(this)),
      logarithmic_(new QCheckBox(QStringLiteral("Logarithmic radius"), this)),
      fitButton_(new QPushButton(QStringLiteral("Fit"), this)),
      saveButton_(new QPushButton(QStringLiteral("Save Image…"), this)) {
    setWindowTitle(QStringLiteral("Roots"));
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends with its main window
    exposeWindowsAsWindows();
    closeOnEscapeAndCtrlW(this);
    fitButton_->setAccessibleDescription(QStringLiteral("Zoom and pan to show every root"));
    logarithmic_->setToolTip(
        QStringLiteral("Distance from the centre grows with log10 |z|: for roots of very "
                       "different sizes"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(logarithmic_);
    buttons->addStretch();
    buttons->addWidget(fitButton_);
    buttons->addWidget(saveButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(plot_, 1);
    layout->addLayout(buttons);
    connect(logarithmic_, &QCheckBox::toggled, plot_, &RootsPlot::setLogarithmic);
    connect(fitButton_, &QPushButton::clicked, plot_, &RootsPlot::fit);
    connect(saveButton_, &QPushButton::clicked, this, &WindowRoots::saveImageAs);
    resize(640, 600);
}

void WindowRoots::showRoots(const QString &polynomial, const std::vector<FoundRoot> &roots) {
    // simplified() turns each run of whitespace, line breaks included, into one space, so a
    // polynomial typed over several lines arrives as one.
    plot_->setRoots(polynomial.simplified(), plotPointsOf(roots));
}

void WindowRoots::saveImageAs() {
    QString path = askSaveFileName(this, QStringLiteral("Save Image"), QStringLiteral("roots.png"),
                                   QStringLiteral("PNG image (*.png);;SVG image (*.svg)"));
    if (path.isEmpty()) return;
    // Only what follows the last dot counts: "roots.v2" has the suffix "v2" and becomes
    // "roots.v2.png", while "roots.SVG" passes and keeps its capitals in the path.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
        path += QStringLiteral(".png");
        // The dialog closed before ".png" was added, so an existing file of the completed name
        // needs its own question.
        if (!mayReplaceFile(this, path)) return;
    }
    if (const QString error = plot_->saveImage(path); !error.isEmpty())
        showMessage(this, error, {});
}
