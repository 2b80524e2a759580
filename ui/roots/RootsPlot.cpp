/*
 * Turns found roots into plot points and draws them in a view that can be zoomed, panned and saved
 * as a picture. plotPointsOf works out each root's linear place and its log radius and angle once;
 * setRoots takes these points and fits the view to them. The view is just a centre and a half
 * extent in world units: fit, the wheel and dragging change those two, and frameFor turns them
 * into a map to pixels whenever one is needed. Painting, hit testing and saving all go through
 * that map, so a dot is found where it is drawn. World units depend on the scale in use, so
 * switching scale refits the view.
 */
#include "ui/roots/RootsPlot.h"
#include "engine/Decimal.h"
#include "ui/widgets/SaveWhole.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <QSvgGenerator>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// In pixels. The pointer counts as on a root up to twice the dot's radius away, so a near miss
// still finds it.
constexpr double dotRadius = 4, hoverDistance = 8;
constexpr double arrowLength = 12, edgeInset = 14; // an off-scale root's mark at the edge
constexpr double largestShown = 1e300;             // past this a linear view cannot place a root
constexpr int exportWidth = 1600;                  // pixels across a saved picture
constexpr int maxTicks = 100;
const QString noRootsYet = QStringLiteral("No roots yet: press Find Roots");

// A saved picture is for documents: dark on white whatever the desktop's theme.
QPalette documentPalette() {
    // Only the three roles that paint reads are replaced; the rest stay as the application has
    // them.
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Link, QColor(30, 80, 200));
    return palette;
}

// A colour between the background and the ink, `share` of the way to the ink.
QColor between(const QColor &background, const QColor &ink, double share) {
    // With share 0.12, white 255 and black 0 give 255 - 30.6, rounded to 224: a light grid line.
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(mix(background.red(), ink.red()), mix(background.green(), ink.green()),
                  mix(background.blue(), ink.blue()));
}

// A part of a root; its size is known far past a double's range.
Decimal decimalOf(const std::string &part) {
    // Text that readDecimal cannot read becomes a default Decimal, so the root keeps its entry in
    // the plot.
    return readDecimal(part).value_or(Decimal{});
}

// The clamp keeps coordinates finite, so the spans and centres that fit takes from them cannot
// overflow. A clamped part is not the root's true place; pastLinearScale marks such roots.
double linearOf(const Decimal &part) {
    return std::clamp(part.value(), -largestShown, largestShown);
}

// Compares logarithms, because the value itself may not fit a double: a part of 1e400 gives 400,
// which is past 300.
bool pastLinearScale(const Decimal &part) {
    return part.log10Magnitude() > std::log10(largestShown);
}

// Where a ray from the middle of `area`, at `angle` (counter-clockwise from the right),
// meets the area drawn in by `inset`.
QPointF edgeOf(const QRectF &area, double angle, double inset) {
    // Screen y grows downwards, so the sine is negated to keep angles counter-clockwise.
    const QPointF direction(std::cos(angle), -std::sin(angle));
    const double halfWidth = area.width() / 2 - inset, halfHeight = area.height() / 2 - inset;
    // The ray stops at whichever side it meets first. In a 400 by 200 area with an inset of 14, a
    // ray at 45 degrees could go 186 / 0.707 = 263 sideways but only 86 / 0.707 = 122 upwards, so
    // it ends at the top. The direction has length 1, so at least one of the two tests holds and
    // the reach becomes finite.
    double reach = std::numeric_limits<double>::infinity();
    if (std::abs(direction.x()) > 1e-12) reach = halfWidth / std::abs(direction.x());
    if (std::abs(direction.y()) > 1e-12)
        reach = std::min(reach, halfHeight / std::abs(direction.y()));
    // An area narrower than two insets gives a negative reach; it is held at 0, the middle.
    return area.center() + direction * std::max(0.0, reach);
}

// An arrow with its tip at `tip`, pointing at `angle`.
QPolygonF arrowAt(QPointF tip, double angle) {
    // `across` is `along` turned by a quarter, so the base is square to the pointing direction.
    const QPointF along(std::cos(angle), -std::sin(angle)), across(-along.y(), along.x());
    const QPointF base = tip - along * arrowLength;
    return QPolygonF({tip, base + across * (arrowLength / 2), base - across * (arrowLength / 2)});
}

// 1, 2 or 5 times a power of ten, near `rough`.
double niceStep(double rough) {
    // `rough` must be above 0 for the logarithm. For 0.037 the power is 0.01 and scaled is 3.7,
    // which takes 5 and gives 0.05.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double scaled = rough / power;
    return power * (scaled < 1.5 ? 1 : scaled < 3.5 ? 2 : scaled < 7.5 ? 5 : 10);
}

// A power of ten: written out near 1, as "1e-20" past that.
QString powerOfTenLabel(double log10) {
    // The exponent is rounded to a whole number, so callers should pass whole decades, as the
    // logarithmic ticks do.
    const long long exponent = std::llround(log10);
    if (exponent >= -3 && exponent <= 3) return QString::number(std::pow(10.0, double(exponent)));
    return QStringLiteral("1e%1").arg(exponent);
}

// A title of any length cut in its middle to more than a line shows: measuring a megabyte
// of text on every paint would hold the window for a second.
QString lineOf(const QString &text) {
    constexpr qsizetype half = 500;
    if (text.size() <= 2 * half) return text;
    return text.left(half) + QStringLiteral(" … ") + text.right(half);
}

} // namespace

// Keeps the order of the roots, one point for each. The label and radius stay as the text that was
// found, so they lose no digits to a double.
std::vector<PlotPoint> plotPointsOf(const std::vector<FoundRoot> &roots) {
    std::vector<PlotPoint> points;
    points.reserve(roots.size());
    for (const auto &root : roots) {
        const Decimal re = decimalOf(root.re), im = decimalOf(root.im);
        const double logRe = re.log10Magnitude(), logIm = im.log10Magnitude();
        const double top = std::max(logRe, logIm);
        // When both parts are 0 the larger logarithm is not finite; the radius then stays at minus
        // infinity and the angle at 0, and worldOf puts the root at the centre.
        double logRadius = top, angle = 0;
        if (std::isfinite(top)) {
            // Both parts scaled by the larger, so nothing under- or overflows.
            const double x =
                re.mantissa == 0 ? 0 : std::copysign(std::pow(10.0, logRe - top), re.mantissa);
            const double y =
                im.mantissa == 0 ? 0 : std::copysign(std::pow(10.0, logIm - top), im.mantissa);
            // For a root with both parts 1e400, top is 400 and x and y are both 1, so the log
            // radius is 400 + log10(1.414) = 400.15 and the angle is 45 degrees.
            logRadius = top + std::log10(std::hypot(x, y));
            angle = std::atan2(y, x);
        }
        points.push_back({QStringLiteral("(%1,%2)").arg(QString::fromStdString(root.re),
                                                        QString::fromStdString(root.im)),
                          root.multiplicity, QString::fromStdString(root.radius),
                          QPointF(linearOf(re), linearOf(im)), logRadius, angle,
                          pastLinearScale(re) || pastLinearScale(im)});
    }
    return points;
}

RootsPlot::RootsPlot(QWidget *parent) : QWidget(parent) {
    // Without tracking, moves arrive only while a button is held, and the tips on hovering would
    // not show.
    setMouseTracking(true);
    setMinimumSize(240, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Roots plot"));
    setAccessibleDescription(noRootsYet);
}

// The order matters: describe reads the shortened title and the points, and fit needs the new
// logarithmic origin through worldOf.
void RootsPlot::setRoots(const QString &title, std::vector<PlotPoint> points) {
    title_ = title;
    shownTitle_ = lineOf(title);
    points_ = std::move(points);
    // The logarithmic scale starts a decade below the smallest root and never above
    // the unit circle, so that the circle shows too.
    double smallest = 0;
    for (const auto &p : points_)
        if (std::isfinite(p.logRadius)) smallest = std::min(smallest, std::floor(p.logRadius));
    // A smallest log radius of -2.3 floors to -3 and gives an origin of -4, so that root lies 1.7
    // from the centre and the unit circle has radius 4. With no root inside the unit circle the
    // origin is -1. Roots at 0 have no finite logarithm and are passed over.
    logOrigin_ = smallest - 1;
    describe();
    fit();
}

// What the dots show, for those who do not see them.
void RootsPlot::describe() {
    QStringList shown;
    for (const auto &p : points_)
        shown << (p.multiplicity > 1
                      ? QStringLiteral("%1 multiplicity %2").arg(p.label).arg(p.multiplicity)
                      : p.label);
    QString description = QStringLiteral("Roots of %1: %2")
                              .arg(shownTitle_, shown.isEmpty() ? QStringLiteral("none")
                                                                : shown.join(QStringLiteral("; ")));
    if (const QString line = offScaleLine(); !line.isEmpty())
        description +=
            QStringLiteral(". ") + line + QStringLiteral("; Logarithmic radius shows every root");
    setAccessibleDescription(description);
}

// The flag is set first, since both calls read it: describe for the roots off the scale, fit for
// the world coordinates. Any zoom or pan is lost here, as the two scales measure in different
// units.
void RootsPlot::setLogarithmic(bool logarithmic) {
    logarithmic_ = logarithmic;
    describe();
    fit();
}

int RootsPlot::offScaleCount() const {
    return static_cast<int>(std::count_if(points_.begin(), points_.end(),
                                          [this](const PlotPoint &p) { return !placed(p); }));
}

QString RootsPlot::offScaleLine() const {
    const int count = offScaleCount();
    if (count == 0) return {};
    return (count == 1 ? QStringLiteral("1 root lies off the scale, past 1e300")
                       : QStringLiteral("%1 roots lie off the scale, past 1e300").arg(count)) +
           QStringLiteral(", marked by an arrow at the edge");
}

QPointF RootsPlot::worldOf(const PlotPoint &point) const {
    if (!logarithmic_) return point.linear;
    // The origin is at least a decade below the smallest root, so a root other than 0 lies at
    // least 1 from the centre and cannot be confused with one at 0.
    const double distance = std::isfinite(point.logRadius) ? point.logRadius - logOrigin_ : 0;
    return {distance * std::cos(point.angle), distance * std::sin(point.angle)};
}

void RootsPlot::fit() {
    // The first placed root seeds the bounding box. Roots off the linear scale are left out, or
    // their clamped coordinates would shrink all the others to a single spot.
    const auto first = std::find_if(points_.begin(), points_.end(),
                                    [this](const PlotPoint &p) { return placed(p); });
    if (first == points_.end()) {
        centre_ = {};
        halfExtent_ = 2;
    } else {
        QPointF low = worldOf(*first), high = low;
        for (const auto &p : points_) {
            if (!placed(p)) continue;
            const QPointF w = worldOf(p);
            low = {std::min(low.x(), w.x()), std::min(low.y(), w.y())};
            high = {std::max(high.x(), w.x()), std::max(high.y(), w.y())};
        }
        centre_ = (low + high) / 2;
        // The larger span serves both axes, with a margin of 15 percent: roots from -3 to 5 across
        // give 4 * 1.15 = 4.6. One root at (3,1) has no span, so the next step takes 3 * 1.2 =
        // 3.6, which shows -0.6 to 6.6 across and so includes the origin.
        halfExtent_ = std::max(high.x() - low.x(), high.y() - low.y()) / 2 * 1.15;
        // One point alone: show it with the origin, or the unit circle about 0.
        if (!(halfExtent_ > 0))
            halfExtent_ = std::max(std::abs(centre_.x()), std::abs(centre_.y())) * 1.2;
        // Reached with 0 by a single root at the origin. The extent must stay above 0, as frameFor
        // divides by it.
        if (!(halfExtent_ > 1e-300)) halfExtent_ = 1.5;
    }
    update();
}

// Margins come from the widget's font, the left one wide enough for a long tick label. A single k
// for both axes keeps circles round; it is set by the shorter side, so a 600 by 400 area with a
// half extent of 2 gets 400 / 4 = 100 pixels per unit.
RootsPlot::Frame RootsPlot::frameFor(QSize size) const {
    const QFontMetricsF metrics(font());
    const double left = metrics.horizontalAdvance(QStringLiteral("-0.000000")) + 12;
    // A line under the title for the roots off the scale.
    const double top = metrics.height() * (offScaleCount() > 0 ? 3 : 2);
    const double bottom = metrics.height() + 12;
    const QRectF area(left, top, size.width() - left - 16, size.height() - top - bottom);
    return {area, centre_, std::min(area.width(), area.height()) / (2 * halfExtent_)};
}

QPointF RootsPlot::screenOf(const PlotPoint &point, const Frame &frame) const {
    if (placed(point)) return frame.toScreen(worldOf(point));
    // An arrow's place depends on the angle and the area alone, so it stays put while the view is
    // zoomed or panned.
    return edgeOf(frame.area, point.angle, edgeInset);
}

QPointF RootsPlot::Frame::toScreen(QPointF world) const {
    const QPointF middle = area.center();
    return {middle.x() + (world.x() - centre.x()) * k, middle.y() - (world.y() - centre.y()) * k};
}

// The inverse of toScreen; the two must change together, or zooming and dragging would slip away
// from the pointer.
QPointF RootsPlot::Frame::toWorld(QPointF screen) const {
    const QPointF middle = area.center();
    return {centre.x() + (screen.x() - middle.x()) / k, centre.y() - (screen.y() - middle.y()) / k};
}

QString RootsPlot::tickLabel(double value) const {
    if (!logarithmic_) return QString::number(value, 'g', 6);
    // A distance d from the centre stands for |z| = 10^(origin + d), on either side.
    if (std::abs(value) < 1e-9) return QStringLiteral("0");
    // With an origin of -4, the ticks at 3 and -3 read "0.1" and "-0.1": the sign tells the side
    // of the centre, and the number is |z|.
    return (value < 0 ? QStringLiteral("-") : QString()) +
           powerOfTenLabel(logOrigin_ + std::abs(value));
}

// Size and colours come as arguments rather than from the widget, so the same code draws both the
// window and a saved picture.
void RootsPlot::paint(QPainter &painter, QSize size, const QPalette &palette) const {
    const QColor background = palette.color(QPalette::Base), ink = palette.color(QPalette::Text);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(), size), background);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const Frame frame = frameFor(size);
    const QRectF area = frame.area;
    const double k = frame.k;

    // Title: the polynomial, shortened to the width.
    painter.setPen(ink);
    const QString title = metrics.elidedText(title_.isEmpty() ? noRootsYet : shownTitle_,
                                             Qt::ElideMiddle, size.width() - 20);
    painter.drawText(QRectF(10, 4, size.width() - 20, metrics.height() * 1.5), Qt::AlignCenter,
                     title);
    if (const QString line = offScaleLine(); !line.isEmpty())
        painter.drawText(
            QRectF(10, 4 + metrics.height() * 1.4, size.width() - 20, metrics.height()),
            Qt::AlignCenter, metrics.elidedText(line, Qt::ElideRight, size.width() - 20));

    // Ticks on both axes, with light grid lines; on a logarithmic scale, whole decades.
    const QPointF low = frame.toWorld(area.bottomLeft()), high = frame.toWorld(area.topRight());
    // Aims at a tick about every 90 pixels: 8 units over 600 pixels give 1.2, so the step is 1 and
    // ticks fall 75 pixels apart. Both axes share the step because they share k.
    double step = niceStep((high.x() - low.x()) * 90 / area.width());
    if (logarithmic_) step = std::max(1.0, std::round(step));
    painter.save();
    for (int axis = 0; axis < 2; ++axis) {
        const double from = axis == 0 ? low.x() : low.y(), to = axis == 0 ? high.x() : high.y();
        // Ticks are whole multiples of the step, each computed from its index so that rounding
        // errors do not add up. From -2.3 with step 0.5 the first index is -4, a tick at -2.
        const double first = std::ceil(from / step);
        // The cap also ends the loop when the view is tiny but far from 0: past 2^53 an index plus
        // 1 may equal the index, and the tick would never pass `to`.
        for (int i = 0; i < maxTicks && (first + i) * step <= to; ++i) {
            const double t = (first + i) * step;
            // Also turns the negative zero that ceil can give into a plain 0.
            const double tick = std::abs(t) < step * 1e-9 ? 0 : t;
            const QPointF at =
                frame.toScreen(axis == 0 ? QPointF(tick, centre_.y()) : QPointF(centre_.x(), tick));
            // The lines through 0 are drawn stronger, as the axes.
            painter.setPen(QPen(between(background, ink, tick == 0 ? 0.4 : 0.12), 1));
            const QString label = tickLabel(tick);
            if (axis == 0) {
                painter.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
                painter.setPen(ink);
                painter.drawLine(QPointF(at.x(), area.bottom()),
                                 QPointF(at.x(), area.bottom() + 4));
                painter.drawText(QRectF(at.x() - 60, area.bottom() + 5, 120, metrics.height()),
                                 Qt::AlignHCenter | Qt::AlignTop, label);
            } else {
                painter.drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
                painter.setPen(ink);
                painter.drawLine(QPointF(area.left() - 4, at.y()), QPointF(area.left(), at.y()));
                painter.drawText(
                    QRectF(0, at.y() - metrics.height() / 2, area.left() - 6, metrics.height()),
                    Qt::AlignRight | Qt::AlignVCenter, label);
            }
        }
    }
    painter.restore();

    painter.save();
    // The clip cuts circle, dots and arrows at the area's edge; the restore below lifts it before
    // the border is drawn.
    painter.setClipRect(area);
    // The unit circle.
    const double unit = (logarithmic_ ? -logOrigin_ : 1) * k;
    if (unit < 1e6) {
        painter.setPen(QPen(QColor(90, 150, 90), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(frame.toScreen({0, 0}), unit, unit);
    }
    // The roots, each with its multiplicity when it repeats.
    const QRectF near = area.adjusted(-20, -20, 20, 20);
    for (const auto &p : points_) {
        const QPointF at = screenOf(p, frame);
        if (!near.contains(at)) continue;
        if (placed(p)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.color(QPalette::Link));
            painter.drawEllipse(at, dotRadius, dotRadius);
        } else {
            // Hollow, in the ink: not to be taken for a dot at this place.
            painter.setPen(QPen(ink, 1.5));
            painter.setBrush(background);
            painter.drawPolygon(arrowAt(at, p.angle));
        }
        if (p.multiplicity > 1) {
            painter.setPen(ink);
            painter.drawText(at + QPointF(dotRadius + 2, -dotRadius - 2),
                             QString::number(p.multiplicity));
        }
    }
    painter.restore();
    painter.setPen(ink);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

// The result points into points_, so it holds only until setRoots replaces them. For an arrow the
// distance is taken to its tip.
const PlotPoint *RootsPlot::pointAt(QPoint position) const {
    const Frame frame = frameFor(size());
    const PlotPoint *nearest = nullptr;
    double best = hoverDistance;
    for (const auto &p : points_) {
        const QPointF d = screenOf(p, frame) - QPointF(position);
        const double distance = std::hypot(d.x(), d.y());
        // On a tie the later root wins, which is the one painted on top.
        if (distance <= best) {
            best = distance;
            nearest = &p;
        }
    }
    return nearest;
}

QString RootsPlot::saveImage(const QString &path) const {
    // Keeps the widget's proportions: 800 by 600 is saved as 1600 by 1200.
    const QSize size(exportWidth, exportWidth * height() / std::max(1, width()));
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    // Any suffix other than svg, or none, gets PNG data.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&picture);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle(title_);
        // The painter must end before the buffer is read, since the generator writes the document
        // out when painting ends; leaving this block sees to that.
        QPainter painter(&svg);
        paint(painter, size, documentPalette());
    } else {
        QImage image(size, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            paint(painter, size, documentPalette());
        }
        image.save(&picture, "PNG");
    }
    // The picture is complete in memory before the file is touched.
    if (const QString why = saveWhole(path, picture.data()); !why.isEmpty())
        return QStringLiteral("%1 cannot be written: %2").arg(path, why);
    return {};
}

void RootsPlot::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paint(painter, size(), palette());
}

void RootsPlot::wheelEvent(QWheelEvent *event) {
    // Zoom about the pointer: the world point under it stays put.
    const QPointF pointer = event->position();
    const QPointF before = frameFor(size()).toWorld(pointer);
    // A wheel notch of 120 gives 0.999^120 = 0.887, so the view narrows by about 11 percent; equal
    // turns the other way undo it.
    const double factor = std::pow(0.999, event->angleDelta().y());
    halfExtent_ = std::clamp(halfExtent_ * factor, 1e-300, 1e300);
    // frameFor is called again to get the new scale. With the centre at 0 and the pointer over 3,
    // that pixel now reads 2.66, so the centre moves by 0.34 and it reads 3 again.
    centre_ += before - frameFor(size()).toWorld(pointer);
    update();
    event->accept();
}

void RootsPlot::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
}

void RootsPlot::mouseMoveEvent(QMouseEvent *event) {
    if (dragFrom_) {
        const Frame frame = frameFor(size());
        centre_ += frame.toWorld(*dragFrom_) - frame.toWorld(event->position());
        // The start moves along with the pointer, so each event adds only its own step.
        dragFrom_ = event->position();
        update();
        return;
    }
    if (const PlotPoint *p = pointAt(event->position().toPoint())) {
        QString tip = p->label;
        if (p->multiplicity > 1) tip += QStringLiteral("\nmultiplicity %1").arg(p->multiplicity);
        // The radius is compared as text: exactly "0" adds no line to the tip.
        if (p->radius != QLatin1String("0"))
            tip += QStringLiteral("\nthe root lies within %1 of this point").arg(p->radius);
        if (!placed(*p)) tip += QStringLiteral("\noff the scale: the arrow points its way");
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
    } else {
        QToolTip::hideText();
    }
}

// Releasing any button ends the drag, though only the left one starts it.
void RootsPlot::mouseReleaseEvent(QMouseEvent *) {
    dragFrom_.reset();
}
