// The sample slab solved where a surveyed drawing puts it, a million metres
// from the origin, or at a height: the same answer and the same mechanism as
// at the origin, in the user's coordinates. Measured from the origin the
// programme's load terms grew with the square of the distance and the
// optimiser never ended; raised, the grid nodes stayed at height 0 and every
// vover line from them to the outline came out too long (9.618).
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

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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
        QString text = QString::fromUtf8(in.readAll());
        const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*)/>"));
        const QRegularExpression coordinate(QStringLiteral(" ([xyz])=\"([^\"]*)\""));
        QString moved;
        int from = 0;
        for (auto match = point.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            QString attributes = found.captured(1);
            double xyz[3] = {0.0, 0.0, 0.0};
            for (auto value = coordinate.globalMatch(attributes); value.hasNext();) {
                const QRegularExpressionMatch pair = value.next();
                xyz[pair.captured(1).at(0).unicode() - 'x'] = pair.captured(2).toDouble();
            }
            attributes.remove(coordinate);
            moved += text.mid(from, found.capturedStart() - from) +
                     QStringLiteral("<clf_Point %1 x=\"%2\" y=\"%3\" z=\"%4\"/>")
                         .arg(attributes.trimmed())
                         .arg(xyz[0] + dx, 0, 'g', 17)
                         .arg(xyz[1] + dy, 0, 'g', 17)
                         .arg(xyz[2] + dz, 0, 'g', 17);
            from = found.capturedEnd();
        }
        moved += text.mid(from);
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
        // Where the area loads were measured from, in the frame the solve
        // works in: the slab's own, from its box's lower left corner when it
        // lies far from the origin.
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
        EXPECT_EQ(far.loadOrigin, Corner(0.0, 0.0)) << "at " << offset.dx << ", " << offset.dy;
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
// the level one, and none of them is reported outside the slab.
TEST_F(SlabAnywhereTest, PointAndLineLoadsOnARaisedSlabActAsOnTheLevelOne)
{
    const auto loads = [](ult::LoadCase* scenario) {
        withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(1.5, 2.0, 0.0)), -4.0);
        // Across the slab, and along a free line at its middle.
        withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(1.0, 1.0, 0.0), geometry::Point(4.0, 3.0, 0.0)),
                 -1.0);
        withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(0.0, 2.5, 0.0), geometry::Point(2.0, 2.5, 0.0)),
                 -1.0);
    };
    const Solved level = solveMoved(0.0, 0.0, 0.0, loads);
    // Less than under the pressure alone: the loads count.
    ASSERT_GT(level.answer, 1.0);
    ASSERT_LT(level.answer, 9.6 * 0.9);
    for (double dz : {5.0, -3.0}) {
        const Solved raised = solveMoved(0.0, 0.0, dz, loads);
        EXPECT_NEAR(raised.answer, level.answer, 1e-9 * level.answer) << "at height " << dz;
        EXPECT_TRUE(raised.outside.isEmpty()) << raised.outside.join(QStringLiteral(", ")).toStdString() << " at height "
                                              << dz;
    }
}

} // namespace
