/*
 * Checks cutting a polygon with a line and resolving two overlapping polygons into their common
 * part and the parts belonging to one alone. Each operation returns new polygons that nobody owns
 * yet, so a test compares their outlines, may compare the registered objects with a snapshot taken
 * beforehand, and then files the results in the fixture's part. Later tests feed in degenerate
 * outlines and replace kernel hooks to steer how crossing points are found, announced and
 * inserted.
 */
#include "FacetTestSupport.h"

#include "clfbase/Exception.h"
#include "shape/ConstructionLine.h"

using namespace shapetest;

namespace {

class PolygonSplitting : public FacetTest {
protected:
    // Makes a cutting line with filed end points. Call it before taking a snapshot of the
    // registered objects, or its own shapes would look like leftovers.
    clf::ConstructionLine* constructionLine(double x1, double y1, double x2, double y2)
    {
        auto* line = new clf::ConstructionLine;
        line->setFirstPoint(point(x1, y1));
        line->setLastPoint(point(x2, y2));
        line->addObserver();
        part.addShape(line);
        return line;
    }
    // Nothing the operation made is left over: every registered object is
    // an input, a result, or used by one of them.
    void expectNoLeftovers(std::initializer_list<clf::Polygon*> inputs, const std::vector<clf::Polygon*>& results,
                           const std::set<clf::Object*>& before)
    {
        // Starts from what existed before, so shapes of the fixture and of earlier steps are not
        // reported.
        std::set<clf::Object*> used = before;
        // The inputs are walked again after the operation because they may have gained vertices
        // and edges that the snapshot does not know.
        for (clf::Polygon* p : inputs)
            addUsed(used, p);
        for (clf::Polygon* p : results)
            addUsed(used, p);
        for (clf::Object* object : registered())
            EXPECT_TRUE(used.count(object)) << "left over: " << object->className().toQString().toStdString() << " "
                                            << object->key();
    }
    // Files the results so that the part takes them over. Call it after the leftover check, and
    // also when an operation failed, since its lists might not be empty.
    void keep(const std::vector<clf::Polygon*>& polygons)
    {
        for (clf::Polygon* p : polygons)
            part.addShape(p);
    }
};

TEST_F(PolygonSplitting, ALineAcrossASquareGivesTwoRectangles)
{
    clf::Polygon* square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    clf::ConstructionLine* cut = constructionLine(0.5, -1, 0.5, 2);
    const std::set<clf::Object*> before = registered();
    std::vector<clf::Polygon*> pieces;
    // The cut runs upwards at x = 0.5 and meets the square at (0.5, 0) and (0.5, 1). The piece to
    // its right comes first.
    ASSERT_TRUE(square->splitByLine(*cut, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(sameCycle(*pieces[0], {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}})) << text(cycle(*pieces[0]));
    EXPECT_TRUE(sameCycle(*pieces[1], {{0.5, 1}, {0, 1}, {0, 0}, {0.5, 0}})) << text(cycle(*pieces[1]));
    // Compares pointers, not coordinates: both pieces must use the same point object for (0.5, 0),
    // so that they stay joined when it moves.
    EXPECT_EQ(pieces[0]->points()[0], pieces[1]->points()[3]) << "the crossing points are shared";
    expectNoLeftovers({square}, pieces, before);
    keep(pieces);
}

TEST_F(PolygonSplitting, ALineEndingInsideOrMissingSplitsNothing)
{
    clf::Polygon* square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const struct {
        double x1, y1, x2, y2;
    } cases[] = {
        {0.5, -1, 0.5, 0.5}, // one crossing on its segment
        {5, -1, 5, 2},       // beside the square
        {-1, 0, 2, 0},       // along an edge
        {-1, -1, 2, 2.00001}, // grazing a corner
    };
    for (const auto& c : cases) {
        clf::ConstructionLine* line = constructionLine(c.x1, c.y1, c.x2, c.y2);
        // Taken anew for each case, after its line has been made, so that equality below means the
        // refused cut has removed everything it created on the way.
        const std::set<clf::Object*> before = registered();
        std::vector<clf::Polygon*> pieces;
        const bool split = square->splitByLine(*line, pieces);
        // Picks out the grazing case, the only one that starts at (-1, -1). At x = 0 that line
        // passes about 0.0000033 above the corner, so rounding may decide whether it cuts, and
        // either answer is accepted.
        if (c.x1 == -1 && c.y1 == -1) {
            keep(pieces);
            continue; // grazing: a result or false, never a crash
        }
        EXPECT_FALSE(split) << c.x1 << "," << c.y1;
        EXPECT_TRUE(pieces.empty());
        EXPECT_EQ(registered(), before);
    }
}

TEST_F(PolygonSplitting, ADiagonalGivesTwoTrianglesOnTheCorners)
{
    clf::Polygon* square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Runs exactly through (0, 0) and (1, 1), so the cut needs no new points.
    clf::ConstructionLine* diagonal = constructionLine(-1, -1, 2, 2);
    std::vector<clf::Polygon*> pieces;
    ASSERT_TRUE(square->splitByLine(*diagonal, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(sameCycle(*pieces[0], {{0, 0}, {1, 0}, {1, 1}})) << text(cycle(*pieces[0]));
    EXPECT_TRUE(sameCycle(*pieces[1], {{1, 1}, {0, 1}, {0, 0}})) << text(cycle(*pieces[1]));
    // A new point lying on a corner would pass the outline check above, so each point is looked up
    // in the square itself.
    for (clf::Polygon* piece : pieces)
        for (clf::Point* corner : piece->points())
            EXPECT_NE(square->indexOfPoint(corner), -1) << "the corners themselves";
    keep(pieces);
}

TEST_F(PolygonSplitting, CrossingSquaresResolveIntoCommonAndSeparateParts)
{
    clf::Polygon* first = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    clf::Polygon* second = polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    const std::set<clf::Object*> before = registered();
    std::vector<clf::Polygon*> common;
    std::vector<clf::Polygon*> firstAlone;
    std::vector<clf::Polygon*> secondAlone;
    std::vector<clf::Polygon::FacetCrossing> crossings;
    // The lists are filled from the caller's view: the common part, what only the called polygon
    // covers, then what only the argument covers. The outlines cross at (2, 1) and (1, 2), which
    // splits each area of 4 into 1 in common and 3 alone.
    ASSERT_TRUE(first->resolveOverlap(*second, common, firstAlone, secondAlone, crossings));
    ASSERT_EQ(common.size(), 1u);
    ASSERT_EQ(firstAlone.size(), 1u);
    ASSERT_EQ(secondAlone.size(), 1u);
    EXPECT_TRUE(sameCycle(*common[0], {{2, 1}, {2, 2}, {1, 2}, {1, 1}})) << text(cycle(*common[0]));
    // The separate parts are listed clockwise, while the common part and the inputs run
    // counter-clockwise.
    EXPECT_TRUE(sameCycle(*firstAlone[0], {{2, 1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}, {1, 1}}))
        << text(cycle(*firstAlone[0]));
    EXPECT_TRUE(sameCycle(*secondAlone[0], {{1, 2}, {1, 3}, {3, 3}, {3, 1}, {2, 1}, {2, 2}}))
        << text(cycle(*secondAlone[0]));
    // The crossings became vertices of both inputs.
    EXPECT_TRUE(sameCycle(*first, {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}})) << text(cycle(*first));
    EXPECT_TRUE(sameCycle(*second, {{1, 1}, {2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}})) << text(cycle(*second));
    // Inserting a vertex must also divide the edge it lies on, so points and lines of the changed
    // input have to match again.
    EXPECT_TRUE(first->pointsMatchLines());
    std::vector<clf::Polygon*> results = common;
    results.insert(results.end(), firstAlone.begin(), firstAlone.end());
    results.insert(results.end(), secondAlone.begin(), secondAlone.end());
    expectNoLeftovers({first, second}, results, before);
    keep(results);
}

TEST_F(PolygonSplitting, ASquareInsideAnotherCutsTheOuterAlongItsFirstEdge)
{
    clf::Polygon* outer = polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    clf::Polygon* inner = polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    const std::set<clf::Object*> before = registered();
    std::vector<clf::Polygon*> common;
    std::vector<clf::Polygon*> outerAlone;
    std::vector<clf::Polygon*> innerAlone;
    std::vector<clf::Polygon::FacetCrossing> crossings;
    // The outlines do not cross, so a cut is made along the line of the inner square's first edge,
    // y = 1. It meets the outer square at (4, 1) and (0, 1), giving one piece above and one below.
    ASSERT_TRUE(outer->resolveOverlap(*inner, common, outerAlone, innerAlone, crossings));
    ASSERT_EQ(common.size(), 1u);
    EXPECT_TRUE(sameCycle(*common[0], {{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    // The common part uses the inner square's own points, not copies of them.
    EXPECT_EQ(common[0]->points(), inner->points());
    EXPECT_TRUE(innerAlone.empty());
    ASSERT_EQ(outerAlone.size(), 2u);
    EXPECT_TRUE(sameCycle(*outerAlone[0], {{4, 1}, {4, 4}, {0, 4}, {0, 1}})) << text(cycle(*outerAlone[0]));
    EXPECT_TRUE(sameCycle(*outerAlone[1], {{4, 1}, {4, 0}, {0, 0}, {0, 1}})) << text(cycle(*outerAlone[1]));
    // The inputs are not left as they were: the outer square keeps the two cut points as new
    // corners, making six.
    EXPECT_TRUE(sameCycle(*outer, {{0, 0}, {4, 0}, {4, 1}, {4, 4}, {0, 4}, {0, 1}})) << text(cycle(*outer));
    std::vector<clf::Polygon*> results = common;
    results.insert(results.end(), outerAlone.begin(), outerAlone.end());
    expectNoLeftovers({outer, inner}, results, before);
    keep(results);

    // The same pair the other way round: the outer's pieces are the second's.
    clf::Polygon* big = polygon({{10, 0}, {14, 0}, {14, 4}, {10, 4}});
    clf::Polygon* small = polygon({{11, 1}, {12, 1}, {12, 2}, {11, 2}});
    std::vector<clf::Polygon*> c2, a2, b2;
    // Called on the inner square this time, so its own list stays empty and the two pieces appear
    // in the last one.
    ASSERT_TRUE(small->resolveOverlap(*big, c2, a2, b2, crossings));
    EXPECT_TRUE(a2.empty());
    EXPECT_EQ(b2.size(), 2u);
    keep(c2);
    keep(b2);
}

TEST_F(PolygonSplitting, PolygonsApartOrSharingAnEdgeAnswerFalse)
{
    clf::Polygon* square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    clf::Polygon* apart = polygon({{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    clf::Polygon* beside = polygon({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    // One neighbour lies clear of the square, the other touches it along x = 1 without any common
    // area.
    for (clf::Polygon* other : {apart, beside}) {
        std::vector<clf::Polygon*> common, mine, theirs;
        std::vector<clf::Polygon::FacetCrossing> crossings;
        bool resolved = true;
        try {
            resolved = square->resolveOverlap(*other, common, mine, theirs, crossings);
        } catch (const clf::Exception& error) {
            resolved = false;
            EXPECT_NE(std::string(error.message()).find("Failed to create new solid"), std::string::npos);
        }
        EXPECT_FALSE(resolved);
        EXPECT_TRUE(common.empty() && mine.empty() && theirs.empty());
    }
}

TEST_F(PolygonSplitting, IdenticalPolygonsLeaveNoSeparatePartAndThrow)
{
    clf::Polygon* square = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    clf::Polygon* shifted = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    std::vector<clf::Polygon*> common, mine, theirs;
    std::vector<clf::Polygon::FacetCrossing> crossings;
    try {
        const bool resolved = square->resolveOverlap(*shifted, common, mine, theirs, crossings);
        // Only one outcome is ruled out here: claiming success while neither polygon has a
        // separate part. A plain false or the exception passes.
        EXPECT_FALSE(resolved && mine.empty() && theirs.empty());
    } catch (const clf::Exception& error) {
        EXPECT_NE(std::string(error.message()).find("Failed to create new solid"), std::string::npos);
    }
    // Reached after either outcome, so polygons put into the lists before an exception still get
    // an owner.
    keep(common);
    keep(mine);
    keep(theirs);
}

} // namespace

namespace {

// Degenerate outlines through every query and operation: an answer or an
// exception, never a crash or an endless loop.
TEST_F(PolygonSplitting, DegenerateOutlinesGiveAnswersNotCrashes)
{
    // In order: no corner, one, two, three at the same place, a repeated corner, an outline that
    // crosses itself, and three corners on one line with no area.
    const std::vector<std::vector<XY>> outlines = {
        {},
        {{0, 0}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 0}, {1, 0}, {0, 1}},
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},
        {{0, 0}, {1, 0}, {2, 0}},
    };
    // Surrounds all the outlines and is shared by all rounds, so vertices that one round inserts
    // into it may still be there in the next.
    clf::Polygon* square = polygon({{-1, -1}, {3, -1}, {3, 3}, {-1, 3}});
    clf::ConstructionLine* cut = constructionLine(0.5, -5, 0.5, 5);
    for (const std::vector<XY>& corners : outlines) {
        SCOPED_TRACE(text(corners));
        auto* p = new clf::Polygon;
        for (const XY& c : corners)
            p->addVertex(point(c.first, c.second));
        p->close();
        part.addShape(p);
        const geometry::Point inside(0.5, 0.25, 0);
        // Results are ignored from here on: there is no agreed answer for such outlines, and the
        // calls only have to return.
        p->containsPoint(inside);
        p->isOnBoundary(inside);
        geometry::Vector n;
        p->normal(n);
        geometry::Point moved(0.5, 0, 0);
        p->moveInside(moved, 0.1);
        p->isValidPolygon();
        p->longestEdge();
        p->area();
        p->centroid();
        p->offsetOutline(0.1);
        std::vector<geometry::Point> candidates;
        p->potentialPoints(candidates, geometry::Vector(0.25, 0.25, 0));
        std::vector<geometry::StraightLine> inner;
        p->segmentsInside(geometry::StraightLine(geometry::Point(-1, 0.5, 0), geometry::Point(3, 0.5, 0)), inner);
        int start = 0;
        int end = 0;
        // A segment of no length, which gives the search no direction to go by.
        p->findEdgeOfSegment(geometry::Point(0, 0, 0), geometry::Point(0, 0, 0), start, end);
        // A line without end points, serving only as a place for the result; the call must not
        // read its points first.
        clf::StraightLine out(nullptr, nullptr);
        p->commonEdge(*square, out, 0, 0);
        p->overlaps(*square);
        square->overlaps(*p);
        // The qualified name runs the general facet version, which the plain call on a polygon
        // does not select.
        p->clf::Facet::overlaps(*square);
        clf::Polygon* merged = nullptr;
        clf::StraightLine shared(nullptr, nullptr);
        // The merged polygon is filed only on success; otherwise the pointer may still be null.
        if (p->mergeAcrossEdge(*square, merged, shared))
            part.addShape(merged);
        std::vector<clf::Polygon*> pieces;
        p->splitByLine(*cut, pieces);
        keep(pieces);
        std::vector<clf::Polygon*> common, mine, theirs;
        std::vector<clf::Polygon::FacetCrossing> crossings;
        // An exception is a valid answer here. The lists are declared outside the block so that
        // their contents can be filed in either case.
        try {
            p->resolveOverlap(*square, common, mine, theirs, crossings);
        } catch (const clf::Exception&) {
        }
        keep(common);
        keep(mine);
        keep(theirs);
        try {
            p->updateConcaveHandler();
        } catch (const clf::Exception&) {
        }
    }
}

} // namespace

namespace {

TEST_F(PolygonSplitting, TheGeometryManagerTakesTheCrossingPoints)
{
    std::vector<geometry::Point> added;
    // Stores a copy of the position, not the point, so the comparison holds even if the point is
    // changed later. The hook refers to a local vector and is valid only while this test runs.
    clf::kernelHooks().addPoint = [&added](clf::Point* p) { added.push_back(*p); };
    clf::Polygon* first = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    clf::Polygon* second = polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    std::vector<clf::Polygon*> common, mine, theirs;
    std::vector<clf::Polygon::FacetCrossing> crossings;
    ASSERT_TRUE(first->resolveOverlap(*second, common, mine, theirs, crossings));
    // Each crossing is announced exactly once although both squares use it, and in this fixed
    // order.
    EXPECT_EQ(added, (std::vector<geometry::Point>{geometry::Point(2, 1, 0), geometry::Point(1, 2, 0)}));
    keep(common);
    keep(mine);
    keep(theirs);

    // An existing project point stands for a crossing of the nested case.
    clf::Point* existing = point(4, 11);
    // Answers for one position only, (4, 11). The cut along y = 11 also meets the outer square at
    // (0, 11), and there the null answer means that a new point is needed.
    clf::kernelHooks().findPointAt = [existing](const geometry::Point& p) -> clf::Point* {
        return p == static_cast<geometry::Point&>(*existing) ? existing : nullptr;
    };
    clf::Polygon* outer = polygon({{0, 10}, {4, 10}, {4, 14}, {0, 14}});
    clf::Polygon* inner = polygon({{1, 11}, {2, 11}, {2, 12}, {1, 12}});
    std::vector<clf::Polygon*> c2, a2, b2;
    ASSERT_TRUE(outer->resolveOverlap(*inner, c2, a2, b2, crossings));
    // Finding this very object among the corners shows that no second point was made at the same
    // place.
    EXPECT_NE(outer->indexOfPoint(existing), -1);
    keep(c2);
    keep(a2);
}

TEST_F(PolygonSplitting, ANestedPairWhoseCutCannotBeMadeGivesNoPolygon)
{
    // Refuses to divide any edge, so the cut points of the nested case can be calculated but not
    // inserted into the outer square.
    clf::kernelHooks().splitLine = [](clf::Line*, clf::Point*) { return false; };
    clf::Polygon* outer = polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    clf::Polygon* inner = polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    const std::set<clf::Object*> before = registered();
    std::vector<clf::Polygon*> common, mine, theirs;
    std::vector<clf::Polygon::FacetCrossing> crossings;
    EXPECT_FALSE(outer->resolveOverlap(*inner, common, mine, theirs, crossings));
    EXPECT_TRUE(common.empty() && mine.empty() && theirs.empty());
    // The failed attempt must leave the outer square with its four corners and register nothing
    // new, so a caller can go on with both inputs unchanged.
    EXPECT_EQ(outer->numPoints(), 4);
    EXPECT_EQ(registered(), before) << "the crossing points went again";
}

} // namespace
