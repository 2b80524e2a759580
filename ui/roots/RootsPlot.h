#pragma once
#include "engine/FoundRoot.h"
#include <QPointF>
#include <QWidget>
#include <vector>

class QPainter;

// A distinct root, placed for the plot.
struct PlotPoint {
    QString label;    // "(re,im)", as Find Roots writes it
    int multiplicity; // how many times Find Roots wrote it
    QString radius;   // a disc of this radius about it holds the root
    QPointF linear;   // (re, im), as far as a double reaches
    double logRadius; // log10 |z|, reaching far past a double's range; -inf for 0
    double angle;     // arg z
    bool offScale;    // a part past what the linear scale can place
};

std::vector<PlotPoint> plotPointsOf(const std::vector<FoundRoot> &roots);

// The roots in the complex plane: axes with numbers, the unit circle, a dot a root with
// its multiplicity beside it. The wheel zooms about the pointer, dragging pans, and the
// pointer resting on a dot shows its root. On a logarithmic radius scale a root lies at
// its own angle, at a distance that grows with log10 |z|, so roots of any sizes show together.
// The linear scale cannot place a root past 1e300: an arrow at the edge points its way, and
// a line under the title says how many there are.
class RootsPlot : public QWidget {
    Q_OBJECT
  public:
    explicit RootsPlot(QWidget *parent = nullptr);

    void setRoots(const QString &title, std::vector<PlotPoint> points);
    const std::vector<PlotPoint> &points() const { return points_; }
    const QString &title() const { return title_; }
    void setLogarithmic(bool logarithmic);
    // How many roots the present scale cannot place (only the linear one has such).
    int offScaleCount() const;
    // Shows every root.
    void fit();
    // Where a root's dot (or arrow) lies in the widget.
    QPointF positionOf(const PlotPoint &point) const { return screenOf(point, frameFor(size())); }
    // The dot under a point of the widget, or nullptr.
    const PlotPoint *pointAt(QPoint position) const;
    // Writes the picture as PNG or SVG (by the file's suffix) at a size for documents;
    // returns why it failed, or an empty string.
    QString saveImage(const QString &path) const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    // Draws in the palette's colours: Base behind, Text for lines and words, dots as links.
    void paint(QPainter &painter, QSize size, const QPalette &palette) const;
    QPointF worldOf(const PlotPoint &point) const;
    // The plot's part of a picture of some size, and the map between world and pixels.
    struct Frame {
        QRectF area;
        QPointF centre; // the world point at the area's middle
        double k;       // pixels per world unit
        QPointF toScreen(QPointF world) const;
        QPointF toWorld(QPointF screen) const;
    };
    Frame frameFor(QSize size) const;
    QPointF screenOf(const PlotPoint &point, const Frame &frame) const;
    bool placed(const PlotPoint &point) const { return logarithmic_ || !point.offScale; }
    QString offScaleLine() const;
    void describe();
    QString tickLabel(double value) const;

    QString title_;
    QString shownTitle_; // the title cut to a length a line can measure at once
    std::vector<PlotPoint> points_;
    bool logarithmic_ = false;
    double logOrigin_ = 0;  // log10 |z| at the centre of the logarithmic scale
    QPointF centre_;        // the world point at the middle of the view
    double halfExtent_ = 2; // world units from the middle to the view's nearer edge
    std::optional<QPointF> dragFrom_;
};
