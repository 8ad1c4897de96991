/*
 * Drives a ZoneBuilder with polygons, outlines, lines and points, then reads the resulting zones
 * back by label, by adjacency and through the project's counters. Labels follow creation order, so
 * the order of the add calls within a test is part of what it checks. Builder and project are
 * separate holders: zones stay in the project when the builder goes, and both counts are compared
 * where nothing may be made. Tests that delete the project put a new one in its place and call
 * restoreHooks before the fixture tears down.
 */
#include "ZoneFixture.h"

#include "clfbase/BoundingBox.h"
#include "eng/ZoneBuilder.h"
#include "eng/ZoneProperties.h"
#include "geometry/Polygon.h"
#include "geometry/StraightLine.h"
#include "kernel/Selection.h"
#include "kernelObj/List.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Corners = std::vector<std::pair<double, double>>;

std::vector<geometry::Point> pointsOf(const Corners& corners)
{
    std::vector<geometry::Point> points;
    for (const auto& c : corners)
        points.emplace_back(c.first, c.second, 0.0);
    return points;
}

// A builder on the fixture's engine project, boundaries named by kind.
class ZoneBuilderTest : public ZoneTest
{
protected:
    void SetUp() override
    {
        ZoneTest::SetUp();
        // The switch is static and so belongs to the zone class, not to this builder. It is set
        // for each test rather than left to whatever ran before.
        eng::Zone::setDistinguishBoundaryNames(true);
        builder = std::make_unique<eng::ZoneBuilder>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp, so the builder is gone before the fixture takes its own things
        // down. Resetting an empty pointer does nothing, which suits tests that have already
        // dropped the builder.
        builder.reset();
        ZoneTest::TearDown();
    }

    void addPolygon(const Corners& corners)
    {
        // This polygon ends with the call while the tests go on asking about its zones, so they
        // also cover that the builder does not lean on the caller's object.
        const geometry::Polygon polygon(pointsOf(corners));
        builder->addPolygon(polygon);
    }

    eng::Zone* zoneAt(double x, double y) const { return builder->zoneOfShape(geometry::Point(x, y, 0.0)); }
    // The two ends may come in either order. The result is null when no boundary joins them, so a
    // test that is unsure of the edge checks before it dereferences.
    eng::Zone* edge(double x1, double y1, double x2, double y2) const
    {
        return builder->zoneOfSegment(geometry::Point(x1, y1, 0.0), geometry::Point(x2, y2, 0.0));
    }

    // The zones of one kind in creation order, by short label.
    QStringList labels(bool (eng::Zone::*kind)() const) const
    {
        // Walks the zones by index, so the list shows numbering order as well as membership;
        // comparing it with a literal list checks both.
        QStringList result;
        for (int i = 0; i < builder->zones()->count(); ++i)
            if ((builder->zones()->at(i)->*kind)())
                result << builder->zones()->at(i)->shortLabel();
        return result;
    }

    // Keeps the order of the adjacency list, and the comparisons depend on it. The cast is needed
    // because the entries are held by a more general type than Zone.
    static QStringList adjacent(const eng::Zone* zone)
    {
        QStringList result;
        for (int i = 0; i < zone->adjacentBodies()->count(); ++i)
            result << dynamic_cast<eng::Zone*>(zone->adjacentBodies()->at(i))->shortLabel();
        return result;
    }

    // Held by pointer so that a test can end the builder early, or start a second one, while the
    // project lives on.
    std::unique_ptr<eng::ZoneBuilder> builder;
};

TEST_F(ZoneBuilderTest, TwoRectanglesShareTheirCommonEdge)
{
    addPolygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    EXPECT_EQ(labels(&eng::Zone::isSolid), QStringList{"S1"});
    EXPECT_EQ(labels(&eng::Zone::isVertex), (QStringList{"V1", "V2", "V3", "V4"}));
    EXPECT_EQ(labels(&eng::Zone::isBoundary), (QStringList{"E1", "E2", "E3", "E4"}));
    // The polygon's edges are numbered as its corners are walked, so the closing edge from (0, 3)
    // back to (0, 0) comes fourth.
    EXPECT_EQ(edge(0, 0, 0, 3)->shortLabel(), QStringLiteral("E4"));
    EXPECT_EQ(edge(0, 0, 0, 3)->fullLabel(), QStringLiteral("External Boundary E4"));
    EXPECT_EQ(zoneAt(4, 3)->shortLabel(), QStringLiteral("V3"));
    EXPECT_EQ(project->vertexCounter(), 4u);
    EXPECT_EQ(project->boundaryCounter(), 4u);
    EXPECT_EQ(project->solidCounter(), 1u);

    // Walked from (4, 0), this rectangle brings two new corners, V5 and V6, and three new edges,
    // E5 to E7. Its closing edge from (4, 3) to (4, 0) is the first rectangle's second edge run
    // backwards, so it takes no new number.
    addPolygon({{4, 0}, {8, 0}, {8, 3}, {4, 3}});
    EXPECT_EQ(labels(&eng::Zone::isSolid), (QStringList{"S1", "S2"}));
    EXPECT_EQ(labels(&eng::Zone::isVertex).size(), 6);
    EXPECT_EQ(labels(&eng::Zone::isBoundary).size(), 7);
    EXPECT_EQ(zoneAt(8, 0)->shortLabel(), QStringLiteral("V5"));
    EXPECT_EQ(zoneAt(8, 3)->shortLabel(), QStringLiteral("V6"));
    // This was E2 until the second solid arrived. The number stays and the letter changes, so a
    // label kept from before the second polygon no longer names this edge.
    EXPECT_EQ(edge(4, 3, 4, 0)->shortLabel(), QStringLiteral("I2"));
    EXPECT_EQ(edge(4, 0, 4, 3)->fullLabel(), QStringLiteral("Internal Boundary I2"));
    EXPECT_EQ(adjacent(edge(4, 0, 4, 3)), (QStringList{"S1", "S2"}));
    EXPECT_EQ(edge(8, 0, 8, 3)->shortLabel(), QStringLiteral("E6"));
    EXPECT_EQ(edge(4, 3, 8, 3)->shortLabel(), QStringLiteral("E7"));
    // Compares pointers: both directions lead to one and the same line, not to two equal ones.
    EXPECT_EQ(edge(4, 0, 4, 3)->regionShape(), edge(4, 3, 4, 0)->regionShape());
    for (eng::Zone* shared : {zoneAt(4, 0), zoneAt(4, 3)})
        EXPECT_EQ(adjacent(shared).filter(QStringLiteral("S")), (QStringList{"S1", "S2"}));
    // Two solids, six vertices and seven boundaries. Without reuse the two rectangles would give
    // 18 parts, two corners and one edge too many.
    EXPECT_EQ(project->parts()->count(), 15);
}

TEST_F(ZoneBuilderTest, TriangleNumbersSolidThenVerticesThenEdges)
{
    addPolygon({{0, 0}, {2, 0}, {0, 2}});
    EXPECT_EQ(labels(&eng::Zone::isSolid), QStringList{"S1"});
    EXPECT_EQ(zoneAt(0, 0)->shortLabel(), QStringLiteral("V1"));
    EXPECT_EQ(zoneAt(2, 0)->shortLabel(), QStringLiteral("V2"));
    EXPECT_EQ(zoneAt(0, 2)->shortLabel(), QStringLiteral("V3"));
    eng::Zone* closing = edge(0, 0, 0, 2);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->shortLabel(), QStringLiteral("E3"));
    const auto* line = dynamic_cast<const clf::StraightLine*>(closing->regionShape());
    ASSERT_NE(line, nullptr);
    // The walk round the triangle passes this edge from (0, 2) to (0, 0), yet the stored line
    // starts at (0, 0). Code that reads a boundary's direction must not take it from the order of
    // the polygon's corners.
    EXPECT_EQ(*static_cast<const geometry::Point*>(line->firstPoint()), geometry::Point(0, 0, 0))
        << "the closing edge runs from the first vertex";
    // The solid comes first, then the edges by number. V1 is where the first and the last edge
    // meet, hence E1 and E3.
    EXPECT_EQ(adjacent(zoneAt(0, 0)), (QStringList{"S1", "E1", "E3"}));
    EXPECT_EQ(adjacent(zoneAt(2, 0)), (QStringList{"S1", "E1", "E2"}));
    EXPECT_EQ(adjacent(zoneAt(0, 2)), (QStringList{"S1", "E2", "E3"}));
    for (const char* label : {"E1", "E2", "E3"})
        for (int i = 0; i < builder->zones()->count(); ++i)
            if (builder->zones()->at(i)->shortLabel() == QLatin1String(label)) {
                // Adjacency of a boundary names the solid beside it but not its end vertices,
                // although those vertices do list the boundary.
                EXPECT_EQ(adjacent(builder->zones()->at(i)), QStringList{"S1"}) << label;
            }
    // The same corner cycle begun at the second corner; the lookup goes by the cycle and not by
    // the first point.
    const geometry::Polygon again(pointsOf({{2, 0}, {0, 2}, {0, 0}}));
    EXPECT_EQ(builder->zoneOfShape(again), builder->zones()->at(0)) << "the solid, from another start";
}

TEST_F(ZoneBuilderTest, SquaresWithOppositeEdgesShareOneBoundary)
{
    addPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Here the shared edge comes first in the walk, from (1, 1) to (1, 0), against the direction
    // the first square gave it. Four and four edges with one in common make seven.
    addPolygon({{1, 1}, {1, 0}, {2, 0}, {2, 1}});
    EXPECT_EQ(labels(&eng::Zone::isBoundary).size(), 7);
    EXPECT_EQ(adjacent(edge(1, 0, 1, 1)), (QStringList{"S1", "S2"}));
    EXPECT_TRUE(edge(1, 0, 1, 1)->isInternalBoundary());
}

TEST_F(ZoneBuilderTest, NearPointIsReusedAndSmallPolygonsDoNothing)
{
    addPolygon({{0, 0}, {1, 0}, {1, 1}});
    const int zones = builder->zones()->count();
    // Half a millionth away from the corner at (1, 0) still counts as that corner, so the existing
    // point is returned and the vertex counter does not move.
    clf::Point* near = builder->addPoint(geometry::Point(1.0 + 0.5e-6, 0.0, 0.0));
    EXPECT_EQ(near, builder->findPoint(geometry::Point(1, 0, 0)));
    EXPECT_EQ(builder->zones()->count(), zones);
    EXPECT_EQ(project->vertexCounter(), 3u);

    // Two corners enclose nothing. Both calls must give up before making anything, even the points
    // at (5, 5) and (6, 5).
    addPolygon({{5, 5}, {6, 5}});
    builder->addOutline(geometry::Polygon(pointsOf({{5, 5}, {6, 5}})));
    EXPECT_EQ(builder->zones()->count(), zones);
    EXPECT_EQ(project->parts()->count(), zones);
}

TEST_F(ZoneBuilderTest, OutlineMakesFreeBoundariesWithoutSolid)
{
    builder->addOutline(geometry::Polygon(pointsOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}})));
    EXPECT_TRUE(labels(&eng::Zone::isSolid).isEmpty());
    EXPECT_EQ(labels(&eng::Zone::isVertex).size(), 4);
    // Four corners give four boundaries, so an outline is closed just as a polygon is.
    ASSERT_EQ(labels(&eng::Zone::isBoundary).size(), 4);
    for (int i = 0; i < builder->zones()->count(); ++i) {
        eng::Zone* zone = builder->zones()->at(i);
        if (zone->isBoundary()) {
            // No solid was made, so there is nothing to be adjacent to, and a boundary with no
            // bodies counts as free.
            EXPECT_EQ(zone->adjacentBodies()->count(), 0);
            EXPECT_TRUE(zone->isFreeBoundary());
        }
    }
}

TEST_F(ZoneBuilderTest, LineBetweenBuilderPointsAddsOnlyTheBoundary)
{
    addPolygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const int zones = builder->zones()->count();
    eng::Zone* diagonal = builder->addLine(geometry::StraightLine(geometry::Point(0, 0, 0), geometry::Point(2, 2, 0)));
    ASSERT_NE(diagonal, nullptr);
    // Both ends are corners of the square, so their vertices are reused and the diagonal is the
    // one new zone.
    EXPECT_EQ(builder->zones()->count(), zones + 1);
    EXPECT_EQ(diagonal->shortLabel(), QStringLiteral("E5"));
    // The new boundary is entered at its two end vertices, once each, and not at the corner it
    // does not touch.
    EXPECT_EQ(adjacent(zoneAt(0, 0)).count(QStringLiteral("E5")), 1);
    EXPECT_EQ(adjacent(zoneAt(2, 2)).count(QStringLiteral("E5")), 1);
    EXPECT_EQ(adjacent(zoneAt(2, 0)).count(QStringLiteral("E5")), 0);

    // An existing segment, either way: nothing changes.
    EXPECT_EQ(builder->addLine(geometry::StraightLine(geometry::Point(2, 2, 0), geometry::Point(0, 0, 0))), diagonal);
    EXPECT_EQ(builder->addLine(geometry::StraightLine(geometry::Point(2, 0, 0), geometry::Point(0, 0, 0))),
              edge(0, 0, 2, 0));
    EXPECT_EQ(builder->zones()->count(), zones + 1);
    // Asking for the diagonal a second time must not enter it again at its ends.
    EXPECT_EQ(adjacent(zoneAt(0, 0)).count(QStringLiteral("E5")), 1);

    // A point given again finds its vertex zone, never a boundary or solid through it.
    EXPECT_TRUE(builder->zoneOfShape(geometry::Point(0, 0, 0))->isVertex());
    // Nothing lies at (9, 9), so the segment has no second end and the answer is null even though
    // the first end exists.
    EXPECT_EQ(builder->zoneOfSegment(geometry::Point(0, 0, 0), geometry::Point(9, 9, 0)), nullptr);
}

TEST_F(ZoneBuilderTest, ZonesEndWithTheirDefaultsResolution)
{
    // The drawing import sets the solid's default first.
    builder->default2D()->setResolution(geometry::Vector(1, 1, 0));
    // Comes after the default is set, because a zone takes its resolution when it is made.
    addPolygon({{0, 0}, {1, 0}, {0, 1}});
    // A second builder on the same project has defaults of its own, so the change made to the
    // first one does not show in its solid.
    eng::ZoneBuilder fresh;
    const geometry::Polygon square(pointsOf({{5, 5}, {6, 5}, {6, 6}}));
    fresh.addPolygon(square);
    const struct {
        const char* kind;
        eng::Zone* zone;
        geometry::Vector resolution;
    } cases[] = {
        {"vertex", zoneAt(0, 0), geometry::Vector(1, 1, 1)},
        {"boundary", edge(0, 0, 1, 0), geometry::Vector(0.5, 0, 0)},
        {"solid (drawing import)", builder->zoneOfShape(geometry::Polygon(pointsOf({{0, 0}, {1, 0}, {0, 1}}))),
         geometry::Vector(1, 1, 0)},
        {"solid", fresh.zoneOfShape(square), geometry::Vector(1, 1, 1)},
    };
    for (const auto& row : cases) {
        ASSERT_NE(row.zone, nullptr) << row.kind;
        EXPECT_EQ(row.zone->baseRegion()->resolution(), row.resolution) << row.kind;
        // Building gives a zone its geometry and resolution but attaches no physical definition.
        EXPECT_EQ(row.zone->numberOfPhysicalDefinitions(), 0) << row.kind;
    }
}

TEST_F(ZoneBuilderTest, RefusalsMakeNothing)
{
    builder->refreshZones();
    EXPECT_EQ(builder->zones()->count(), 0);

    // A shape of no zone dimension: no zone, the shape stays the caller's.
    struct Odd : clf::Shape {
        clf::BoundingBox boundingBox() const override { return clf::BoundingBox(); }
        geometry::Point centroid() const override { return geometry::Point(); }
        int numPoints() const override { return 0; }
        // These four answers decide what kind of zone a shape makes. With each of them false,
        // createZone has no kind to choose.
        bool isPoint() const override { return false; }
        bool isLine() const override { return false; }
        bool isFacet() const override { return false; }
        bool isSolid() const override { return false; }
        void transform(double, double, double, double, double, double, double, double, double) override {}
    };
    auto odd = std::make_unique<Odd>();
    // The refusal is reported on standard output, so the capture has to start before the call.
    testing::internal::CaptureStdout();
    EXPECT_EQ(builder->createZone(odd.get()), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Unknown zone!"), std::string::npos);
    // A shape without a parent still belongs to the unique_ptr here; had the refused zone adopted
    // it, it would have two owners.
    EXPECT_EQ(odd->parent(), nullptr);
    EXPECT_EQ(project->parts()->count(), 0);

    // Without a current engine project: one error line each, nothing made.
    const geometry::Polygon triangle(pointsOf({{0, 0}, {1, 0}, {0, 1}}));
    const struct {
        const char* operation;
        std::function<void(eng::ZoneBuilder&)> call;
    } cases[] = {
        {"polygon", [&triangle](eng::ZoneBuilder& b) { b.addPolygon(triangle); }},
        {"outline", [&triangle](eng::ZoneBuilder& b) { b.addOutline(triangle); }},
        {"line",
         [](eng::ZoneBuilder& b) {
             b.addLine(geometry::StraightLine(geometry::Point(0, 0, 0), geometry::Point(1, 1, 0)));
         }},
        {"point", [](eng::ZoneBuilder& b) { b.addPoint(geometry::Point(2, 2, 0)); }},
    };
    // Takes the project out of use without deleting it, so its parts can still be counted below.
    clf::Application::instance()->unsetProject(project);
    for (const auto& row : cases) {
        testing::internal::CaptureStdout();
        row.call(*builder);
        const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
        // A triangle needs seven zones, yet the missing project is reported once for the whole
        // operation and not once per zone.
        EXPECT_EQ(output.count(QStringLiteral("clf::Error")), 1) << row.operation;
    }
    clf::Application::instance()->setProject(project);
    EXPECT_EQ(builder->zones()->count(), 0);
    EXPECT_EQ(project->parts()->count(), 0);
}

TEST_F(ZoneBuilderTest, OddPolygonsMakeZonesWithoutCrashing)
{
    // Ordered comparisons with NaN are false, and infinity minus itself is NaN, so distance checks
    // against such corners give no usable answer.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Corners corners;
    } cases[] = {
        {"repeated vertex", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}},
        {"collinear", {{10, 0}, {11, 0}, {12, 0}}},
        {"not a number", {{20, 0}, {nan, 0}, {20, 1}}},
        {"infinite", {{30, 0}, {inf, 0}, {30, 1}}},
    };
    // The rows lie ten units apart so that none finds its corners already made by an earlier one.
    // Just the growth of the zone list is checked, not how many zones a degenerate polygon yields.
    for (const auto& row : cases) {
        const int before = builder->zones()->count();
        addPolygon(row.corners);
        EXPECT_GT(builder->zones()->count(), before) << row.name;
    }
    builder->refreshZones();
    // The project goes while the builder is still there, the opposite order to the other tests, so
    // the builder's end must cope with its zones being gone.
    delete project;
    project = nullptr;
    builder.reset();
    project = new eng::Project;
    restoreHooks();
}

TEST_F(ZoneBuilderTest, BuilderGoesAndItsZonesStay)
{
    // Taken while the fixture's project is open, so the count after that project is deleted may be
    // lower. That is why the later check is an upper bound.
    const int registered = clf::List::instance().size();
    addPolygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    builder.reset();
    // One solid, four vertices and four boundaries, owned by the project and not by the builder.
    EXPECT_EQ(project->parts()->count(), 9);
    eng::Zone* first = dynamic_cast<eng::Zone*>(project->parts()->at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSolid());
    // Redrawing a zone must work without the builder that made it.
    first->refreshDisplay();

    // Closing the project frees every zone and shape (run it under the sanitizer).
    builder = std::make_unique<eng::ZoneBuilder>();
    addPolygon({{4, 0}, {8, 0}, {8, 3}, {4, 3}});
    builder.reset();
    delete project;
    project = nullptr;
    EXPECT_LE(clf::List::instance().size(), registered);
    project = new eng::Project;
    restoreHooks();
}

TEST_F(ZoneBuilderTest, DefaultPropertiesRoundTheirResolution)
{
    eng::ZoneProperties record;
    EXPECT_EQ(record.resolution(), geometry::Vector(1, 1, 1));
    EXPECT_EQ(record.physicalDefinition(), nullptr);
    EXPECT_EQ(record.supportCode(), 0);

    // Setting the whole vector rounds each component to ten decimals, halves away from zero: 5e-11
    // becomes 1e-10 and -5e-11 becomes -1e-10, while -0.5 and 2 pass unchanged.
    const struct {
        geometry::Vector given;
        geometry::Vector stored;
    } cases[] = {
        {geometry::Vector(1.0 / 3.0, -0.5, 0.0), geometry::Vector(0.3333333333, -0.5, 0.0)},
        {geometry::Vector(5e-11, -5e-11, 2.0), geometry::Vector(1e-10, -1e-10, 2.0)},
    };
    for (const auto& row : cases) {
        record.setResolution(row.given);
        EXPECT_DOUBLE_EQ(record.resolutionX(), row.stored.x());
        EXPECT_DOUBLE_EQ(record.resolutionY(), row.stored.y());
        EXPECT_DOUBLE_EQ(record.resolutionZ(), row.stored.z());
    }
    // The single-component setter does not round, so the comparison is exact here.
    record.setResolutionX(1.0 / 3.0);
    EXPECT_EQ(record.resolutionX(), 1.0 / 3.0) << "the editor's rows keep every digit";

    // The support code never reaches a zone.
    builder->default1D()->setSupportCode(4);
    builder->addLine(geometry::StraightLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0)));
    EXPECT_EQ(edge(0, 0, 1, 0)->supportType(), QStringLiteral("Free"));
}

// Vertices, boundaries and solids are one C++ class, so the type alone cannot separate them; the
// name beside it in the lookup does. A triangle has three, three and one. The boundaries answer to
// "External Boundary" because SetUp turned distinct names on.
TEST_F(ZoneBuilderTest, VerticesBoundariesAndSolidsAreSelectedAsSeparateKinds)
{
    addPolygon({{0, 0}, {1, 0}, {0, 1}});
    clf::Selection* selection = clf::Selection::instance();
    ASSERT_NE(selection, nullptr);
    for (int i = 0; i < builder->zones()->count(); ++i)
        selection->add(builder->zones()->at(i), builder->zones()->at(i));
    const struct {
        const char* kind;
        int count;
    } cases[] = {{"Vertex", 3}, {"External Boundary", 3}, {"Solid", 1}};
    for (const auto& row : cases) {
        const QList<clf::Object*>* objects =
            selection->objectsOfType(clf::Type(&typeid(eng::Zone), QString::fromLatin1(row.kind)));
        ASSERT_NE(objects, nullptr) << row.kind;
        EXPECT_EQ(objects->size(), row.count) << row.kind;
    }
    // The selection is shared by the whole program and would otherwise still list these zones
    // after the fixture has taken the project down.
    selection->clear();
}

} // namespace
