/*
 * Checks nodes, the load terms of the segment between two nodes, and the records that make or move
 * points and undo the move. Load terms are compared with hand-worked numbers and with a second
 * calculation by LoadMoments. The point tests run with an application and a project and also check
 * how long a point made by a record lives. The last test deals with path texts.
 */
#include "BatchSupport.h"

#include "geometry/Point.h"
#include "shape/Node.h"
#include "shape/NodeList.h"
#include "kernel/PathFunctions.h"
#include "shape/PointMove.h"
#include "shape/PointPosition.h"
#include "kernel/Project.h"
#include "kernelObj/List.h"
#include "shape/Point.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using batchtest::ApplicationHolder;

clf::Node nodeAt(double x, double y, double v1 = 0, double v2 = 0, double v3 = 0)
{
    clf::Node node;
    node.setX(x);
    node.setY(y);
    node.setLoadingValue1(v1);
    node.setLoadingValue2(v2);
    node.setLoadingValue3(v3);
    return node;
}

// Both ends carry equal values, so their differences drop out and the geometry alone remains. The
// area below the diagonal is 0.5, giving force -0.5. Its first moments, -1/3 and -1/6, taken about
// the segment's middle (0.5, 0.5) become -1/3 + 1/4 = -1/12 and -1/6 + 1/4 = 1/12.
TEST(NodeLoadingTerms, DiagonalSegmentWithEqualValues)
{
    const clf::Node a = nodeAt(0, 0, 2, 3, 4);
    const clf::Node b = nodeAt(1, 1, 2, 3, 4);
    // Filled with other numbers first, so that a field left unwritten by loadingTerms is noticed.
    clf::LoadMoments result(9, 9, 9);
    result.setValue(7);
    a.loadingTerms(result, b);
    EXPECT_DOUBLE_EQ(result.value(), 0.0);
    EXPECT_DOUBLE_EQ(result.leftValue(), 0.0);
    EXPECT_DOUBLE_EQ(result.rightValue(), 0.0);
    EXPECT_DOUBLE_EQ(result.force(), -0.5);
    EXPECT_DOUBLE_EQ(result.xMoment(), -1.0 / 12.0);
    EXPECT_DOUBLE_EQ(result.yMoment(), 1.0 / 12.0);
    EXPECT_DOUBLE_EQ(a.loadingTerm(b), -0.5);
}

TEST(NodeLoadingTerms, MatchTheStripRecordOfTheSameSegment)
{
    struct Segment {
        double ax, ay, bx, by;
        double a1, a2, a3, b1, b2, b3;
    };
    // The rows cover a segment without values, a falling one with mixed signs, and a vertical one
    // where x does not change.
    const Segment segments[] = {{0, 0, 1, 1, 0, 0, 0, 0, 0, 0},
                                {1, 2, 4, -1, 0.5, 1, 2, 3, -4, 5},
                                {-2, 3, -2, 7, 1, 1, 1, 2, 2, 2}};
    for (const Segment& s : segments) {
        const clf::Node a = nodeAt(s.ax, s.ay, s.a1, s.a2, s.a3);
        const clf::Node b = nodeAt(s.bx, s.by, s.b1, s.b2, s.b3);
        clf::LoadMoments terms;
        a.loadingTerms(terms, b);
        const clf::LoadMoments strip(s.ax, s.ay, s.bx, s.by, clf::LoadMoments(s.a1, s.a2, s.a3),
                                     clf::LoadMoments(s.b1, s.b2, s.b3), true);
        EXPECT_NEAR(terms.force(), strip.force(), 1e-12 * (1 + std::fabs(strip.force())));
        EXPECT_NEAR(terms.xMoment(), strip.xMoment(), 1e-12 * (1 + std::fabs(strip.xMoment())));
        EXPECT_NEAR(terms.yMoment(), strip.yMoment(), 1e-12 * (1 + std::fabs(strip.yMoment())));
    }
}

// With equal x there is no area under the segment, so force is 4 - 1 = 3. The moments are the
// differences 8 and 17 less the force times the middle point (2, 3), which gives 2 and 8.
TEST(NodeLoadingTerms, SameAbscissaLeavesTheValueDifferences)
{
    const clf::Node a = nodeAt(2, 1, 1, 2, 3);
    const clf::Node b = nodeAt(2, 5, 4, 10, 20);
    clf::LoadMoments result;
    a.loadingTerms(result, b);
    EXPECT_DOUBLE_EQ(result.force(), 3.0);
    EXPECT_DOUBLE_EQ(result.xMoment(), 8.0 - 2.0 * 3.0);
    EXPECT_DOUBLE_EQ(result.yMoment(), 17.0 - 3.0 * 3.0);
}

TEST(NodeBase, CopiesItsDataAndTakesOverTermRecords)
{
    clf::Node node(geometry::Point(1, 2, 3));
    EXPECT_DOUBLE_EQ(node.z(), 3.0);
    node.setMaskRecords({{1, 2, 3, 4}});
    std::vector<clf::LoadMoments> records(2);
    // The records are taken over, not copied: the caller's vector is empty afterwards and cannot
    // be used for a second node.
    node.setTermRecords(records);
    EXPECT_TRUE(records.empty());
    const clf::Node copy(node);
    EXPECT_EQ(copy.termRecords().size(), 2u);
    EXPECT_EQ(copy.maskRecord(0)[3], 4);
    EXPECT_DOUBLE_EQ(copy.y(), 2.0);
}

class PointMoves : public ::testing::Test {
protected:
    ApplicationHolder<> app{QStringList(), true};
    clf::Project* project = app->createProject();
};

// redo reports what it did: 0 for nothing, 1 for moving an existing point, 2 for making one.
TEST_F(PointMoves, RedoAndUndoOfOneRecord)
{
    auto* point = new clf::Point(1, 2, 0);
    clf::PointMove unchanged(point);
    EXPECT_EQ(unchanged.redo(), 0);
    EXPECT_EQ(unchanged.key(), clf::List::instance().keyOf(point));

    // An empty record makes its point, then moves it no more.
    clf::PointMove empty;
    EXPECT_EQ(empty.redo(), 2);
    ASSERT_NE(empty.point(), nullptr);
    EXPECT_DOUBLE_EQ(empty.point()->x(), 0.0);
    EXPECT_EQ(empty.redo(), 0);

    clf::PointMove edit(point);
    edit.setNewPosition(4, 2);
    EXPECT_EQ(edit.redo(), 1);
    EXPECT_DOUBLE_EQ(point->x(), 4.0);
    edit.undo();
    EXPECT_DOUBLE_EQ(point->x(), 1.0);
    EXPECT_DOUBLE_EQ(point->y(), 2.0);

    clf::PointMove made(5, 6);
    EXPECT_EQ(made.redo(), 2);
    clf::Point* madePoint = made.point();
    ASSERT_NE(madePoint, nullptr);
    EXPECT_DOUBLE_EQ(madePoint->y(), 6.0);

    delete point;
    EXPECT_EQ(edit.point(), nullptr);
    edit.undo(); // the point is gone: nothing happens
}

TEST_F(PointMoves, MadePointGoesWithTheLastCopyOfItsRecord)
{
    int key = 0;
    {
        // kept outlives made, so the point must survive the end of the inner block and go with the
        // outer one. The key is saved as a number so that it can be looked up after that.
        clf::PointMove kept;
        {
            clf::PointMove made(5, 6);
            ASSERT_EQ(made.redo(), 2);
            key = made.key();
            kept = made;
        }
        ASSERT_NE(kept.point(), nullptr);
        EXPECT_EQ(kept.point()->key(), key);
        EXPECT_DOUBLE_EQ(kept.point()->x(), 5.0);
    }
    EXPECT_EQ(clf::List::instance().find(key), nullptr);
}

TEST_F(PointMoves, NodeListsMakeNodesThroughTheProject)
{
    clf::NodeList list;
    std::vector<clf::LoadMoments> values(3);
    clf::Node* node = list.addNode(1, 2, 3, {{0, 1, 2, 3}}, 4, 5, 6, values, false);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->flag());
    EXPECT_DOUBLE_EQ(node->loadingValue3(), 6.0);
    EXPECT_EQ(node->termRecords().size(), 3u);
    list.addNodeAtPoint(geometry::Point(7, 8, 9), true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list.back()->z(), 9.0);
    EXPECT_TRUE(list.back()->maskRecords().empty());
    list.deleteAll();
    EXPECT_TRUE(list.empty());
}

TEST_F(PointMoves, PositionPointsFollowTheirShape)
{
    // Declared before the positions, so that those go first.
    const auto ownerPoint = std::make_unique<clf::Point>(0, 0, 0);
    const auto firstPoint = std::make_unique<clf::Point>(0, 0, 0);
    const auto secondPoint = std::make_unique<clf::Point>(10, 0, 0);
    const auto placedPoint = std::make_unique<clf::Point>(2.5, 0, 0);
    clf::Point* owner = ownerPoint.get();
    clf::Point* first = firstPoint.get();
    clf::Point* second = secondPoint.get();
    clf::Point* placed = placedPoint.get();
    auto* list = clf::createPositionPoints(owner);
    EXPECT_EQ(list->name().toQString(), QStringLiteral("positionPoints"));
    // placed follows its two reference points here but comes before them in the PointPosition
    // constructor used below.
    clf::PointPosition* position = clf::addPointPosition(list, first, second, placed, owner, false, true);
    EXPECT_DOUBLE_EQ(placed->x(), 2.5);
    EXPECT_EQ(position->parent(), owner);
    // placed lies at 2.5 of 10, a quarter of the way, and that share is kept: with second at 20 it
    // moves to 5.
    second->setX(20);
    clf::updatePositionPoints(list, placed); // another shape: nothing moves
    EXPECT_DOUBLE_EQ(placed->x(), 2.5);
    clf::updatePositionPoints(list, owner);
    EXPECT_DOUBLE_EQ(placed->x(), 5.0);
    // Not an entry of the list, so its removal must leave the single entry alone.
    clf::PointPosition stranger(placed, first, second, false, owner, nullptr, false);
    clf::removePointPosition(list, &stranger);
    EXPECT_EQ(list->count(), 1);
    // Empties the list but does not delete it, which is why list is deleted separately.
    clf::deletePositionPoints(list);
    EXPECT_EQ(list->count(), 0);
    delete list;
}

TEST(PathFunctions, KeepThePlatformSeparator)
{
    QString path = QStringLiteral("/home/user/models/slab.zelk");
    clf::nativePath(path);
    EXPECT_EQ(path, QStringLiteral("/home/user/models/slab.zelk"));
    // The folder keeps its closing slash, so a file name can be appended directly; a bare name has
    // no folder and gives an empty text.
    EXPECT_EQ(clf::folderOfPath(path), QStringLiteral("/home/user/models/"));
    EXPECT_EQ(clf::folderOfPath(QStringLiteral("slab.zelk")), QString());
}

} // namespace
