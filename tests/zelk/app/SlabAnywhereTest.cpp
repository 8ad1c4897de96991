// The sample slab solved where a surveyed drawing puts it, a million metres
// from the origin, or at a height: the same answer and the same mechanism as
// at the origin, in the user's coordinates. Measured from the origin the
// programme's load terms grew with the square of the distance and the
// optimiser never ended; raised, the grid nodes stayed at height 0 and every
// vover line from them to the outline came out too long (9.618).
#include "MovedPoints.h"
#include "ProductProject.h"

#include "dlo/Solid.h"
#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/Scenario.h"
#include "lo/Zone.h"
#include "mpl/Problem.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"
#include "ult/CalculationPoint.h"
#include "shape/StraightLine.h"
#include "ult/Solver.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "kernel/ActionsStack.h"
#include "kernel/RecoveryFile.h"
#include "kernel/ViewerInterface.h"
#include "clfbase/BoundingBox.h"
#include "kernelObj/DrawingOffset.h"
#include "kernelObj/List.h"
#include "ult/SlabFrame.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "InjectedAllocationFailure.h"

namespace {

using Corner = std::pair<double, double>;
using Corner3 = std::array<double, 3>;

// To a micrometre, so that rounding far away cannot change the corners' order.
double micrometres(double value) { return std::round(value * 1e6) / 1e6; }

class SlabAnywhereTest : public zelktest::ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        ult::Settings::instance()->setDisplayIterationInformation(false);
    }
    void TearDown() override
    {
        ult::Solver::deleteInstance();
        ProductProjectTest::TearDown();
    }

    // The sample with every corner moved by (dx, dy, dz), as a file of its own.
    QString movedSample(double dx, double dy, double dz)
    {
        QFile in(QStringLiteral(ZELK_SAMPLE_FILE));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QString moved = zelktest::movedPointsText(QString::fromUtf8(in.readAll()), dx, dy, dz,
                                                         [](double value) { return QString::number(value, 'g', 17); });
        const QString path = folder.filePath(QStringLiteral("moved.zelk"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(moved.toUtf8());
        return path;
    }

    struct Solved {
        double answer = 0.0;
        // The corners of the mechanism's rigid parts on the slab, each part's
        // corners in turn, less the offset.
        std::vector<std::vector<Corner3>> parts;
        // Where the area loads were measured from: the box's lower left
        // corner, read after the solve in the drawing's coordinates.
        Corner loadOrigin;
        // The loads the checks find outside the slab.
        QStringList outside;
        // The corners after the solve, less the offset, to the bit.
        std::vector<Corner> corners;
        // The nodes and the vover lines of the answer that lie off the
        // slab's box in the drawing's coordinates.
        int nodesOff = 0;
        int linesOff = 0;
        int nodes = 0;
        int lines = 0;
    };

    // withLoads adds loads to the sample's scenario before the solve.
    Solved solveMoved(double dx, double dy, double dz = 0.0,
                      const std::function<void(ult::LoadCase*)>& withLoads = nullptr)
    {
        Solved solved;
        zelk::Project* opened = replaceProject();
        EXPECT_TRUE(opened->readFile(movedSample(dx, dy, dz)));
        if (withLoads)
            withLoads(product->loadCase(1));
        solved.outside = product->loadsOutsideModel();
        captured([] { ult::Solver::instance()->start(); });
        solved.answer = product->minimumValue();
        solved.loadOrigin = {product->loadOrigin().x(), product->loadOrigin().y()};
        // The sample's box, moved: 5 m square from (dx, dy).
        const auto off = [&](const geometry::Point& p) {
            const double slack = 1e-6;
            return p.x() < dx - slack || p.x() > dx + 5.0 + slack || p.y() < dy - slack || p.y() > dy + 5.0 + slack;
        };
        for (int z = 0; z < product->parts()->count(); ++z) {
            auto* zone = dynamic_cast<eng::Zone*>(product->parts()->at(z));
            if (!zone)
                continue;
            if (zone->isVertex())
                if (const auto* corner = dynamic_cast<const clf::Point*>(zone->regionShape()))
                    solved.corners.emplace_back(corner->x() - dx, corner->y() - dy);
            auto* nodal = dynamic_cast<lo::Zone*>(zone);
            for (int i = 0; nodal && nodal->nodes() && i < nodal->nodes()->count(); ++i)
                if (const ult::CalculationPoint* point = nodal->nodes()->at(i)->calculationPoint()) {
                    ++solved.nodes;
                    solved.nodesOff += off(*point) ? 1 : 0;
                }
        }
        auto* lined = dynamic_cast<lo::Scenario*>(product->loadCase(1));
        for (int i = 0; lined && lined->lines() && i < lined->lines()->count(); ++i)
            if (auto* line = dynamic_cast<clf::StraightLine*>(lined->lines()->at(i))) {
                ++solved.lines;
                solved.linesOff += off(*line->firstPoint()) || off(*line->lastPoint()) ? 1 : 0;
            }
        auto* scenario = dynamic_cast<ult::LoadCase*>(product->loadCase(1));
        if (!scenario || !scenario->problem())
            return solved;
        // The post-processing of the solved scenario, as the report asks for it.
        product->setCurrentLoadCase(scenario);
        ult::Matrix::instance()->setCurrentProblem(scenario->problem());
        scenario->problem()->setStatus(1);
        captured([&] { scenario->status(); });
        auto* own = dynamic_cast<zelk::Scenario*>(scenario);
        for (int i = 0; own && own->solids() && i < own->solids()->count(); ++i) {
            auto* solid = dynamic_cast<dlo::Solid*>(own->solids()->at(i));
            if (!solid || solid->area() < 0.0)
                continue; // the ground round the slab
            std::vector<Corner3> corners;
            for (int k = 0; k < solid->numPoints(); ++k)
                corners.push_back({micrometres(solid->point(k)->x() - dx), micrometres(solid->point(k)->y() - dy),
                                   micrometres(solid->point(k)->z() - dz)});
            std::sort(corners.begin(), corners.end());
            solved.parts.push_back(corners);
        }
        std::sort(solved.parts.begin(), solved.parts.end());
        return solved;
    }

    QTemporaryDir folder;
};

TEST_F(SlabAnywhereTest, TheSampleFarFromTheOriginGivesTheSameAnswerAndMechanismShifted)
{
    const Solved origin = solveMoved(0.0, 0.0);
    ASSERT_NEAR(origin.answer, 9.6, 0.005 * 9.6);
    // From the outline's lower left corner: a slab drawn from the origin keeps
    // the programme measured from the origin (from the centre, the sample took
    // 11 adaptive rounds at target 4000 instead of 4).
    EXPECT_EQ(origin.loadOrigin, Corner(0.0, 0.0));
    // Four triangles, each turning about its edge.
    ASSERT_EQ(origin.parts.size(), 4u);
    const struct {
        double dx;
        double dy;
    } offsets[] = {{1e6, 1e6}, {-3e5, 7e6}};
    for (const auto& offset : offsets) {
        const Solved far = solveMoved(offset.dx, offset.dy);
        EXPECT_NEAR(far.answer, 9.6, 0.005 * 9.6) << "at " << offset.dx << ", " << offset.dy;
        EXPECT_EQ(far.loadOrigin, Corner(offset.dx, offset.dy)) << "at " << offset.dx << ", " << offset.dy;
        // Solved in the slab's own frame, and back in the drawing's: the
        // corners as the file gave them, the nodes and the answer's vover
        // lines on the slab.
        std::vector<Corner> corners = far.corners;
        std::sort(corners.begin(), corners.end());
        EXPECT_EQ(corners, (std::vector<Corner>{{0.0, 0.0}, {0.0, 5.0}, {5.0, 0.0}, {5.0, 5.0}}));
        EXPECT_GT(far.nodes, 100);
        EXPECT_EQ(far.nodesOff, 0) << "of " << far.nodes;
        EXPECT_GT(far.lines, 4);
        EXPECT_EQ(far.linesOff, 0) << "of " << far.lines;
        ASSERT_EQ(far.parts.size(), origin.parts.size()) << "at " << offset.dx << ", " << offset.dy;
        for (std::size_t i = 0; i < far.parts.size(); ++i) {
            ASSERT_EQ(far.parts[i].size(), origin.parts[i].size());
            for (std::size_t k = 0; k < far.parts[i].size(); ++k) {
                // The coordinates carry about 1e-9 m of rounding at 7e6 m.
                EXPECT_NEAR(far.parts[i][k][0], origin.parts[i][k][0], 2e-6);
                EXPECT_NEAR(far.parts[i][k][1], origin.parts[i][k][1], 2e-6);
            }
        }
    }
}

// A whole slab at one height is the slab at height 0 raised: the same
// programme, so the same answer and the same mechanism, at that height.
TEST_F(SlabAnywhereTest, TheSampleAtAnyHeightGivesTheSameAnswerAndMechanismRaised)
{
    const Solved level = solveMoved(0.0, 0.0);
    ASSERT_NEAR(level.answer, 9.6, 0.005 * 9.6);
    ASSERT_EQ(level.parts.size(), 4u);
    for (double dz : {0.5, 5.0, -3.0}) {
        const Solved raised = solveMoved(0.0, 0.0, dz);
        EXPECT_NEAR(raised.answer, level.answer, 1e-9 * level.answer) << "at height " << dz;
        // Compared to the micrometre, the heights exactly: every corner lies on the slab.
        EXPECT_EQ(raised.parts, level.parts) << "at height " << dz;
    }
}

// Point and line loads are placed in plan: on a raised slab they act as on
// the level one, and none of them is reported outside the slab. Placed by
// position on a slab far from the origin, which the solve moves into its own
// frame, they move with it and act as at the origin.
TEST_F(SlabAnywhereTest, PointAndLineLoadsActAsOnTheLevelSlabAtTheOrigin)
{
    const auto loadsAt = [](double dx, double dy) {
        return [dx, dy](ult::LoadCase* scenario) {
            const auto at = [dx, dy](double x, double y) { return geometry::Point(x + dx, y + dy, 0.0); };
            withLoad(scenario, new eng::PointLoad(nullptr, at(1.5, 2.0)), -4.0);
            // Across the slab, and along a free line at its middle.
            withLoad(scenario, new eng::LineLoad(nullptr, at(1.0, 1.0), at(4.0, 3.0)), -1.0);
            withLoad(scenario, new eng::LineLoad(nullptr, at(0.0, 2.5), at(2.0, 2.5)), -1.0);
        };
    };
    const Solved level = solveMoved(0.0, 0.0, 0.0, loadsAt(0.0, 0.0));
    // Less than under the pressure alone: the loads count.
    ASSERT_GT(level.answer, 1.0);
    ASSERT_LT(level.answer, 9.6 * 0.9);
    const struct {
        double dx, dy, dz;
        double within;
    } places[] = {{0.0, 0.0, 5.0, 1e-9}, {0.0, 0.0, -3.0, 1e-9}, {5.0, 0.0, 0.0, 1e-6}, {4000000.125, 2500000.5, 0.0, 1e-4}};
    for (const auto& place : places) {
        const Solved moved = solveMoved(place.dx, place.dy, place.dz, loadsAt(place.dx, place.dy));
        EXPECT_NEAR(moved.answer, level.answer, place.within * level.answer)
            << "at " << place.dx << ", " << place.dy << ", " << place.dz;
        EXPECT_TRUE(moved.outside.isEmpty()) << moved.outside.join(QStringLiteral(", ")).toStdString() << " at "
                                             << place.dx << ", " << place.dy << ", " << place.dz;
    }
}

// Every registered point's coordinates, bit for bit, by key.
std::map<int, std::array<std::uint64_t, 3>> pointBits()
{
    std::map<int, std::array<std::uint64_t, 3>> bits;
    for (const auto& [key, object] : clf::List::instance().entries())
        if (const auto* point = dynamic_cast<const clf::Point*>(object)) {
            std::array<double, 3> xyz{point->x(), point->y(), point->z()};
            std::array<std::uint64_t, 3> raw;
            std::memcpy(raw.data(), xyz.data(), sizeof raw);
            bits[key] = raw;
        }
    return bits;
}

// Memory running out while the solve's frame moves the slab, or while it puts
// it back, leaves every point where the user drew it, to the bit: nothing
// moves before all the move needs is made, and a restore run again (by the
// frame's end) never moves a point twice.
TEST_F(SlabAnywhereTest, MemoryRunningOutAroundTheFrameLeavesEveryPointWhereItWasDrawn)
{
#if !ZELK_OWN_OPERATOR_NEW
    GTEST_SKIP() << "AddressSanitizer keeps its own operator new";
#endif
    zelk::Project* opened = replaceProject();
    ASSERT_TRUE(opened->readFile(movedSample(4000000.123456789, 2500000.987654321, 0.0)));
    const auto drawn = pointBits();
    ASSERT_GE(drawn.size(), 4u);
    const auto failAt = [](long allocation) {
        injected::failed = false;
        injected::countdown = allocation;
        injected::armed = true;
    };
    const auto served = [] {
        injected::armed = false;
        return !injected::failed;
    };

    // Setting the frame up.
    int failures = 0;
    for (long allocation = 0;; ++allocation) {
        ASSERT_LT(allocation, 100000);
        failAt(allocation);
        try {
            ult::SlabFrame frame(*opened);
            if (served()) {
                EXPECT_TRUE(frame.isMoved());
                break;
            }
        } catch (const std::bad_alloc&) {
            served();
            ++failures;
            EXPECT_FALSE(clf::DrawingOffset::isSet()) << "allocation " << allocation;
        }
        ASSERT_EQ(pointBits(), drawn) << "allocation " << allocation;
    }
    EXPECT_GT(failures, 0);
    ASSERT_EQ(pointBits(), drawn);

    // Putting it back: failed, then run again as the frame ends.
    failures = 0;
    for (long allocation = 0;; ++allocation) {
        ASSERT_LT(allocation, 100000);
        bool done = false;
        {
            ult::SlabFrame frame(*opened);
            ASSERT_TRUE(frame.isMoved());
            ASSERT_NE(pointBits(), drawn);
            failAt(allocation);
            try {
                frame.restore();
                done = served();
            } catch (const std::bad_alloc&) {
                served();
                ++failures;
            }
        }
        ASSERT_EQ(pointBits(), drawn) << "allocation " << allocation;
        EXPECT_FALSE(clf::DrawingOffset::isSet());
        if (done)
            break;
    }
    EXPECT_GT(failures, 0);
}

// An auto-save while the solve works in the slab's own frame (as between the
// passes of an evolving solve, when a message box lets the timer run) keeps
// the slab where the user drew it, every corner to the bit.
TEST_F(SlabAnywhereTest, AnAutoSaveDuringAFarSolveHoldsTheDrawingsCoordinates)
{
    zelk::Project* opened = replaceProject();
    ASSERT_TRUE(opened->readFile(movedSample(4000000.123456789, 2500000.987654321, 0.0)));
    std::vector<Corner> drawn;
    for (const auto& [key, object] : clf::List::instance().entries())
        if (const auto* point = dynamic_cast<const clf::Point*>(object))
            drawn.emplace_back(point->x(), point->y());
    std::sort(drawn.begin(), drawn.end());
    clf::ActionsStack::instance(); // makes the run's undo folder
    clf::RecoveryFile* recovery = clf::RecoveryFile::instance();
    const QString path = recovery->path();
    ASSERT_FALSE(path.isEmpty());
    QFile::remove(path);
    // The view is told where the slab is drawn, and told again after.
    struct OffsetViewer : ulttest::QuietViewer {
        void setDrawingOffset(double x, double y) override { offsets.emplace_back(x, y); }
        std::vector<Corner> offsets;
    } viewer;
    {
        ult::SlabFrame frame(*opened);
        ASSERT_TRUE(frame.isMoved());
        recovery->autoSave();
        EXPECT_EQ(viewer.offsets, (std::vector<Corner>{{frame.baseX(), frame.baseY()}}));
    }
    ASSERT_EQ(viewer.offsets.size(), 2u);
    EXPECT_EQ(viewer.offsets.back(), Corner(0.0, 0.0));
    // Kept aside: a new project clears the undo folder.
    const QString kept = folder.filePath(QStringLiteral("recovery.bak"));
    ASSERT_TRUE(QFile::copy(path, kept));
    recovery->remove();
    zelk::Project* reread = replaceProject();
    ASSERT_TRUE(reread->readFile(kept));
    std::vector<Corner> saved;
    for (const auto& [key, object] : clf::List::instance().entries())
        if (const auto* point = dynamic_cast<const clf::Point*>(object))
            saved.emplace_back(point->x(), point->y());
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, drawn);
}

// A point whose update fails while armed, as one does when memory runs out.
class FailingPoint : public clf::Point {
public:
    using clf::Point::Point;
    void update() override
    {
        if (armed)
            throw std::runtime_error("the update failed");
        clf::Point::update();
    }
    bool armed = false;
};

// Putting a far slab back, a point's update fails: the points are where the
// user drew them, so the view no longer translates them, failed or not.
TEST_F(SlabAnywhereTest, AFailedRestoreLeavesTheViewWhereTheSlabIsDrawn)
{
    zelk::Project* opened = replaceProject();
    ASSERT_TRUE(opened->readFile(movedSample(4000000.123456789, 2500000.987654321, 0.0)));
    FailingPoint failing(4000001.0, 2500001.0, 0.0);
    struct OffsetViewer : ulttest::QuietViewer {
        void setDrawingOffset(double x, double y) override { offset = {x, y}; }
        Corner offset{0.0, 0.0};
    } viewer;
    {
        ult::SlabFrame frame(*opened);
        ASSERT_TRUE(frame.isMoved());
        ASSERT_EQ(viewer.offset, Corner(frame.baseX(), frame.baseY()));
        failing.armed = true;
        EXPECT_THROW(frame.restore(), std::runtime_error);
        failing.armed = false;
        EXPECT_FALSE(clf::DrawingOffset::isSet());
        EXPECT_EQ(viewer.offset, Corner(0.0, 0.0));
    }
    EXPECT_EQ(viewer.offset, Corner(0.0, 0.0));
    EXPECT_EQ(failing.x(), 4000001.0);
    EXPECT_EQ(failing.y(), 2500001.0);
}

} // namespace
