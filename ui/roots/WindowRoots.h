#pragma once
#include "engine/FoundRoot.h"
#include <QWidget>
#include <vector>

class QCheckBox;
class QPushButton;
class RootsPlot;

// The Roots window: one per run, not modal, created hidden at the first Find Roots;
// it plots the roots of the latest Find Roots that succeeded.
class WindowRoots : public QWidget {
    Q_OBJECT
  public:
    static WindowRoots *instance();

    RootsPlot *plot() const { return plot_; }
    QCheckBox *logarithmicBox() const { return logarithmic_; }
    // A Find Roots result: x's text and the roots found.
    void showRoots(const QString &polynomial, const std::vector<FoundRoot> &roots);
    // Asks for a PNG or SVG file and writes the picture there.
    void saveImageAs();

  private:
    WindowRoots();
    RootsPlot *plot_;
    QCheckBox *logarithmic_;
    QPushButton *fitButton_, *saveButton_;
};
