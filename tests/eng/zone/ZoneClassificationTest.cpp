/*
 * Asks zones what they are and how they lie: free or internal, which flags a support type sets,
 * which way an edge runs, where the solid is. The zones are put together by hand from the
 * fixture's helpers instead of by a builder, so a test can give a boundary too many bodies or a
 * region mixed shapes. Some answers follow adjacency at once, while kind() and the search for a
 * shared boundary are read after classifyKind, so the order of calls matters.
 */
#include "ZoneFixture.h"

#include "clfbase/Exception.h"
#include "geometry/Polygon.h"
#include "geometry/StraightLine.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"

#include <cmath>

namespace {

// A zone that carries this definition counts as an opening; nothing else about the definition
// matters to these tests.
class OpeningDefinition : public eng::PhysicalDefinition
{
public:
    bool isOpening() const override { return true; }
};

TEST_F(ZoneTest, BoundaryIsInternalBetweenTwoBodiesWithoutOpening)
{
    OpeningDefinition opening;
    const struct {
        const char* name;
        int bodies;
        bool withOpening;
        bool free;
    } cases[] = {
        {"none", 0, false, true},
        {"one", 1, false, true},
        {"two solids", 2, false, false},
        {"two, one an opening", 2, true, true},
        {"three", 3, false, true},
    };
    for (const auto& row : cases) {
        // Bodies add up on a boundary, so each row needs one that starts with none; otherwise the
        // row with two would be judged as three.
        eng::Zone* boundary = lineZone(100, 0, 101, 0);
        outline.clear();
        for (int i = 0; i < row.bodies; ++i) {
            // The bodies have no shape. What counts for the answer is their number and whether one
            // is an opening.
            eng::Zone* body = newZone();
            if (row.withOpening && i == 0)
                body->addPhysicalDefinition(&opening);
            boundary->addAdjacentBody(body);
        }
        // Internal takes exactly two bodies and no opening. None, one and three fall back to free.
        EXPECT_EQ(boundary->isFreeBoundary(), row.free) << row.name;
        EXPECT_EQ(boundary->isInternalBoundary(), !row.free) << row.name;
        EXPECT_EQ(boundary->hasAdjacentOpening(), row.withOpening) << row.name;
    }
    // On boundaries the two answers are opposites, but not on other kinds: a vertex says no to
    // both, so "not free" must not be read as "internal".
    eng::Zone* vertex = vertexAt(50, 50);
    EXPECT_FALSE(vertex->isFreeBoundary());
    EXPECT_FALSE(vertex->isInternalBoundary());
}

TEST_F(ZoneTest, SupportTypeSetsTheClassificationFlags)
{
    eng::Zone* left = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Shares the edge at x = 1 with the left square, which makes that edge internal. The bottom
    // edge of the left square keeps one solid.
    solid({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    eng::Zone* internal = boundaryOf(left, 1, 0, 1, 1);
    eng::Zone* external = boundaryOf(left, 0, 0, 1, 0);
    ASSERT_TRUE(internal && external);
    const struct {
        const char* type;
        bool freeOnExternal;
        bool symmetry;
        bool simple;
    } cases[] = {
        {"Free", true, false, false},
        {"Free (Evolving)", true, false, false},
        {"Simple", false, false, true},
        {"Symmetry", false, true, false},
        {"Fixed", false, false, false},
    };
    for (const auto& row : cases) {
        for (eng::Zone* zone : {internal, external}) {
            // The support type goes in first and classifyKind follows, before the flags are read.
            zone->setSupportType(QString::fromLatin1(row.type));
            zone->classifyKind();
            // The support type has no influence on the kind: a boundary is 2 in each row.
            EXPECT_EQ(zone->kind(), 2);
            // A free support does not make the internal edge free; it also takes a position on the
            // outside. Symmetry and simple follow the support on both edges.
            EXPECT_EQ(zone->isFree(), zone == external && row.freeOnExternal) << row.type;
            EXPECT_EQ(zone->isSymmetry(), row.symmetry) << row.type;
            EXPECT_EQ(zone->isSimple(), row.simple) << row.type;
        }
    }
    // A name outside the table changes nothing.
    external->setSupportType(QStringLiteral("Anti Symmetry"));
    // "Fixed" is what the last row of the table left behind, so the unknown name was dropped and
    // did not fall back to a default.
    EXPECT_EQ(external->supportType(), QStringLiteral("Fixed"));
    // Reset takes the kind back to 0, the value of an unclassified zone, and clears the
    // free-boundary flag with it.
    external->reset();
    EXPECT_EQ(external->kind(), 0);
    EXPECT_FALSE(external->onFreeBoundary());
}

TEST_F(ZoneTest, RotationIsAllowedOnlyWithoutRestraint)
{
    // A zone without any shape is enough, as the answer comes from the support alone.
    eng::Zone zone;
    const struct {
        int code;
        bool allows;
    } cases[] = {{0, true}, {1, false}, {3, false}, {4, false}, {5, true}, {6, true}, {7, false}, {8, false}};
    for (const auto& row : cases) {
        zone.support()->setType(row.code);
        EXPECT_EQ(zone.allowsRotation(), row.allows) << row.code;
    }
    zone.support()->setType(5);
    // Code 5 allowed rotation in the table above. One fixed translation turns that round, so for
    // this code the single restraints have to be looked at as well as the code.
    zone.support()->setYFixed(true);
    EXPECT_FALSE(zone.allowsRotation()) << "Customized with a fixed translation";
}

TEST_F(ZoneTest, EdgeOrientationOfBoundaries)
{
    // An edge is horizontal when its x extent is larger than its y extent. A horizontal edge is
    // reversed when it runs towards smaller x, the others when they run towards larger y: (0, 0)
    // to (0, 10) is reversed, (0, 10) to (0, 0) is not.
    const struct {
        double x1, y1, x2, y2;
        bool horizontal;
        bool reversed;
    } cases[] = {
        {0, 0, 10, 0, true, false},
        {10, 0, 0, 0, true, true},
        {0, 0, 0, 10, false, true},
        {0, 10, 0, 0, false, false},
        // Exactly 45 degrees counts as mostly along y.
        {0, 0, 10, 10, false, true},
    };
    for (const auto& row : cases) {
        eng::Zone* zone = lineZone(row.x1, row.y1, row.x2, row.y2);
        // Both outputs start as the opposite of what is expected, so a call that leaves one
        // untouched fails.
        bool horizontal = !row.horizontal;
        bool reversed = !row.reversed;
        zone->edgeOrientation(horizontal, reversed);
        EXPECT_EQ(horizontal, row.horizontal) << row.x1 << "," << row.y1 << " " << row.x2 << "," << row.y2;
        EXPECT_EQ(reversed, row.reversed) << row.x1 << "," << row.y1 << " " << row.x2 << "," << row.y2;
    }
}

TEST_F(ZoneTest, InwardNormalPointsIntoTheSolid)
{
    // Winding of the solid and direction of the line vary independently, because a normal taken
    // from just one of them would point outwards in some of the four rows.
    const struct {
        const char* name;
        bool clockwise;
        bool drawnBackwards;
    } cases[] = {
        {"counter-clockwise", false, false},
        {"clockwise", true, false},
        {"counter-clockwise, line drawn backwards", false, true},
        {"clockwise, line drawn backwards", true, true},
    };
    for (const auto& row : cases) {
        // Each row needs a new project: the line keeps the direction it was first drawn in, and a
        // later row would otherwise find the earlier one. The outline is emptied too, as it
        // belongs to the project just deleted.
        delete project;
        outline.clear();
        project = new eng::Project;
        restoreHooks();
        // The line exists first, drawn either way; the square then reuses it.
        eng::Zone* boundary = row.drawnBackwards ? lineZone(1, 0, 0, 0) : lineZone(0, 0, 1, 0);
        auto* polygon = new clf::Polygon;
        const std::vector<std::pair<double, double>> corners =
            row.clockwise ? std::vector<std::pair<double, double>>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}
                          : std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The corners go in as the points of existing vertex zones, which is how the square comes
        // to share the line's ends.
        for (const auto& c : corners)
            polygon->addVertex(pointOf(vertexAt(c.first, c.second)));
        polygon->close();
        eng::Zone* square = newZone();
        square->addShape(polygon);
        // Adjacency is entered by hand here. The boundary needs the solid beside it to know which
        // side is inward.
        boundary->addAdjacentBody(square);
        const geometry::Vector normal = boundary->inwardNormal();
        EXPECT_NEAR(normal.x(), 0.0, 1e-12) << row.name;
        // The square lies above the edge from (0, 0) to (1, 0), so the normal is (0, 1) however
        // either of them was drawn.
        EXPECT_NEAR(normal.y(), 1.0, 1e-12) << row.name;
        // Depends on the winding alone; drawing the line backwards does not change it.
        EXPECT_EQ(square->isSolidAbove(), row.clockwise) << row.name;
    }
    eng::Zone* vertex = vertexAt(7, 7);
    // A vertex has no side, and the answer is a zero vector. A caller must not divide by its
    // length.
    EXPECT_EQ(vertex->inwardNormal().length(), 0.0);
}

TEST_F(ZoneTest, GeometryQueriesOfSolidsAndBoundaries)
{
    eng::Zone* below = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    eng::Zone* above = solid({{0, 1}, {1, 1}, {1, 2}, {0, 2}});
    eng::Zone* shared = boundaryOf(below, 0, 1, 1, 1);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(boundaryOf(below, 1, 1, 0, 1), shared) << "either order";
    // Both points are corners of the square, but the diagonal between them is not one of its
    // edges.
    EXPECT_EQ(boundaryOf(below, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(shared->solidAbove(), above);
    // A line with no bodies has no solid on either side, hence null.
    EXPECT_EQ(lineZone(5, 5, 6, 5)->solidAbove(), nullptr);

    // The polygon from another start, and reversed, is the zone's own.
    const geometry::Point a(1, 0, 0), b(1, 1, 0), c(0, 1, 0), d(0, 0, 0);
    EXPECT_TRUE(below->matchesShape(geometry::Polygon({a, b, c, d})));
    // The same cycle walked the other way. The next polygon has the same four corners but crosses
    // itself, so having equal corner sets is not enough for a match.
    EXPECT_TRUE(below->matchesShape(geometry::Polygon({c, b, a, d})));
    EXPECT_FALSE(below->matchesShape(geometry::Polygon({a, c, b, d})));
    EXPECT_FALSE(below->matchesShape(geometry::Polygon({a, b, c})));
    EXPECT_TRUE(shared->matchesShape(geometry::StraightLine(geometry::Point(1, 1, 0), geometry::Point(0, 1, 0))));
    // The segment is an edge of this solid, yet a solid matches polygons and not the lines round
    // them.
    EXPECT_FALSE(below->matchesShape(geometry::StraightLine(geometry::Point(1, 1, 0), geometry::Point(0, 1, 0))));
    EXPECT_TRUE(vertexAt(1, 1)->matchesShape(geometry::Point(1, 1, 0)));
    EXPECT_EQ(vertexAt(1, 2)->x(), 1.0);
    EXPECT_EQ(vertexAt(1, 2)->y(), 2.0);

    const struct {
        const char* message;
        double (eng::Zone::*accessor)() const;
    } throwing[] = {{"Zone::x must be used for 0D zones only", &eng::Zone::x},
                    {"Zone::y must be used for 0D zones only", &eng::Zone::y}};
    for (const auto& row : throwing)
        try {
            (shared->*row.accessor)();
            // Reached when the accessor returns instead of throwing.
            ADD_FAILURE() << row.message;
        } catch (const clf::Exception& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
        }
    try {
        // The points are the boundary's own ends, but the question is meant for solids, so asking
        // a boundary throws instead of returning null.
        shared->adjacent1DZone(geometry::Point(0, 1, 0), geometry::Point(1, 1, 0));
        ADD_FAILURE();
    } catch (const clf::Exception& error) {
        EXPECT_NE(std::string(error.what()).find("adjacent1DZone called with 1D or 0D zone"), std::string::npos);
    }

    // The two end vertices of the shared edge find it once it is classified;
    // a third object narrows the search to boundaries adjacent to it.
    eng::Zone* found = nullptr;
    // The edge has not been classified yet and is passed over, although both vertices touch it.
    EXPECT_FALSE(vertexAt(0, 1)->sharedBoundary(vertexAt(1, 1), nullptr, &found));
    shared->classifyKind();
    EXPECT_TRUE(vertexAt(0, 1)->sharedBoundary(vertexAt(1, 1), nullptr, &found));
    EXPECT_EQ(found, shared);
    // The last argument may be null when the caller wants just the yes or no.
    EXPECT_TRUE(vertexAt(0, 1)->sharedBoundary(vertexAt(1, 1), above, nullptr));
    // The vertex at (0, 0) is not adjacent to the edge at y = 1, so nothing is left to find.
    EXPECT_FALSE(vertexAt(0, 1)->sharedBoundary(vertexAt(1, 1), vertexAt(0, 0), nullptr));
}

TEST_F(ZoneTest, CoarseBoundarySpacingBesideASolid)
{
    eng::Zone* square = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    eng::Zone* edge = boundaryOf(square, 0, 0, 1, 0);
    ASSERT_NE(edge, nullptr);
    // The rows below are measured against a solid spacing of 1, so it is pinned first.
    ASSERT_EQ(square->xSpacing(), 1.0);
    ASSERT_EQ(square->ySpacing(), 1.0);
    const struct {
        double spacing;
        bool coarse;
    } cases[] = {{0.6, true}, {0.5, false}};
    // A boundary is coarse beside its solid at 0.6 and not at 0.5: half the solid's spacing is
    // still accepted.
    for (const auto& row : cases) {
        edge->setXSpacing(row.spacing);
        EXPECT_EQ(edge->hasCoarseBoundarySpacing(), row.coarse) << row.spacing;
    }
    EXPECT_FALSE(square->hasCoarseBoundarySpacing());
}

// A zone whose predicate counts its calls.
class VisitedZone : public eng::Zone
{
public:
    // Must be const to fit the predicate type, which is why the counter is mutable.
    bool answer() const
    {
        ++visits;
        return result;
    }
    bool result = true;
    mutable int visits = 0;
};

TEST_F(ZoneTest, IterationStopsAtTheFirstFalse)
{
    // The layers above list their sub-zones among the part's containers of parts.
    VisitedZone innerZone;
    VisitedZone* inner = &innerZone;
    BaseContainer<clf::Part> subZones(clf::String(QStringLiteral("subZones")));
    subZones.BaseBaseContainer<clf::Part*>::add(inner);
    // Declared after the inner zone and the container so that it is destroyed first, while what it
    // lists still exists.
    VisitedZone outer;
    outer.allParts()->BaseBaseContainer<BaseContainer<clf::Part>*>::add(&subZones);
    // A member of the derived class passed as one of Zone. That is valid because both zones it is
    // called on really are VisitedZone objects.
    const auto predicate = static_cast<eng::Zone::ZonePredicate>(&VisitedZone::answer);
    EXPECT_TRUE(outer.forAllZones(predicate));
    EXPECT_EQ(inner->visits, 1);
    // The outer zone is asked before its sub-zones. Its refusal ends the walk, so the inner count
    // stays at one from the first call.
    outer.result = false;
    EXPECT_FALSE(outer.forAllZones(predicate));
    EXPECT_EQ(inner->visits, 1) << "no sub-zone visited";
    EXPECT_EQ(outer.sumOverZones(&eng::Zone::numberOfLoads), 0);
}

TEST_F(ZoneTest, ClearingLoadsKeepsTheKindName)
{
    eng::Zone* vertex = vertexAt(0, 0);
    // A negative value counts as a load too.
    vertex->load(attachedLoad(QStringLiteral("Load"), -3.0));
    vertex->setSupportType(QStringLiteral("Fixed"));
    EXPECT_TRUE(vertex->hasNonZeroLoad());
    vertex->clearLoads();
    EXPECT_FALSE(vertex->hasNonZeroLoad());
    EXPECT_EQ(vertex->kindName(), QStringLiteral("Vertex"));

    eng::Zone::setDistinguishBoundaryNames(true);
    eng::Zone* left = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    eng::Zone* edge = boundaryOf(left, 1, 0, 1, 1);
    EXPECT_EQ(edge->kindName(), QStringLiteral("External Boundary"));
    // The edge takes its new name from gaining a second solid; nothing is called on the edge
    // itself.
    solid({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    EXPECT_EQ(edge->kindName(), QStringLiteral("Internal Boundary")) << "its second solid";
    EXPECT_EQ(left->kindName(), QStringLiteral("Solid"));
    EXPECT_EQ(vertexAt(1, 0)->kindName(), QStringLiteral("Vertex"));
}

TEST_F(ZoneTest, EmptyOrMixedRegionIsNoKind)
{
    eng::Zone* empty = newZone();
    // A point and a line have different dimensions, so no single kind fits the region, and it is
    // treated like an empty one.
    eng::Zone* mixed = newZone();
    mixed->addShape(new clf::Point(0, 0, 0));
    mixed->addShape(new clf::StraightLine(geometry::Point(3, 0, 0), geometry::Point(4, 0, 0)));
    for (eng::Zone* zone : {empty, mixed}) {
        zone->classifyKind();
        EXPECT_EQ(zone->kind(), 0);
        EXPECT_FALSE(zone->isVertex() || zone->isBoundary() || zone->isSolid() || zone->is3D());
        EXPECT_EQ(zone->solidAbove(), nullptr);
        EXPECT_FALSE(zone->isSolidAbove());
    }
}

} // namespace

namespace {

TEST_F(ZoneTest, PolygonWhoseEdgesBelongToNoZoneHasNoAdjacentBoundary)
{
    eng::Zone* zone = newZone();
    auto* polygon = new clf::Polygon;
    // The corners are plain coordinates and not the points of vertex zones, so the polygon has
    // edges that no boundary zone stands for.
    polygon->addVertex(geometry::Point(0, 0, 0));
    polygon->addVertex(geometry::Point(1, 0, 0));
    polygon->addVertex(geometry::Point(0, 1, 0));
    polygon->close();
    zone->addShape(polygon);
    // A solid may be asked, so the missing boundary gives null and not the exception a boundary
    // would throw.
    EXPECT_EQ(zone->adjacent1DZone(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0)), nullptr);
    // A support code outside the table is kept and answers as the support does.
    zone->setSupportTypeIndex(2);
    EXPECT_EQ(zone->supportTypeIndex(), 2);
    zone->classifyKind();
    EXPECT_FALSE(zone->isFree() || zone->isSymmetry() || zone->isSimple());
}

} // namespace
