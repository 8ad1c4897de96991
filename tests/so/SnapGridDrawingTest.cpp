/*
 * Drives SnapGridDrawing with a stub source and reads the lines and labels back from its Coin
 * nodes. The drawing is given a pointer to the source and picks up its values in update(), so a
 * test sets the stub, calls update() and compares. linesOf sorts node points into horizontal and
 * vertical lines, and expectValues compares them with listed values or with those made by steps.
 */
#include "so/SnapGridDrawing.h"
#include "so/SnapGridSource.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

class StubGrid : public so::SnapGridSource {
public:
    bool shown() const override { return visible; }
    clf::BoundingBox currentExtents() const override { return clf::BoundingBox(minX, minY, 0, maxX, maxY, 0); }
    double drawingXSpacing() const override { return xSpacing; }
    double drawingYSpacing() const override { return ySpacing; }
    int xIntervals() const override { return xSteps; }
    int yIntervals() const override { return ySteps; }

    bool visible = true;
    double minX = -1, minY = -1, maxX = 3, maxY = 2;
    // Spacing 1 split into 4 intervals gives minor lines every 0.25.
    double xSpacing = 1, ySpacing = 1;
    int xSteps = 4, ySteps = 4;
};

struct Lines {
    std::vector<double> horizontal; // y of lines of constant y
    std::vector<double> vertical;   // x of lines of constant x
};

// The lines of a coordinate node, sorted by where they lie; every point at the grid's height.
Lines linesOf(SoCoordinate3* node)
{
    Lines lines;
    // Two consecutive points make one line; a last point without a partner is left out.
    for (int i = 0; i + 1 < node->point.getNum(); i += 2) {
        const SbVec3f a = node->point[i], b = node->point[i + 1];
        EXPECT_FLOAT_EQ(a[2], 0.0015f);
        EXPECT_FLOAT_EQ(b[2], 0.0015f);
        // Equal y means horizontal; a line that is not is taken as vertical and kept by its first
        // x.
        if (a[1] == b[1])
            lines.horizontal.push_back(a[1]);
        else
            lines.vertical.push_back(a[0]);
    }
    std::sort(lines.horizontal.begin(), lines.horizontal.end());
    std::sort(lines.vertical.begin(), lines.vertical.end());
    return lines;
}

std::vector<double> steps(double from, double to, double step, double skipEvery)
{
    std::vector<double> values;
    // The 1e-9 slack keeps the last value when rounding lifts v just above the end. remainder
    // gives the signed distance to the nearest multiple, so steps(-0.75, 1.75, 0.25, 1) leaves out
    // 0 and 1 and returns nine values.
    for (double v = from; v <= to + 1e-9; v += step)
        if (std::fabs(std::remainder(v, skipEvery)) > 1e-9)
            values.push_back(v);
    return values;
}

void expectValues(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    // A failed ASSERT leaves this helper but not the calling test; it keeps the loop from reading
    // past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " " << i;
}

class SnapGridDrawing : public ::testing::Test {
protected:
    // Coin must be initialised before the first node is created.
    void SetUp() override { SoDB::init(); }
    StubGrid grid;
};

TEST_F(SnapGridDrawing, MajorAndMinorLinesAxesAndLabelsOverTheExtents)
{
    so::SnapGridDrawing drawing(&grid);
    EXPECT_EQ(drawing.majorCoordinates()->point.getNum(), 0) << "nothing before the first update";
    drawing.update();
    const Lines axes = linesOf(drawing.axesCoordinates());
    expectValues(axes.horizontal, {0}, "horizontal axis");
    expectValues(axes.vertical, {0}, "vertical axis");
    const Lines major = linesOf(drawing.majorCoordinates());
    expectValues(major.horizontal, {-1, 1, 2}, "major horizontal");
    expectValues(major.vertical, {-1, 1, 2, 3}, "major vertical");
    const Lines minor = linesOf(drawing.minorCoordinates());
    expectValues(minor.horizontal, steps(-0.75, 1.75, 0.25, 1), "minor horizontal");
    expectValues(minor.vertical, steps(-0.75, 2.75, 0.25, 1), "minor vertical");
    EXPECT_DOUBLE_EQ(drawing.fontSize(), 0.08);

    std::vector<QString> left, below;
    for (const so::SnapGridDrawing::Label& label : drawing.labels())
        (label.vertical ? below : left).push_back(label.text);
    EXPECT_EQ(left, (std::vector<QString>{"-1", "0", "1", "2"}));
    EXPECT_EQ(below, (std::vector<QString>{"-1", "0", "1", "2", "3"}));
    EXPECT_EQ(drawing.labelTexts()->getNumChildren(), 9);
    ASSERT_GT(drawing.root()->getNumChildren(), 0);
    // An Inventor property node affects the nodes after it, so the pick style has to come first to
    // cover the whole grid.
    auto* pick = dynamic_cast<SoPickStyle*>(drawing.root()->getChild(0));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->style.getValue(), SoPickStyle::UNPICKABLE);

    drawing.update();
    EXPECT_EQ(drawing.labelTexts()->getNumChildren(), 9) << "rebuilt, not added to";
}

TEST_F(SnapGridDrawing, ExtentsRightOfTheYAxisHaveNoVerticalAxis)
{
    grid.minX = 0.3;
    so::SnapGridDrawing drawing(&grid);
    drawing.update();
    const Lines axes = linesOf(drawing.axesCoordinates());
    EXPECT_TRUE(axes.vertical.empty());
    EXPECT_EQ(axes.horizontal.size(), 1u);
    const Lines minor = linesOf(drawing.minorCoordinates());
    ASSERT_FALSE(minor.vertical.empty());
    EXPECT_NEAR(minor.vertical.front(), 0.5, 1e-6) << "the first multiple of 0.25 not below minX";
    expectValues(linesOf(drawing.majorCoordinates()).vertical, {1, 2, 3}, "major vertical");
}

TEST_F(SnapGridDrawing, OneIntervalDrawsNoMinorLines)
{
    // With one interval the minor step equals the major spacing and nothing falls between.
    grid.xSteps = grid.ySteps = 1;
    so::SnapGridDrawing drawing(&grid);
    drawing.update();
    EXPECT_EQ(drawing.minorCoordinates()->point.getNum(), 0);
    EXPECT_GT(drawing.majorCoordinates()->point.getNum(), 0);
}

TEST_F(SnapGridDrawing, AHiddenGridKeepsItsLinesAndRedrawsWhenShown)
{
    so::SnapGridDrawing drawing(&grid);
    drawing.update();
    const int lines = drawing.majorCoordinates()->point.getNum();
    grid.visible = false;
    // The extents change while the grid is hidden: the hidden update must leave the old lines, and
    // the next shown one must add 4 and 5.
    grid.maxX = 5;
    drawing.update();
    EXPECT_EQ(drawing.minorStyle()->style.getValue(), SoDrawStyle::INVISIBLE);
    EXPECT_EQ(drawing.majorCoordinates()->point.getNum(), lines);
    grid.visible = true;
    drawing.update();
    EXPECT_EQ(drawing.minorStyle()->style.getValue(), SoDrawStyle::FILLED);
    expectValues(linesOf(drawing.majorCoordinates()).vertical, {-1, 1, 2, 3, 4, 5}, "from the current extents");
}

TEST_F(SnapGridDrawing, UnusableSpacingsAndIntervalsDrawTheAxesAlone)
{
    // One value is spoilt per row. A spacing of 1e-6 over x from -1 to 3 would need about four
    // million lines.
    const struct {
        const char* what;
        double xSpacing, ySpacing;
        int xSteps;
        double maxX;
    } cases[] = {
        {"zero spacing", 0, 1, 4, 3},
        {"negative spacing", 1, -1, 4, 3},
        {"spacing no number", NAN, 1, 4, 3},
        {"infinite spacing", INFINITY, 1, 4, 3},
        {"no interval", 1, 1, 0, 3},
        {"too many lines", 1e-6, 1, 4, 3},
        {"extents no number", 1, 1, 4, NAN},
    };
    for (const auto& c : cases) {
        StubGrid bad;
        bad.xSpacing = c.xSpacing;
        bad.ySpacing = c.ySpacing;
        bad.xSteps = c.xSteps;
        bad.maxX = c.maxX;
        so::SnapGridDrawing drawing(&bad);
        drawing.update();
        // A bad value in one direction empties both: the negative y spacing leaves no vertical
        // lines either.
        EXPECT_EQ(drawing.majorCoordinates()->point.getNum(), 0) << c.what;
        EXPECT_EQ(drawing.minorCoordinates()->point.getNum(), 0) << c.what;
        EXPECT_TRUE(drawing.labels().empty()) << c.what;
    }
}

TEST_F(SnapGridDrawing, FarExtentsFindTheirFirstLineWithoutCountingEveryStep)
{
    // firstMajor is the smallest whole number not below minY, so 2.0 counts itself and -2.5 gives
    // -2.
    const struct {
        double minY;
        double firstMajor;
    } cases[] = {{2.5, 3}, {2.0, 2}, {-2.5, -2}, {4e7 + 0.5, 4e7 + 1}, {-4e7 - 0.5, -4e7}};
    for (const auto& c : cases) {
        StubGrid far;
        far.minY = c.minY;
        far.maxY = c.minY + 3;
        so::SnapGridDrawing drawing(&far);
        drawing.update();
        const Lines major = linesOf(drawing.majorCoordinates());
        ASSERT_FALSE(major.horizontal.empty()) << c.minY;
        // The tolerance grows with the value because the nodes store floats: near 4e7 neighbouring
        // floats are 4 apart, so 4e7 + 1 cannot be held exactly.
        EXPECT_NEAR(major.horizontal.front(), c.firstMajor, 1e-3 * std::max(1.0, std::fabs(c.firstMajor))) << c.minY;
    }
}

} // namespace
