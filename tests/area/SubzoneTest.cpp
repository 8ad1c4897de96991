/*
 * Checks how an outline is cut into subzones and how area integrals are read back at a point. In
 * the ConcaveHandler tests splitIntoParts comes first, then prepareAreas, and only then the
 * queries or the nodes. The values run from the outline's left end to x and are measured from the
 * upper chain down to y = 0, not to the lower chain, so a child subzone starts with the totals its
 * parent reached at the cut. The last two tests drive AreaHandler alone, setting its polygon and
 * load functions directly.
 */
#include "AreaTestSupport.h"

#include "geometry/PolyLine.h"
#include "shape/NodeList.h"
#include "shape/area/AreaHandler.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/area/LoadingAreaFunction.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <cmath>
#include <memory>

namespace {

using areatest::nodeAt;
using areatest::Outline;
using areatest::PlainNodes;
using areatest::throwsClf;

// A C opening towards +x: one reflex x-minimum at (1,2), cut up to (1,3).
const Outline cShape = {{0, 0}, {0, 3}, {3, 3}, {3, 2}, {1, 2}, {1, 1}, {3, 1}, {3, 0}};
const std::vector<clf::ZoneLoadingFunction*> noLoads;

void expectValues(const clf::AreaValues& v, double area, double xMoment, double yMoment, const std::string& where)
{
    EXPECT_NEAR(v.area, area, 1e-9) << where;
    EXPECT_NEAR(v.xMoment, xMoment, 1e-9) << where;
    EXPECT_NEAR(v.yMoment, yMoment, 1e-9) << where;
}

// Goes through areaHandlerIndex because a repeated prepareAreas adds handlers and keeps the
// earlier ones, so positions in the two lists need not match.
const clf::AreaHandler& handlerOf(const clf::ConcaveHandler& handler, int subzone)
{
    return *handler.areaHandlers()[static_cast<std::size_t>(handler.subzones()[subzone].areaHandlerIndex)];
}

TEST(Subzones, ConvexOutlineIsOneSubzoneWithOneHandler)
{
    clf::ConcaveHandler handler({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
    handler.splitIntoParts();
    handler.prepareAreas(noLoads);
    EXPECT_TRUE(handler.areasPrepared());
    ASSERT_EQ(handler.subzones().size(), 1u);
    EXPECT_EQ(handler.subzones()[0].parent, -1);
    ASSERT_EQ(handler.areaHandlers().size(), 1u);
    for (const clf::ConcaveVertex& v : handler.vertices()) {
        EXPECT_EQ(v.areaHandler, handler.areaHandlers()[0].get());
        EXPECT_EQ(v.subzoneIndex, 0);
    }
    // Under the top edge y = 4 from x = 0.
    expectValues(handler.areaValuesAt(5, 2), 20, 50, 40, "middle");
    // The strip up to x = 0.5 has area 0.5 * 4 = 2 and moments 2 * 0.25 and 2 * 2; the y asked for
    // does not cut it.
    expectValues(handler.areaValuesAt(0.5, 0.5), 2, 0.5, 4, "corner node");
}

TEST(Subzones, COutlineIsCutIntoAParentAndAChildThatContinuesItsIntegrals)
{
    clf::ConcaveHandler handler(cShape);
    handler.splitIntoParts();
    handler.prepareAreas(noLoads);
    ASSERT_EQ(handler.subzones().size(), 2u);
    const clf::Subzone& child = handler.subzones()[1];
    EXPECT_EQ(child.parent, 0);
    EXPECT_DOUBLE_EQ(child.cutX, 1.0);
    // Both sides of the cut must agree at x = 1: area 1 * 3, moments 3 * 0.5 and 3 * 1.5.
    expectValues(handlerOf(handler, 1).valuesAt(1), 3, 1.5, 4.5, "child at the cut");
    expectValues(handlerOf(handler, 0).valuesAt(1), 3, 1.5, 4.5, "parent at the cut");

    // At x = 2 in the upper arm the child adds 1 * 3 to the 3 it inherits, not the 1 * 1 of the
    // arm itself. Points on a boundary count as inside.
    const struct {
        double x, y;
        int subzone;
        double area;
    } queries[] = {
        {2, 2.5, 1, 6},  // upper arm: 3 up to the cut, then under y = 3
        {2, 0.5, 0, 4},  // lower arm: under y = 1 after the cut
        {1, 2.5, 0, 3},  // on the cut: the smaller index
        {0.5, 3, 0, 1.5}, // on the upper boundary
        {2, 2, 1, 6},    // on the child's lower boundary
        {2, 1, 0, 4},    // on the parent's upper boundary
    };
    for (const auto& q : queries)
        EXPECT_NEAR(handler.areaValuesAt(q.x, q.y).area, q.area, 1e-9) << q.x << ", " << q.y;

    // In the notch, right, left and above: a y outside the outline ends in the same error as an x
    // outside.
    for (const auto& outside : {std::pair<double, double>{2, 1.5}, {5, 1}, {-1, 1}, {1, 4}})
        EXPECT_TRUE(throwsClf([&] { handler.areaValuesAt(outside.first, outside.second); }, 1007,
                              "Out of bounds x-coordinate when computing area in concave solid."))
            << outside.first << ", " << outside.second;
    EXPECT_TRUE(throwsClf([&] { handler.areaSegmentsAt(2, 1.5); }, 1007,
                          "Out of bounds x-coordinate when computing area in concave solid."));
    EXPECT_TRUE(handler.areaSegmentsAt(2, 2.5).empty()) << "no load functions";
}

TEST(Subzones, UOpeningUpwardsStaysOneSubzoneWithAChainIntoTheNotch)
{
    // A vertical line meets this shape in one stretch at most or passes through the notch above
    // it, so no cut is needed.
    clf::ConcaveHandler handler({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    handler.splitIntoParts();
    handler.prepareAreas(noLoads);
    ASSERT_EQ(handler.subzones().size(), 1u);
    // The chain's heights are 3, 1 and 3 over widths of 1, which gives 7 at x = 3; at x = 1.5 it
    // is 3 + 0.5 * 1.
    EXPECT_NEAR(handler.areaValuesAt(3, 1).area, 7, 1e-9);
    EXPECT_NEAR(handler.areaValuesAt(1.5, 0.5).area, 3.5, 1e-9);
}

TEST(Subzones, SecondPreparationGivesTheSameValues)
{
    clf::ConcaveHandler handler(cShape);
    handler.splitIntoParts();
    handler.prepareAreas(noLoads);
    const clf::AreaValues first = handler.areaValuesAt(2, 2.5);
    const std::size_t handlers = handler.areaHandlers().size();
    handler.prepareAreas(noLoads);
    ASSERT_EQ(handler.subzones().size(), 2u);
    const clf::AreaValues second = handler.areaValuesAt(2, 2.5);
    expectValues(second, first.area, first.xMoment, first.yMoment, "again");
    EXPECT_EQ(handler.areaHandlers().size(), 2 * handlers) << "the earlier handlers are kept";
}

TEST(Subzones, NodesCarryTheValuesOfTheSubzoneTheyLieIn)
{
    PlainNodes hook;
    {
        clf::ConcaveHandler rectangle({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
        rectangle.splitIntoParts();
        rectangle.prepareAreas(noLoads);
        clf::NodeList nodes;
        rectangle.createNodes(nodes, 1, 1);
        // One node per 1 by 1 cell of the 10 by 4 rectangle, the first in the middle of its cell.
        ASSERT_EQ(nodes.size(), 40u);
        const clf::Node& corner = *nodes.front();
        EXPECT_DOUBLE_EQ(corner.x(), 0.5);
        EXPECT_DOUBLE_EQ(corner.y(), 0.5);
        EXPECT_NEAR(corner.loadingValue1(), 2, 1e-12);
        EXPECT_NEAR(corner.loadingValue2(), 0.5, 1e-12);
        EXPECT_NEAR(corner.loadingValue3(), 4, 1e-12);
    }
    clf::ConcaveHandler handler(cShape);
    handler.splitIntoParts();
    handler.prepareAreas(noLoads);
    clf::NodeList nodes;
    handler.createNodes(nodes, 0.25, 0.25);
    ASSERT_FALSE(nodes.empty());
    // Loading values 1 to 3 hold the area, xMoment and yMoment, so each node must repeat what a
    // query at its own position answers.
    for (const clf::Node* n : nodes)
        expectValues(handler.areaValuesAt(n->x(), n->y()), n->loadingValue1(), n->loadingValue2(),
                     n->loadingValue3(), std::to_string(n->x()) + ", " + std::to_string(n->y()));

    clf::Node vertex = nodeAt(3, 1);
    ASSERT_TRUE(handler.fillVertexZone(vertex));
    EXPECT_NEAR(vertex.loadingValue1(), 5, 1e-9) << "3 up to the cut, then under y = 1";
    std::vector<clf::Node> line = {nodeAt(0, 1), nodeAt(0, 2)};
    // The results are written through these pointers into line, which must not grow while they are
    // in use.
    std::vector<clf::Node*> pointers = {&line[0], &line[1]};
    ASSERT_TRUE(handler.fillLineZone(nodeAt(0, 0), nodeAt(0, 3), pointers));
    EXPECT_EQ(line[1].loadingValue1(), 0.0) << "at x = 0 nothing lies to the left";
}

TEST(AreaHandler, UpperChainMustRunOneWayInX)
{
    clf::AreaHandler handler;
    // This chain runs from x = 3 to 1, back to 2 and on to 0; the step from (1,1) to (2,2) breaks
    // the single direction.
    EXPECT_TRUE(throwsClf([&] { handler.setPolygon({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {2, 2}, {0, 2}}); }, 1017,
                          "Error in computing area within solid. Illegal polygon geometry."));
    expectValues(clf::AreaHandler().valuesAt(1), 0, 0, 0, "without polygon");
}

TEST(AreaHandler, FirstLoadFunctionMustAgreeWithTheAreaFunction)
{
    clf::AreaHandler handler;
    handler.setPolygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    // A level line over the polygon's whole width: its force at x is height * x, so 2 and 5 at x =
    // 1.
    auto load = [](double height) {
        auto function = std::make_unique<clf::LoadingAreaFunction>();
        const geometry::PolyLine line(std::vector<geometry::Point>{{0, height}, {4, height}});
        function->loadPolyline(line, false);
        function->computeIntegrals(line);
        return function;
    };
    handler.functions().push_back(load(2));
    handler.functions().push_back(load(5));
    const std::vector<clf::LoadMoments> records = handler.loadMomentsAt(1);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_DOUBLE_EQ(records[0].force(), 2);
    EXPECT_DOUBLE_EQ(records[1].force(), 5);

    // The first function has to match the polygon's top edge, y = 2, which height 3 does not. The
    // second is free to differ, as 5 did above. Both the explicit check and a query report the
    // mismatch.
    handler.functions().front() = load(3);
    EXPECT_TRUE(throwsClf([&] { handler.checkLoadMoments(); }, 0, "Mismatch in loadmoments in AreaHandler."));
    EXPECT_TRUE(throwsClf([&] { handler.loadMomentsAt(1); }, 0, "Mismatch in loadmoments in AreaHandler."));
}

} // namespace
