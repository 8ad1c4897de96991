// Ground-structure nodes: their calculation point, whether two nodes lie on
// one boundary, drawing, and their property row.
#include "LoFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"

#include <QDomDocument>

#include <utility>

namespace {

using LoNodeTest = LoTest;

TEST_F(LoNodeTest, CoordinatesAreTheCalculationPoints)
{
    lo::Node own;
    ASSERT_NE(own.calculationPoint(), nullptr);
    // A node built without a point makes its own and owns it. Coordinates are stored in that point
    // and not in the node, so the setters below show up in it directly.
    EXPECT_TRUE(own.ownsCalculationPoint());
    EXPECT_EQ(own.x(), 0.0);
    EXPECT_EQ(own.y(), 0.0);
    EXPECT_EQ(own.z(), 0.0);
    own.setX(1.5);
    own.setY(-2.0);
    own.setZ(0.25);
    EXPECT_EQ(own.calculationPoint()->x(), 1.5);
    EXPECT_EQ(own.calculationPoint()->y(), -2.0);
    EXPECT_EQ(own.calculationPoint()->z(), 0.25);

    // A copy on the same point reads and moves it too, and leaves it alive.
    {
        // The inner block ends the copy's life before the point is read again at the end. A copy
        // that deleted a point it does not own would leave the original node with a dangling
        // pointer there.
        lo::Node copy(own.calculationPoint());
        EXPECT_FALSE(copy.ownsCalculationPoint());
        EXPECT_EQ(copy.x(), 1.5);
        copy.setY(4.0);
        EXPECT_EQ(own.y(), 4.0);
    }
    EXPECT_EQ(own.calculationPoint()->y(), 4.0);
    EXPECT_FALSE(own.nodeFlag());
    EXPECT_FALSE(own.needsExtraPoint());
    EXPECT_EQ(own.position(), nullptr);
    EXPECT_EQ(own.zone(), nullptr);
}

TEST_F(LoNodeTest, OnSameBoundaryByTheKindsOfThePositions)
{
    // Two squares side by side: the middle edge is shared.
    eng::Zone* left = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    eng::Zone* right = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    eng::Zone* bottom = boundaryOf(left, 0, 0, 4, 0);
    eng::Zone* middle = boundaryOf(left, 4, 0, 4, 4);
    eng::Zone* a = vertexAt(0, 0);
    eng::Zone* b = vertexAt(4, 0);
    eng::Zone* c = vertexAt(4, 4);
    eng::Zone* d = vertexAt(8, 4);
    for (eng::Zone* zone : {left, right, bottom, middle, a, b, c, d})
        zone->eng::Zone::classifyKind();

    // The given zone narrows a match between two vertices. For b and c the common edge is x = 4,
    // which borders both squares, so giving the right one still matches. For a and b it is the
    // bottom edge of the left square, which the right square does not touch, so the answer turns
    // false. Sharing a position is not enough either: two nodes in the same solid do not lie on
    // one boundary.
    const struct {
        const char* name;
        eng::Zone* first;
        eng::Zone* second;
        const eng::Zone* given;
        bool same;
    } cases[] = {
        {"same vertex", a, a, nullptr, true},
        {"same boundary", bottom, bottom, nullptr, true},
        {"same solid", left, left, nullptr, false},
        {"vertex on its boundary", a, bottom, nullptr, true},
        {"boundary and its vertex", bottom, a, nullptr, true},
        {"vertex off the boundary", c, bottom, nullptr, false},
        {"boundary and a vertex off it", bottom, c, nullptr, false},
        {"vertices of one edge", a, b, nullptr, true},
        {"vertices of one edge, adjacent to the given solid", b, c, right, true},
        {"vertices of one edge, not adjacent to the given zone", a, b, right, false},
        {"vertices of no common edge", a, c, nullptr, false},
        {"vertices across a solid", a, d, nullptr, false},
        {"two boundaries", bottom, middle, nullptr, false},
        {"vertex and solid", a, left, nullptr, false},
    };
    for (const auto& row : cases) {
        lo::Node first;
        lo::Node second;
        first.setPosition(row.first);
        second.setPosition(row.second);
        EXPECT_EQ(first.onSameBoundary(&second, row.given), row.same) << row.name;
    }

    lo::Node placed;
    lo::Node unplaced;
    placed.setPosition(a);
    // Both orders are tried, because the missing position may be on the node asked or on the one
    // passed in. Either way the answer is false, with a report naming the method.
    for (auto pair : {std::make_pair(&placed, &unplaced), std::make_pair(&unplaced, &placed)}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(pair.first->onSameBoundary(pair.second, nullptr));
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("This node is using NULL position!"), std::string::npos);
        EXPECT_NE(output.find("lo::Node::onSameBoundary"), std::string::npos);
    }
}

TEST_F(LoNodeTest, DrawsOnePointAndShowsItsCalculationPointRow)
{
    lo::Node node;
    node.setX(2.0);
    node.setY(3.0);
    lotest::RecordingWriter writer;
    EXPECT_TRUE(node.drawPoint(&writer));
    // The text is x, y, z and then the size, so the node is drawn once at its calculation point
    // with size 0.01.
    EXPECT_EQ(writer.points, QStringList{QStringLiteral("2,3,0 0.01")});
    EXPECT_FALSE(node.drawPoint(nullptr));

    clf::PEAttributes rows;
    node.peAttributes(rows);
    clf::PEAttrib* point = nullptr;
    // The row is looked up by name, so the test does not depend on where it stands among the
    // others.
    for (clf::PEAttrib* row : rows)
        if (row->name().toQString() == QStringLiteral("Calculation Point"))
            point = row;
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->isReadOnly());
    EXPECT_EQ(point->helpText(), QString());
    // The cast to clf::Base matters: a void pointer keeps no type, and the address of a base part
    // may differ from that of the whole object, so both sides must be taken from the same base.
    EXPECT_EQ(point->getVal(&node).toPointer(), static_cast<const clf::Base*>(node.calculationPoint()));

    QDomDocument document;
    EXPECT_EQ(writeAll({&node}, document).front().tagName(), QStringLiteral("lo_Node"));
}

TEST_F(LoNodeTest, ZoneIsTheParentWhenItIsALayoutZone)
{
    lotest::TestZone zone;
    lo::Node* filed = nodeAt(&zone, 1, 1);
    EXPECT_EQ(filed->zone(), &zone);
    eng::Zone engine;
    auto* stray = new lo::Node;
    // A plain engine zone is accepted as a parent but is not a layout zone, so zone() answers
    // null.
    stray->setParent(&engine);
    EXPECT_EQ(stray->zone(), nullptr);
    // The zone is kept from when the parent was set: a parent dropped without
    // notice, or another set after it, is never answered with the old one.
    stray->clearParent();
    EXPECT_EQ(stray->zone(), nullptr);
    lotest::TestZone other;
    ASSERT_TRUE(stray->setParent(&other));
    EXPECT_EQ(stray->zone(), &other);
    // std::as_const makes the call on a const node, which must agree with the answer for the
    // non-const one.
    EXPECT_EQ(std::as_const(*stray).zone(), &other);
    stray->clearParent();
    EXPECT_EQ(stray->zone(), nullptr);
    EXPECT_EQ(std::as_const(*stray).zone(), nullptr);
    filed->clearParent();
    EXPECT_EQ(filed->zone(), nullptr);
    // The node goes back to the zone it was filed in, so it has a parent again at the end.
    ASSERT_TRUE(filed->setParent(&zone));
    // The stray node has no parent by now, so the test deletes it, before the zones it was once
    // under go out of scope.
    delete stray;
}

} // namespace
