/*
 * Exercises the geometry manager on small models: collecting and finding objects, splitting lines,
 * merging points, wording messages and validating. Each test draws with the fixture's helpers,
 * calls the manager and mostly compares the returned objects by pointer. The split history and the
 * pending list outlive a single call, so their tests run a sequence of calls and check the state
 * after each step. The fixture's teardown deletes what is pending and clears the history while the
 * project still exists.
 */
#include "GeometryFixture.h"

#include "clfbase/Exception.h"
#include "kernel/ProjectServices.h"
#include "obj/GeometryValidator.h"

namespace {

using clf::GeometryManager;

TEST_F(GeometryTest, CollectionsTakeVisibleObjectsInContainerOrder)
{
    clf::Point* a = point(0, 0);
    clf::Point* hidden = point(1, 0);
    hidden->hide();
    auto* nested = new clf::Part;
    top->addPart(nested);
    clf::Point* inner = point(2, 0, 0, nested);
    clf::Point* b = point(3, 0);

    std::vector<clf::Point*> points;
    manager().collectPoints(points);
    // The nested part was filed before b, yet its point comes last: the shapes of a part are taken
    // before those of its nested parts.
    EXPECT_EQ(points, (std::vector<clf::Point*>{a, b, inner}));

    // A hidden point is never found: a new one is made at its place.
    clf::Point* made = manager().findOrCreatePoint(1, 0, 0);
    EXPECT_NE(made, hidden);
    EXPECT_EQ(made->x(), 1.0);
    delete made;
    // The place asked for is 1e-7 off in y and still yields b, so the lookup matches within a
    // tolerance and makes no near-twin.
    EXPECT_EQ(manager().findOrCreatePoint(3, 1e-7, 0), b);
    EXPECT_EQ(manager().findPointAt(0, 0, 0, nullptr), a);
    // The last argument is a point to leave out of the search. With a excluded, nothing else lies
    // at the origin.
    EXPECT_EQ(manager().findPointAt(0, 0, 0, a), nullptr);

    // Without a project every collection is empty.
    clf::structuralHooks().projectParts = [] { return nullptr; };
    points.clear();
    manager().collectPoints(points);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(manager().alignAllPolygons());
}

TEST_F(GeometryTest, LinesAtPointsAndTheirDuplicates)
{
    // Two triangles stand on the edge from a to b, c above and d below, so each end has the
    // joining line and one line to each outer point.
    clf::Point* a = point(0, 0);
    clf::Point* b = point(1, 0);
    clf::Point* c = point(0.5, 1);
    clf::Point* d = point(0.5, -1);
    clf::StraightLine* joining = line(a, b);
    clf::StraightLine* ac = line(a, c);
    clf::StraightLine* bc = line(b, c);
    clf::StraightLine* ad = line(a, d);
    clf::StraightLine* db = line(d, b);
    clf::Polygon* triangle = polygon({a, b, c});
    // Lines only, in the order they registered.
    EXPECT_EQ(manager().connectedShapes(a), (std::vector<clf::Line*>{joining, ac, ad}));
    std::vector<clf::Line*> fromA;
    std::vector<clf::Line*> fromB;
    // The joining line goes into neither list. Entries at the same index belong together: ac and
    // bc both end at c, ad and db both end at d, the pairs that would coincide if a and b became
    // one point.
    manager().findDuplicateLines(a, b, fromA, fromB);
    EXPECT_EQ(fromA, (std::vector<clf::Line*>{ac, ad}));
    EXPECT_EQ(fromB, (std::vector<clf::Line*>{bc, db}));

    // A polygon made over points reuses the lines that join them.
    clf::Polygon* made = manager().createPolygon({a, b, c});
    EXPECT_EQ(made->lines(), triangle->lines());
    delete made;
}

TEST_F(GeometryTest, EmptyModelAlignsAndValidates)
{
    std::vector<clf::Facet*> facets;
    manager().collectFacets(facets);
    EXPECT_TRUE(facets.empty());
    EXPECT_TRUE(manager().alignAllPolygons());
    // An empty model has zero area, but it is not reported as too small.
    EXPECT_NO_THROW(manager().validate());
}

TEST_F(GeometryTest, SplitHistoryFollowsSplitsAndForgetsWhatIsGone)
{
    clf::Point* start = point(0, 0);
    clf::Point* end = point(3, 0);
    clf::StraightLine* a = line(start, end);
    ASSERT_TRUE(manager().splitLine(a, point(1, 0)));
    std::vector<clf::Line*> descendants = manager().splitDescendants(a);
    ASSERT_EQ(descendants.size(), 1u);
    auto* b = dynamic_cast<clf::StraightLine*>(descendants[0]);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(manager().splitLine(b, point(2, 0)));
    descendants = manager().splitDescendants(a);
    // The cut at 1 made b out of a, and the cut at 2 made c out of b. The history is followed
    // through b, so asking for a gives both, in the order they were made, and a itself is not
    // among them.
    ASSERT_EQ(descendants.size(), 2u);
    EXPECT_EQ(descendants[0], b);
    clf::Line* c = descendants[1];
    EXPECT_EQ(manager().splitDescendants(b), (std::vector<clf::Line*>{c}));

    // A line destroyed by another path leaves the history.
    delete c;
    EXPECT_EQ(manager().splitDescendants(a), (std::vector<clf::Line*>{b}));
    // A released project leaves nothing behind.
    manager().forgetProjectObjects();
    EXPECT_TRUE(manager().splitDescendants(a).empty());
    delete b;
}

TEST_F(GeometryTest, PendingObjectsGoWithDeletePendingOrWhenDestroyedElsewhere)
{
    clf::Point* keep = point(0, 0);
    clf::Point* remove = point(0, 0);
    line(keep, point(1, 0));
    line(remove, point(0, 1));
    // Merging hides the removed point and queues it. It stays a live object until deletePending
    // runs, which is why it can still be asked for its key below.
    ASSERT_TRUE(manager().mergePoints(keep, remove));
    EXPECT_FALSE(remove->isVisible());
    EXPECT_EQ(manager().pendingList(), (std::vector<clf::Object*>{remove}));
    // The key is read now because the pointer is dangling after the deletion; the lookup by key
    // then shows that the object is gone.
    const int key = remove->key();
    manager().deletePending();
    EXPECT_EQ(clf::List::instance().find(key), nullptr);
    EXPECT_TRUE(manager().pendingList().empty());

    clf::Point* other = point(5, 5);
    clf::Point* twin = point(5, 5);
    ASSERT_TRUE(manager().mergePoints(other, twin));
    // Deleting a pending object directly must also take it off the list, or the next deletePending
    // would meet a destroyed object.
    twin->deleteObject();
    EXPECT_TRUE(manager().pendingList().empty());

    // A released project (its no-project actions) leaves nothing pending.
    clf::GeometryManager::installHooks();
    clf::Point* third = point(7, 7);
    ASSERT_TRUE(manager().mergePoints(point(7, 7), third));
    ASSERT_EQ(manager().pendingList().size(), 1u);
    clf::projectServices().setNoProjectActions();
    EXPECT_TRUE(manager().pendingList().empty());
    manager().deletePending();
    // The point is still registered: releasing the project drops the pending pointers without
    // destroying the objects, and the deletePending call after it has nothing left to delete.
    EXPECT_EQ(clf::List::instance().find(third->key()), third);
}

TEST_F(GeometryTest, MessagesNameTheObjects)
{
    clf::Point* p = point(0, 0);
    p->setName(QStringLiteral("P1"));
    clf::Point* q = point(1, 0);
    q->setName(QStringLiteral("P2"));
    clf::StraightLine* l = line(p, q);
    l->setName(QStringLiteral("L1"));
    // The square makes its own points, two of them at the places of p and q. That does not matter
    // here, since nothing is validated.
    clf::Polygon* first = square(0, 0, 1);
    first->setName(QStringLiteral("Solid 1"));
    clf::Polygon* second = square(2, 0, 1);
    second->setName(QStringLiteral("Solid 2"));
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {manager().lineSplitMessage(l, q, p), "Line has been split into L1 and P2 by P1"},
        {manager().deletedMessage(l), "L1 has been deleted"},
        {manager().mergedMessage(q, p), "P2 has been merged into P1"},
        {manager().polygonsMergedMessage(first, second, l, first),
         "Solid 1 and Solid 2 have been merged into Solid 1 by deleteing L1"},
        {manager().polygonSplitMessage(first, l, {first, second}),
         "Polygon has been split into Solid 1 Solid 2 by L1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));
}

TEST_F(GeometryTest, ValidateRaisesTheFailingCodeWithItsText)
{
    // The areas are 0.1 * 0.1 = 0.01, which raises the warning 1026, and 0.01 * 0.01 = 0.0001,
    // which raises 1024. The flag is 1 for the warning and arrives as the exception's detail code.
    const struct {
        double side;
        int code;
        int flag;
    } cases[] = {{0.1, 1026, 1}, {0.01, 1024, 0}};
    for (const auto& c : cases) {
        // The offset keeps the squares apart, the first starting at x = 1 and the second at x =
        // 0.1, because the first one's points stay visible after its row.
        clf::Polygon* solid = square(10 * c.side, 0, c.side);
        try {
            manager().validate();
            ADD_FAILURE() << "no exception for side " << c.side;
        } catch (const clf::Exception& error) {
            bool warning = false;
            clf::GeometryValidator validator;
            EXPECT_EQ(QString::fromUtf8(error.message()),
                      QStringLiteral("Defective geometry encountered - ") + validator.message(c.code, warning));
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.detailCode(), c.flag);
        }
        // Left visible, this square would add its 0.01 to the next row's area, and the total would
        // no longer be the tiny one that row needs.
        solid->hide();
    }
}

// A derived manager made first is the one instance() answers.
class CountingManager : public GeometryManager
{
public:
    // Counts the call and passes it on, so the base still does its own work with the line.
    void addLine(clf::Line* line) override
    {
        ++lines;
        GeometryManager::addLine(line);
    }
    int lines = 0;
};

TEST_F(GeometryTest, DerivedManagerIsTheInstanceAndItsHooksRun)
{
    // The existing manager has to go first, since instance() would keep answering it. SetUp
    // configured that one, so the derived manager runs with its own defaults. When it leaves
    // scope, the fixture's teardown calls instance() again and needs a new manager from it.
    auto* previous = GeometryManager::instance();
    delete previous;
    CountingManager derived;
    EXPECT_EQ(GeometryManager::instance(), &derived);
    clf::StraightLine* l = line(point(0, 0), point(2, 0));
    ASSERT_TRUE(derived.splitLine(l, point(1, 0)));
    // The base onLineSplit adds the new line.
    EXPECT_EQ(derived.lines, 1);
    for (clf::Line* made : derived.splitDescendants(l))
        delete made;
    derived.forgetProjectObjects();
}

} // namespace
