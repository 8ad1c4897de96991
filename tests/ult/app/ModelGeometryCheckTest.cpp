// The model checks that look at the geometry of real zones: boundaries spaced
// more coarsely than their solid, free boundaries that nearly touch and face
// each other, and point and line loads that the zones do not cover.
#include "UltApplication.h"

#include "eng/zone/ZoneOutline.h"

#include "clfbase/Numeric.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/LoadCase.h"
#include "ult/Zone.h"

#include "eng/LineLoad.h"
#include "eng/PointLoad.h"
#include "shape/DiagnosticList.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using ulttest::UltAppTest;

// Zones as the zone builder makes them: a vertex zone per distinct point, a
// boundary zone per distinct edge, a solid zone per polygon, adjacency one way.
class ModelGeometryCheckTest : public UltAppTest {
protected:
    void SetUp() override
    {
        UltAppTest::SetUp();
        ult::registerLimitAnalysisClasses();
    }

    ult::Zone* newZone()
    {
        auto* zone = new ult::Zone;
        project->parts()->add(zone);
        return zone;
    }
    ult::Zone* solid(std::initializer_list<std::pair<double, double>> corners)
    {
        return static_cast<ult::Zone*>(outline.solid(corners));
    }
    static eng::Zone* boundaryOf(eng::Zone* solidZone, double x1, double y1, double x2, double y2)
    {
        return zonetest::ZoneOutline::boundaryOf(solidZone, x1, y1, x2, y2);
    }
    // The level-1 entry of the model check that begins with the text; empty when none.
    QString warning(const QString& begin)
    {
        clf::DiagnosticList list;
        project->checkModel(list);
        for (int i = 0; i < list.size(); ++i)
            if (list.entry(i).text().startsWith(begin)) {
                EXPECT_EQ(list.entry(i).level(), 1);
                return list.entry(i).text();
            }
        return QString();
    }

    zonetest::ZoneOutline outline{[this] { return newZone(); }};
};

TEST_F(ModelGeometryCheckTest, BoundariesSpacedMoreCoarselyThanTheirSolidAreListedInPartOrder)
{
    ult::Zone* square = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    eng::Zone* bottom = boundaryOf(square, 0, 0, 1, 0);
    eng::Zone* right = boundaryOf(square, 1, 0, 1, 1);
    eng::Zone* top = boundaryOf(square, 1, 1, 0, 1);
    ASSERT_TRUE(bottom && right && top);
    const QString begin = QStringLiteral("One or more zone boundaries have a nodal spacing that exceeds");
    EXPECT_TRUE(project->zonesWithCoarseBoundarySpacing().isEmpty());
    EXPECT_TRUE(warning(begin).isEmpty());

    // Above 0.55 of the solid's mean spacing of 1; exactly half is fine.
    top->setXSpacing(0.7);
    bottom->setXSpacing(0.6);
    right->setXSpacing(0.5);
    EXPECT_EQ(project->zonesWithCoarseBoundarySpacing(), QStringList({bottom->materialsLink(), top->materialsLink()}));
    EXPECT_EQ(warning(begin),
              begin +
                  " (by a margin of more than 10%) the recommended maximum value of 0.5 times the mean spacing in an "
                  "adjacent solid. This can lead to poor results. The affected zone(s) are: " +
                  bottom->materialsLink() + ", " + top->materialsLink() +
                  ". To learn more about using the Nodal Spacing, click <a href=\"sec:analysisZoneNodes\">here</a>.");
}

TEST_F(ModelGeometryCheckTest, FreeBoundariesThatNearlyTouchAndFaceEachOtherArePotentialGaps)
{
    struct Case {
        const char* name;
        double degrees;  // the tilt of the second square's left edge
        double gap;      // in parts of the model's diagonal
        bool found;
    };
    const Case cases[] = {
        {"normals at 175 degrees, 0.0005 diagonals apart", 5.0, 0.0005, true},
        {"normals at 165 degrees", 15.0, 0.0005, false},
        {"0.0015 diagonals apart", 5.0, 0.0015, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete project;
        outline.clear();
        project = new ult::Project(4);
        // The model is about 2.24 wide diagonally; the gap is set from that.
        const double g = c.gap * std::sqrt(2.0 * 2.0 + 1.0);
        const double t = c.degrees * clf::pi / 180.0;
        ult::Zone* left = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        ult::Zone* right = solid({{1 + g + std::sin(t), std::cos(t)}, {1 + g, 0}, {2 + g, 0}, {2 + g, 1}});
        project->updateBoundingBox();
        ASSERT_NEAR(g / project->boundingBoxDiagonal(), c.gap, 0.05 * c.gap);
        eng::Zone* facing = boundaryOf(left, 1, 0, 1, 1);
        eng::Zone* tilted = boundaryOf(right, 1 + g, 0, 1 + g + std::sin(t), std::cos(t));
        ASSERT_TRUE(facing && tilted);
        ASSERT_TRUE(facing->isFreeBoundary() && tilted->isFreeBoundary());

        const auto gaps = project->findPotentialGaps();
        const QString begin = QStringLiteral("1 potential gap(s) detected between pairs of adjacent boundaries: ");
        if (!c.found) {
            EXPECT_TRUE(gaps.empty());
            EXPECT_TRUE(warning(QStringLiteral("1 potential gap(s)")).isEmpty());
            continue;
        }
        // The square's right edge meets the bottoms and the tilted edge within
        // the tolerance; only the tilted edge faces it.
        ASSERT_EQ(gaps.size(), 1u);
        EXPECT_EQ(gaps[0], std::make_pair(facing, tilted));
        ASSERT_NE(facing->materialsLink(), tilted->materialsLink());
        EXPECT_EQ(warning(begin), begin + "(" + facing->materialsLink() + "," + tilted->materialsLink() +
                                      ") <br />Please check that the geometry is correct in these areas. ");
    }
}

TEST_F(ModelGeometryCheckTest, LoadsNotCoveredByTheZonesAreNamedOncePerLoadCase)
{
    // Two squares with an opening between them.
    solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    solid({{2, 0}, {3, 0}, {3, 1}, {2, 1}});
    project->setLoadCaseCount(2);
    const auto named = [](eng::Load* load, const char* name) {
        load->setName(QString::fromLatin1(name));
        return load;
    };
    using P = geometry::Point;
    Container<eng::Load>* first = project->loadCase(1)->loads();
    first->add(named(new eng::LineLoad(nullptr, P(0.5, 0.5, 0), P(2.5, 0.5, 0)), "across the opening"));
    first->add(named(new eng::LineLoad(nullptr, P(0.2, 0.5, 0), P(0.8, 0.5, 0)), "inside"));
    first->add(named(new eng::LineLoad(nullptr, P(0, 0, 0), P(1, 0, 0)), "along an edge"));
    first->add(named(new eng::PointLoad(nullptr, P(1, 0.5, 0)), "on an edge"));
    first->add(named(new eng::PointLoad(nullptr, P(1.5, 0.5, 0)), "in the opening"));
    first->add(named(new eng::PointLoad(nullptr, P(2.5, 0.5, 0)), "in the second square"));
    Container<eng::Load>* second = project->loadCase(2)->loads();
    second->add(named(new eng::PointLoad(nullptr, P(4, 0.5, 0)), "beyond"));
    second->add(named(new eng::LineLoad(nullptr, P(0.5, 0.5, 0), P(2.5, 0.5, 0)), "across the opening"));

    EXPECT_EQ(project->loadsOutsideModel(),
              QStringList({"across the opening", "in the opening", "beyond", "across the opening"}));
}

} // namespace
