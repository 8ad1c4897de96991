/*
 * Checks the edits a geometry manager makes to a connected model: merging points, splitting lines,
 * deleting vertices and edges, and closing or overlapping polygons. Objects replaced by a merge go
 * on a pending list and live until deletePending(), so tests look at that list, at live object
 * counts and at the text in output. Refused edits must leave these untouched apart from the
 * message. The overlap tests replace the fixture's manager by one that files new polygons in the
 * part, then compare the number and total area of the resulting facets.
 */
#include "GeometryFixture.h"

#include "shape/ConstructionLine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

// A snapshot of the part's lines for membership tests. An entry that is not a Line would go in as
// null.
std::set<clf::Line*> linesOf(clf::Part* part)
{
    std::set<clf::Line*> lines;
    for (int i = 0; i < part->lines()->count(); ++i)
        lines.insert(dynamic_cast<clf::Line*>(part->lines()->at(i)));
    return lines;
}

// The area the facets cover, each counted once.
double totalArea(const std::vector<clf::Facet*>& facets)
{
    // Absolute values, so a facet with a negative area cannot cancel another.
    double area = 0.0;
    for (clf::Facet* facet : facets)
        area += std::fabs(facet->area());
    return area;
}

TEST_F(GeometryTest, MergingPointsNeedsTheSameHeight)
{
    // Height gets no tolerance: even 1e-9 apart the merge is refused, and nothing is queued for
    // deletion.
    for (double dz : {1e-9, 1e-3}) {
        clf::Point* a = point(0, 0, 0);
        clf::Point* b = point(0, 0, dz);
        EXPECT_FALSE(manager().mergePoints(a, b)) << dz;
        EXPECT_TRUE(manager().pendingList().empty()) << dz;
    }
}

TEST_F(GeometryTest, CoincidentPointsMergeOrSplitALine)
{
    clf::Point* given = point(0, 0);
    clf::Point* twin = point(0, 0);
    // Puts the twin in use, so merging has to take it out of a line and not just drop a loose
    // point.
    line(twin, point(0, 1));
    bool changed = false;
    manager().mergeCoincidentPoints(given, changed);
    EXPECT_TRUE(changed);
    // The given point survives and its twin is queued. It stays alive until the next call.
    EXPECT_EQ(manager().pendingList(), (std::vector<clf::Object*>{twin}));
    manager().deletePending();

    // No other point lies at (3, 0), so here the point cuts the line it lies on. The old line
    // keeps the part from (2, 0) to (3, 0), and a new one starts at the point.
    clf::StraightLine* l = line(point(2, 0), point(4, 0));
    l->setName(QStringLiteral("L1"));
    clf::Point* middle = point(3, 0);
    middle->setName(QStringLiteral("P"));
    changed = false;
    output.clear();
    manager().mergeCoincidentPoints(middle, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(l->lastPoint(), middle);
    const std::vector<clf::Line*> made = manager().splitDescendants(l);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->firstPoint(), middle);
    ASSERT_EQ(output.size(), 1);
    // Only the start and the end of the message are compared, because the name of the new line
    // between them is not fixed by the test.
    EXPECT_TRUE(output[0].startsWith(QStringLiteral("Line has been split into L1 and "))) << output[0].toStdString();
    EXPECT_TRUE(output[0].endsWith(QStringLiteral(" by P")));
    delete made[0];

    // An equal point never splits a line, even when the merge is refused.
    clf::StraightLine* other = line(point(10, 0), point(12, 0));
    clf::Point* on = point(11, 0, 0);
    // Raised by 1e-9, this point still counts as equal, but its height makes the merge fail. The
    // line through (11, 0) must then stay whole.
    point(11, 0, 0)->setZ(1e-9);
    changed = false;
    manager().mergeCoincidentPoints(on, changed);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(manager().splitDescendants(other).empty());
}

TEST_F(GeometryTest, AFailedSplitIsLoggedUnlessTheProjectEvolves)
{
    for (bool evolving : {false, true}) {
        // Captured by value, so the hook holds its own copy of the loop variable.
        clf::structuralHooks().isProjectEvolving = [evolving] { return evolving; };
        clf::StraightLine* l = line(point(0, 0), point(2, 0));
        output.clear();
        // (1, 1) lies 1 away from the line. The split fails in both rounds, and only the message
        // depends on whether the project evolves.
        EXPECT_FALSE(manager().splitLine(l, point(1, 1))) << evolving;
        EXPECT_EQ(output, evolving ? QStringList() : QStringList{"Could not split"}) << evolving;
        EXPECT_TRUE(manager().splitDescendants(l).empty()) << evolving;
    }
}

TEST_F(GeometryTest, DeletingAVertex)
{
    // A vertex on the straight line between its neighbours: merged into the
    // far end of its first line, one edge left between the neighbours.
    clf::Point* a = point(0, 0);
    clf::Point* b = point(2, 0);
    clf::Point* c = point(2, 2);
    clf::Point* d = point(0, 2);
    clf::Point* onEdge = point(1, 0);
    clf::Polygon* pentagon = polygon({a, onEdge, b, c, d});
    // The vertex (1, 0) lies between a and b, so removing it takes the polygon from 5 points to 4
    // without changing its outline, and a and b then share an edge.
    ASSERT_TRUE(manager().deleteShape(onEdge));
    EXPECT_EQ(pentagon->numPoints(), 4);
    EXPECT_EQ(pentagon->indexOfPoint(onEdge), -1);
    EXPECT_NE(a->sharedLine(b), nullptr);
    manager().deletePending();

    // A triangle's vertex is refused, and the refusal leaves no line behind.
    clf::Point* t = point(5, 5);
    polygon({point(4, 4), point(6, 4), t});
    // Counted after the triangle is built, so a helper line made during the attempt and left
    // behind would show up as a difference.
    const int before = liveObjects();
    EXPECT_FALSE(manager().deleteShape(t));
    EXPECT_EQ(liveObjects(), before);
    EXPECT_TRUE(manager().pendingList().empty());

    // A point on fewer than two lines goes only when nothing is built on it.
    clf::Point* lone = point(9, 9);
    // The key is read while the point exists; afterwards the pointer must not be followed.
    const int key = lone->key();
    EXPECT_TRUE(manager().deleteShape(lone));
    EXPECT_EQ(clf::List::instance().find(key), nullptr);
    // This point also lies on fewer than two lines, but the line depends on it, so the deletion is
    // refused.
    clf::Point* end = point(8, 8);
    line(end, point(8, 9));
    EXPECT_FALSE(manager().deleteShape(end));
}

TEST_F(GeometryTest, DeletingTheLineBetweenTwoRectanglesMergesThem)
{
    // Two unit squares side by side. They share the edge from b (1, 0) to e (1, 1), and both ends
    // of that edge remain corners of the merged outline.
    clf::Point* a = point(0, 0);
    clf::Point* b = point(1, 0);
    clf::Point* c = point(2, 0);
    clf::Point* d = point(2, 1);
    clf::Point* e = point(1, 1);
    clf::Point* f = point(0, 1);
    clf::Polygon* left = polygon({a, b, e, f});
    clf::Polygon* right = polygon({b, c, d, e});
    left->setName(QStringLiteral("Solid 1"));
    right->setName(QStringLiteral("Solid 2"));
    clf::StraightLine* shared = b->sharedLine(e);
    shared->setName(QStringLiteral("L5"));
    // Taken before the deletion, to tell edges that were reused from edges that were made on the
    // way.
    const std::set<clf::Line*> held = linesOf(top);
    const int before = liveObjects();
    output.clear();

    ASSERT_TRUE(manager().deleteShape(shared));
    std::vector<clf::Object*> pending = manager().pendingList();
    // Both originals are queued but still alive, which is why the live count below goes up by one
    // and does not fall.
    EXPECT_EQ(pending, (std::vector<clf::Object*>{left, right}));
    // The merged polygon is the one new object.
    EXPECT_EQ(liveObjects(), before + 1);
    ASSERT_EQ(output.size(), 1);
    EXPECT_TRUE(output[0].startsWith(QStringLiteral("Solid 1 and Solid 2 have been merged into ")));
    EXPECT_TRUE(output[0].endsWith(QStringLiteral(" by deleteing L5")));

    // Found through the points it uses.
    clf::Polygon* merged = nullptr;
    // a is a corner of the left square and not of the right one. The left square is still pending
    // and observes a as well, so it has to be passed over.
    for (int i = 0; i < a->observers()->count(); ++i)
        if (auto* p = dynamic_cast<clf::Polygon*>(a->observers()->at(i)); p && p != left)
            merged = p;
    ASSERT_NE(merged, nullptr);
    // The outline keeps six corners, since b and e stay in it although they lie on straight sides.
    EXPECT_EQ(merged->numPoints(), 6);
    for (clf::Line* edge : merged->lines()) {
        EXPECT_TRUE(held.count(edge)) << "an edge the model did not hold";
        EXPECT_NE(edge, shared);
    }
    // The queued originals go first, then the merged polygon, which the test deletes itself.
    manager().deletePending();
    delete merged;
}

TEST_F(GeometryTest, DeletingLines)
{
    // A line of no facet simply goes.
    clf::StraightLine* free = line(point(0, 5), point(1, 5));
    const int key = free->key();
    EXPECT_TRUE(manager().deleteShape(free));
    EXPECT_EQ(clf::List::instance().find(key), nullptr);

    // A construction line leaves the project's construction lines and goes.
    std::vector<clf::Shape*> removed;
    // Records what the manager hands over, so the test can see that the project was told before
    // the line went.
    clf::structuralHooks().removeConstructionLine = [&removed](clf::Shape* shape) { removed.push_back(shape); };
    auto* construction = new clf::ConstructionLine(geometry::Point(0, 0, 0), geometry::Point(1, 1, 0), true);
    const int constructionKey = construction->key();
    EXPECT_TRUE(manager().deleteShape(construction));
    // Compares addresses only; the line has already been deleted at this point.
    EXPECT_EQ(removed, (std::vector<clf::Shape*>{construction}));
    EXPECT_EQ(clf::List::instance().find(constructionKey), nullptr);

    // A pentagon edge B-A whose second merge a triangle on the next edge
    // would refuse: refused at once, nothing changed and no line added.
    clf::Point* a = point(0, 0);
    clf::Point* b = point(2, 0);
    clf::Point* n = point(3, 1);
    clf::Point* c = point(2, 3);
    clf::Point* d = point(0, 2);
    clf::Polygon* pentagon = polygon({a, b, n, c, d});
    polygon({b, point(3, -1), n});
    // Taken with both polygons in place. The comparison after the refusal catches a first merge
    // that was carried out and then not undone.
    const int before = liveObjects();
    output.clear();
    EXPECT_FALSE(manager().deleteShape(a->sharedLine(b)));
    EXPECT_EQ(pentagon->numPoints(), 5);
    EXPECT_TRUE(manager().pendingList().empty());
    EXPECT_TRUE(output.isEmpty());
    EXPECT_EQ(liveObjects(), before);

    // Without the triangle the edge goes: both its ends leave the pentagon.
    clf::Point* p = point(10, 0);
    clf::Point* q = point(12, 0);
    clf::Polygon* other = polygon({p, q, point(13, 1), point(12, 3), point(10, 2)});
    EXPECT_TRUE(manager().deleteShape(p->sharedLine(q)));
    // Five corners less the two ends of the deleted edge leave a triangle, still a valid polygon.
    EXPECT_EQ(other->numPoints(), 3);
    EXPECT_EQ(other->indexOfPoint(p), -1);
    EXPECT_EQ(other->indexOfPoint(q), -1);
}

TEST_F(GeometryTest, ClosingPolygonsThatAreRefused)
{
    // Stays in the model through the three cases: the first is drawn on its points and the third
    // overlaps it.
    clf::Polygon* existing = square(0, 0, 1);
    const std::vector<clf::Point*> corners = existing->points();
    // make is a function so that a polygon is drawn only after the overlap setting of its case is
    // in place. The second polygon runs (5, 5), (6, 6), (6, 5), (5, 6), so its first and third
    // sides cross. The third covers the quarter from (0.5, 0.5) to (1, 1) of the existing square.
    const struct {
        const char* what;
        bool resolve;
        std::function<clf::Polygon*()> make;
        const char* message;
    } cases[] = {
        {"over the points of a polygon", true,
         [&] {
             // Built from the existing polygon's own point objects, so the two coincide in
             // identity and not just in position.
             auto* again = new clf::Polygon;
             for (clf::Point* corner : corners)
                 again->addVertex(corner);
             again->close();
             top->addShape(again);
             return again;
         },
         "You cannot create solids that coincide entirely with existing solids. Note that you may apply multiple "
         "material properties to a single object."},
        {"inside out", true, [&] { return polygon({point(5, 5), point(6, 6), point(6, 5), point(5, 6)}); },
         "Illegal action: attempt to create invalid solid"},
        {"overlapping while overlaps are refused", false, [&] { return square(0.5, 0.5, 1); },
         "Illegal action: attempt to overlap solids"},
    };
    for (const auto& c : cases) {
        manager().resolveOverlaps = c.resolve;
        clf::Polygon* drawn = c.make();
        // A refused polygon is deleted within the check itself, with no wait for deletePending(),
        // so the key has to be read first.
        const int key = drawn->key();
        output.clear();
        bool changed = false;
        EXPECT_FALSE(manager().checkPolygon(drawn, changed)) << c.what;
        EXPECT_EQ(output, QStringList{QString::fromLatin1(c.message)}) << c.what;
        EXPECT_EQ(clf::List::instance().find(key), nullptr) << c.what;
    }
}

// A manager that files new polygons in the part, as the layers above do.
class FilingManager : public clf::GeometryManager
{
public:
    explicit FilingManager(clf::Part* part) : part_(part) {}
    void addPolygon(clf::Polygon* polygon) override
    {
        // Pieces may reuse edges that already have a parent, so only those without one are added.
        // The polygon itself is filed by the same rule, and then the base does its own part.
        for (clf::Line* edge : polygon->lines())
            if (!edge->parent())
                part_->addShape(edge);
        if (!polygon->parent())
            part_->addShape(polygon);
        GeometryManager::addPolygon(polygon);
    }

private:
    // Not owned; the project holds the part.
    clf::Part* part_;
};

TEST_F(GeometryTest, ClosingAnOverlappingPolygonReplacesBothByTheirPieces)
{
    // The fixture's manager goes before another is made, and the hooks are installed again so that
    // the model talks to the new one.
    delete clf::GeometryManager::instance();
    FilingManager filing(top);
    clf::GeometryManager::installHooks();
    // The squares cover (0, 0) to (2, 2) and (1, 1) to (3, 3) and overlap in one unit square.
    clf::Polygon* first = square(0, 0, 2);
    clf::Polygon* second = square(1, 1, 2);
    const int firstKey = first->key();
    const int secondKey = second->key();
    bool changed = false;
    EXPECT_TRUE(filing.checkPolygon(second, changed));
    EXPECT_TRUE(changed);
    // Both originals are gone as soon as the check returns, without a call to deletePending().
    EXPECT_EQ(clf::List::instance().find(firstKey), nullptr);
    EXPECT_EQ(clf::List::instance().find(secondKey), nullptr);
    std::vector<clf::Facet*> facets;
    filing.collectFacets(facets);
    // The common square of area 1 and two corner shapes of area 3. The total is 4 + 4 - 1 = 7, so
    // the overlap counts once.
    ASSERT_EQ(facets.size(), 3u);
    EXPECT_NEAR(totalArea(facets), 7.0, 1e-9);
    clf::Facet* a = nullptr;
    clf::Facet* b = nullptr;
    EXPECT_FALSE(filing.findOverlappingPair(a, b));
    filing.deletePending();
    filing.forgetProjectObjects();
}

TEST_F(GeometryTest, SplittingAPolygonByALineAddsItsPiecesAndKeepsIt)
{
    delete clf::GeometryManager::instance();
    FilingManager filing(top);
    clf::GeometryManager::installHooks();
    clf::Polygon* solid = square(0, 0, 2);
    // Runs from y = -1 to y = 3 at x = 1, past both sides of the square, and cuts it into halves
    // of area 2.
    clf::ConstructionLine across(geometry::Point(1, -1, 0), geometry::Point(1, 3, 0), true);
    ASSERT_TRUE(filing.splitPolygonByLine(solid, &across));
    std::vector<clf::Facet*> facets;
    filing.collectFacets(facets);
    // The original stays first in the list and the two halves come after it. Unlike the resolving
    // of an overlap, this split does not remove the polygon it cuts.
    ASSERT_EQ(facets.size(), 3u);
    EXPECT_EQ(facets[0], solid);
    EXPECT_EQ(solid->numPoints(), 4);
    EXPECT_NEAR(std::fabs(facets[1]->area()) + std::fabs(facets[2]->area()), 4.0, 1e-9);

    // At x = 5 the line misses the square, so there is nothing to split.
    clf::ConstructionLine outside(geometry::Point(5, -1, 0), geometry::Point(5, 3, 0), true);
    EXPECT_FALSE(filing.splitPolygonByLine(solid, &outside));
    filing.forgetProjectObjects();
}

// A polygon inside another (a hole drawn in a slab) is resolved in two
// passes: the outer one is cut along the inner one's first edge, then the
// piece holding the inner one is resolved against it. The first pass's
// pieces still overlap, and that is no overlap come back.
TEST_F(GeometryTest, APolygonInsideAnotherIsResolvedInTwoPasses)
{
    // Each drawing answers its last polygon, which a closing row checks as
    // the window does a polygon just drawn.
    const struct {
        const char* name;
        std::function<clf::Polygon*(GeometryTest&)> draw;
        bool closing;
        double inner;
    } rows[] = {
        {"a square inside a square", [](GeometryTest& t) { t.square(0, 0, 10); return t.square(3, 3, 3); }, false,
         9.0},
        {"the inner one drawn first", [](GeometryTest& t) { t.square(3, 3, 3); return t.square(0, 0, 10); }, false,
         9.0},
        {"its first edge's line through the outer corners",
         [](GeometryTest& t) {
             // The triangle's first edge lies on y = x, which also runs through the outer corners
             // (0, 0) and (10, 10), so the cut passes exactly through existing vertices. Its area
             // is 4 * 3 / 2 = 6.
             t.square(0, 0, 10);
             return t.polygon({t.point(2, 2), t.point(5, 5), t.point(2, 6)});
         },
         false, 6.0},
        {"a square inside a square inside a square",
         [](GeometryTest& t) {
             t.square(0, 0, 10);
             t.square(2, 2, 6);
             return t.square(4, 4, 2);
         },
         false, 4.0},
        {"the inner one closed last", [](GeometryTest& t) { t.square(0, 0, 10); return t.square(3, 3, 3); }, true,
         9.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A row starts from a new project, part and manager, so that solids of the row before
        // cannot take part. The part has to exist before the manager that files into it.
        delete clf::GeometryManager::instance();
        project = std::make_unique<clf::Part>();
        top = new clf::Part;
        project->addPart(top);
        FilingManager filing(top);
        clf::GeometryManager::installHooks();
        clf::Polygon* last = row.draw(*this);
        output.clear();
        bool changed = false;
        // Standard output has to stay empty, as an overlap that cannot be resolved is reported
        // there.
        testing::internal::CaptureStdout();
        // A closing row checks the polygon just drawn; the others let the manager look for
        // overlapping pairs itself.
        EXPECT_TRUE(row.closing ? filing.checkPolygon(last, changed) : filing.checkOverlapping(true, changed));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(changed);
        EXPECT_FALSE(output.contains(
            QStringLiteral("Error in overlap checking, two or more solids exist in the same space.")));
        clf::Facet* a = nullptr;
        clf::Facet* b = nullptr;
        EXPECT_FALSE(filing.findOverlappingPair(a, b));
        std::vector<clf::Facet*> facets;
        filing.collectFacets(facets);
        double area = 0.0;
        int inner = 0;
        for (clf::Facet* facet : facets) {
            area += std::fabs(facet->area());
            // Counts the facets whose area equals the inner one's within 1e-9.
            inner += std::fabs(std::fabs(facet->area()) - row.inner) < 1e-9 ? 1 : 0;
        }
        // The outer square is 10 by 10 and contains the others, so a region counted twice would
        // push the sum above 100.
        EXPECT_NEAR(area, 100.0, 1e-9) << "the outer one's area, once";
        EXPECT_GE(inner, 1) << "the inner one stays a solid of its own";
        filing.deletePending();
        filing.forgetProjectObjects();
    }
}

// A piece of a decomposition may be a solid already there, which the pair
// overlapped too: it is kept once, for two coinciding solids are never
// found overlapping again.
TEST_F(GeometryTest, APieceThatIsASolidAlreadyThereIsKeptOnce)
{
    delete clf::GeometryManager::instance();
    FilingManager filing(top);
    clf::GeometryManager::installHooks();
    // The corner points are shared, so the piece left at the foot of the strip runs over the same
    // point objects as the square drawn there.
    clf::Point* low[] = {point(0, 0), point(2, 0)};
    clf::Point* mid[] = {point(0, 2), point(2, 2)};
    // The strip is met first by the square across its middle; what is left
    // at its foot is the square drawn there.
    polygon({low[0], low[1], point(2, 6), point(0, 6)});
    // Covers the middle of the strip, from y = 2 to y = 4. Taking it out leaves a head from 4 to 6
    // and a foot from 0 to 2.
    polygon({mid[0], mid[1], point(2, 4), point(0, 4)});
    clf::Polygon* foot = polygon({low[0], low[1], mid[1], mid[0]});
    bool changed = false;
    EXPECT_TRUE(filing.checkOverlapping(true, changed));
    std::vector<clf::Facet*> facets;
    filing.collectFacets(facets);
    // Foot, middle and head have area 4 each, 12 together. A second copy of the foot would give
    // four facets and 16.
    EXPECT_EQ(facets.size(), 3u);
    EXPECT_NE(std::find(facets.begin(), facets.end(), foot), facets.end()) << "the solid that was there stays";
    EXPECT_NEAR(totalArea(facets), 12.0, 1e-9);
    filing.deletePending();
    filing.forgetProjectObjects();
}

// Three squares that cross one another each hold a fourth: it lies three
// levels deeper than any of them, so the overlap loop leaves it to the end,
// and resolves it there.
TEST_F(GeometryTest, ASquareInsideThreeThatCrossIsResolvedLast)
{
    delete clf::GeometryManager::instance();
    FilingManager filing(top);
    clf::GeometryManager::installHooks();
    square(0, 0, 6);
    square(2, 2, 6);
    polygon({point(3, 1), point(9, 1), point(9, 7), point(3, 7)});
    // Covers (4, 3) to (5, 4), which lies within the three larger squares.
    square(4, 3, 1);
    bool changed = false;
    EXPECT_TRUE(filing.checkOverlapping(true, changed));
    EXPECT_FALSE(output.contains(
        QStringLiteral("Error in overlap checking, two or more solids exist in the same space.")));
    clf::Facet* a = nullptr;
    clf::Facet* b = nullptr;
    EXPECT_FALSE(filing.findOverlappingPair(a, b));
    std::vector<clf::Facet*> facets;
    filing.collectFacets(facets);
    double area = 0.0;
    int inner = 0;
    for (clf::Facet* facet : facets) {
        area += std::fabs(facet->area());
        inner += std::fabs(std::fabs(facet->area()) - 1.0) < 1e-9 ? 1 : 0;
    }
    // By inclusion and exclusion: 3 * 36 for the squares, less 16, 15 and 25 for the pairs, plus
    // 12 for what the three have in common, gives 64.
    EXPECT_NEAR(area, 64.0, 1e-9) << "the three squares' union, once";
    EXPECT_EQ(inner, 1) << "the square inside stays a solid of its own";
    filing.deletePending();
    filing.forgetProjectObjects();
}

// A manager whose layer keeps the polygons that overlapped beside their
// pieces: the overlap loop must still end.
class KeepingManager : public FilingManager
{
public:
    using FilingManager::FilingManager;
    void afterPolygonSplit(clf::Polygon* first, clf::Polygon* second, std::vector<clf::Polygon*> common,
                           std::vector<clf::Polygon*> firstOnly, std::vector<clf::Polygon*> secondOnly,
                           bool& deleteOriginals) override
    {
        // The flag is a reference, cleared before the call is passed on so that the base works
        // with the refusal and the caller sees it too.
        deleteOriginals = false;
        FilingManager::afterPolygonSplit(first, second, common, firstOnly, secondOnly, deleteOriginals);
    }
};

TEST_F(GeometryTest, OverlapLoopsEndWhenTheirPiecesStillOverlap)
{
    delete clf::GeometryManager::instance();
    KeepingManager keeping(top);
    clf::GeometryManager::installHooks();
    // The same two squares that resolve into three pieces above. Here the originals stay beside
    // the pieces and go on overlapping them.
    square(0, 0, 2);
    square(1, 1, 2);
    output.clear();
    bool changed = false;
    testing::internal::CaptureStdout();
    // The loop has to give up and answer false. It reports this twice, as an error on standard
    // output and as a message in output.
    EXPECT_FALSE(keeping.checkOverlapping(true, changed));
    EXPECT_TRUE(QString::fromStdString(testing::internal::GetCapturedStdout())
                    .startsWith(QStringLiteral("clf::Error: the overlap could not be resolved in function "
                                               "clf::GeometryManager::checkOverlapping")));
    // Pieces were added before the loop gave up, so the model counts as changed although the check
    // failed.
    EXPECT_TRUE(changed);
    EXPECT_TRUE(output.contains(QStringLiteral("Error in overlap checking, two or more solids exist in the same space.")));
    keeping.forgetProjectObjects();
}

} // namespace
