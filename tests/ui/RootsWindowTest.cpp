#include "WindowFixture.h"
#include "ui/roots/RootsPlot.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>
#include <sys/stat.h>

namespace {

// Roots as Find Roots gives them: (re, im) each once, simple, known exactly.
std::vector<FoundRoot>
simpleRoots(std::initializer_list<std::pair<const char *, const char *>> at) {
    std::vector<FoundRoot> roots;
    for (const auto &[re, im] : at)
        roots.push_back({re, im, "0", "0", 1, "0"});
    return roots;
}

std::vector<std::pair<QString, int>> shownPoints() {
    std::vector<std::pair<QString, int>> shown;
    for (const auto &p : WindowRoots::instance()->plot()->points())
        shown.emplace_back(p.label, p.multiplicity);
    return shown;
}

TEST_F(WindowTest, TheRootsWindowFollowsEverySuccessfulFindRoots) {
    const struct {
        const char *x;
        std::vector<std::pair<QString, int>> points;
    } cases[] = {
        {"x^3 - 3x^2 + 3x - 1", {{"(1,0)", 3}}},
        {"x^4 + 2x^2 + 1", {{"(0,1)", 2}, {"(0,-1)", 2}}},
        {"x^2 - 2x + 5", {{"(1,2)", 1}, {"(1,-2)", 1}}},
    };
    for (const auto &c : cases) {
        fill(c.x, "");
        press("PushButton61"); // Find Roots
        EXPECT_EQ(shownPoints(), c.points) << c.x;
        EXPECT_EQ(WindowRoots::instance()->plot()->title(), c.x);
    }
    EXPECT_FALSE(WindowRoots::instance()->isVisible()); // there, but not shown unasked

    // A degree-100 polynomial: a hundred dots, a conjugate for each complex one.
    fill("x^100 - 5x^51 + x^3 - 7", "");
    press("PushButton61"); // Find Roots
    const auto &points = WindowRoots::instance()->plot()->points();
    ASSERT_EQ(points.size(), 100u);
    for (const auto &p : points) {
        EXPECT_EQ(p.multiplicity, 1);
        const auto mirror = std::find_if(points.begin(), points.end(), [&](const PlotPoint &q) {
            return q.linear.x() == p.linear.x() && q.linear.y() == -p.linear.y();
        });
        EXPECT_NE(mirror, points.end()) << p.label.toStdString();
    }

    // A failed Find Roots and other commands leave the plot as it was.
    fill("x^2 +", "");
    press("PushButton61"); // Find Roots
    fill("x + 1", "x");
    press("PushButton1");
    EXPECT_EQ(WindowRoots::instance()->plot()->points().size(), 100u);
}

TEST_F(WindowTest, RootsOfAllSizesStayApartOnTheLogarithmicScale) {
    WindowRoots *roots = WindowRoots::instance();
    roots->showRoots(
        "x", simpleRoots(
                 {{"1e+20", "0"}, {"3.333333333333333e-401", "0"}, {"0", "-1e-20"}, {"0", "0"}}));
    roots->resize(600, 600);
    roots->show();
    RootsPlot *plot = roots->plot();
    roots->logarithmicBox()->setChecked(true);
    ASSERT_EQ(plot->points().size(), 4u);
    EXPECT_NEAR(plot->points()[1].logRadius, -400.477, 1e-3);
    EXPECT_TRUE(std::isinf(plot->points()[3].logRadius));
    // Every dot in view and apart from every other; on the linear scale the tiny ones meet.
    const auto apart = [plot] {
        int count = 0;
        for (const auto &p : plot->points())
            count += plot->rect().contains(plot->positionOf(p).toPoint()) &&
                     plot->pointAt(plot->positionOf(p).toPoint()) == &p;
        return count;
    };
    EXPECT_EQ(apart(), 4);
    roots->logarithmicBox()->setChecked(false);
    EXPECT_EQ(apart(), 2);
}

TEST_F(WindowTest, ARootPastTheLinearScaleIsMarkedAtTheEdgeAndSaidSo) {
    // (x - 1e300)(x + 1e300)(x - 1e-300)(x^2 + 1e-600)(x - 1e-3000)(x - 1e3000)
    WindowRoots *roots = WindowRoots::instance();
    roots->showRoots("x", simpleRoots({{"1e+3000", "0"},
                                       {"1e+300", "0"},
                                       {"-1e+300", "0"},
                                       {"1e-300", "0"},
                                       {"0", "1e-300"},
                                       {"0", "-1e-300"},
                                       {"1e-3000", "0"}}));
    roots->resize(600, 600);
    roots->show();
    RootsPlot *plot = roots->plot();
    const PlotPoint &huge = plot->points()[0], &large = plot->points()[1];
    EXPECT_TRUE(huge.offScale);
    EXPECT_FALSE(large.offScale);
    EXPECT_EQ(plot->offScaleCount(), 1);
    EXPECT_TRUE(plot->accessibleDescription().contains("1 root lies off the scale"))
        << plot->accessibleDescription().toStdString();
    // The huge root's arrow stands at the right edge, level with the middle, apart from 1e300's
    // dot; hovering it finds it.
    const QPointF arrow = plot->positionOf(huge), dot = plot->positionOf(large);
    EXPECT_TRUE(plot->rect().contains(arrow.toPoint()));
    EXPECT_GT(arrow.x(), dot.x() + 10);
    EXPECT_GT(arrow.x(), plot->width() * 0.85);
    EXPECT_NEAR(arrow.y(), dot.y(), 1);
    EXPECT_EQ(plot->pointAt(arrow.toPoint()), &huge);
    EXPECT_EQ(plot->pointAt(dot.toPoint()), &large);

    // The logarithmic scale places all seven apart and has nothing to say.
    roots->logarithmicBox()->setChecked(true);
    EXPECT_EQ(plot->offScaleCount(), 0);
    EXPECT_FALSE(plot->accessibleDescription().contains("off the scale"));
    int apart = 0;
    for (const auto &p : plot->points())
        apart += plot->rect().contains(plot->positionOf(p).toPoint()) &&
                 plot->pointAt(plot->positionOf(p).toPoint()) == &p;
    EXPECT_EQ(apart, 7);

    // Nothing but roots off the scale: the linear view shows about 0, and the arrows.
    roots->logarithmicBox()->setChecked(false);
    roots->showRoots("x", simpleRoots({{"0", "1e+400"}, {"0", "-1e+400"}}));
    EXPECT_EQ(plot->offScaleCount(), 2);
    EXPECT_TRUE(plot->accessibleDescription().contains("2 roots lie off the scale"));
    const QPointF up = plot->positionOf(plot->points()[0]),
                  down = plot->positionOf(plot->points()[1]);
    EXPECT_LT(up.y(), plot->height() * 0.25);
    EXPECT_GT(down.y(), plot->height() * 0.75);
    EXPECT_NEAR(up.x(), down.x(), 1);
}

// A polynomial of a megabyte is its title: shown cut in its middle, not measured whole on
// every paint; the description for screen readers is cut the same way.
TEST_F(WindowTest, AHugeTitleIsCutToALine) {
    QString huge = "x^2 - 1";
    for (int i = 0; i < 250000; ++i)
        huge += " + 0";
    WindowRoots *roots = WindowRoots::instance();
    roots->showRoots(huge, simpleRoots({{"1", "0"}, {"-1", "0"}}));
    EXPECT_EQ(roots->plot()->title(), huge);
    const QString description = roots->plot()->accessibleDescription();
    EXPECT_LT(description.size(), 2000);
    EXPECT_TRUE(description.startsWith("Roots of x^2 - 1 + 0")) << description.toStdString();
    EXPECT_TRUE(description.contains(" … ")) << description.toStdString();
    EXPECT_TRUE(description.endsWith("+ 0: (1,0); (-1,0)")) << description.toStdString();
}

TEST_F(WindowTest, SaveImageWritesAPngAndAnSvg) {
    WindowRoots *roots = WindowRoots::instance();
    roots->showRoots("x^2 + 1", simpleRoots({{"0", "1"}, {"0", "-1"}}));
    roots->show();
    QTemporaryDir dir;
    const QString png = dir.filePath("roots.png"), svg = dir.filePath("roots.svg");
    EXPECT_EQ(roots->plot()->saveImage(png), "");
    EXPECT_EQ(roots->plot()->saveImage(svg), "");
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 1200);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_GE(renderer.defaultSize().width(), 1200);

    // What cannot take the picture is refused with its reason; a pipe is not waited on, nor
    // replaced.
    const QString pipe = dir.filePath("pipe.png");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const struct {
        QString path, why;
    } refused[] = {
        {dir.filePath("no/such/folder/roots.png"), "No such file or directory"},
        {pipe, "pipe.png is not a regular file."},
        {dir.path(), QDir(dir.path()).dirName() + " is a folder."},
    };
    for (const auto &r : refused)
        EXPECT_EQ(roots->plot()->saveImage(r.path).toStdString(),
                  (r.path + " cannot be written: " + r.why).toStdString());
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_FALSE(QImage(png).isNull()); // the earlier pictures are whole
}

} // namespace
