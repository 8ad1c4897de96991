/*
 * Covers how a facet keeps its vertex and edge lists in step while it is edited, split, displaced,
 * transformed, read, written and deleted, and how it makes nodes inside itself. Most tests call
 * square() first, which fills the fixture's vertex list, edge list and facet. Edge k has to join
 * vertices k and k + 1, with the last edge closing the loop, and many of the expected lists follow
 * from that rule. Nodes for the interior need a concave handler, which must be built before they
 * are asked for.
 */
#include "FacetTestSupport.h"

#include "clfbase/Exception.h"
#include "clfbase/Variant.h"
#include "shape/NodeList.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/scene/Facet.h"

#include <cmath>

using namespace shapetest;

namespace {

// A scene facet without Coin, counting refreshes.
class SceneFacet : public so::Facet {
public:
    bool isShown() const override { return true; }
    void update() override { ++updates; }
    int updates = 0;
};

class Facets : public FacetTest {
protected:
    // The unit square's four corners and its edges V0V1, V1V2, V2V3, V3V0.
    void square()
    {
        for (const XY& c : {XY{0, 0}, XY{1, 0}, XY{1, 1}, XY{0, 1}})
            v.push_back(point(c.first, c.second));
        // The polygon finds or makes its own edges when it is closed, so they are read back from
        // it afterwards instead of being built here.
        facet = polygon(v);
        for (int i = 0; i < 4; ++i)
            e.push_back(facet->line(i));
    }
    // These stay empty, and the facet null, until square() is called or the test fills them
    // itself.
    std::vector<clf::Point*> v;
    std::vector<clf::Line*> e;
    clf::Polygon* facet = nullptr;
};

TEST_F(Facets, NewFacetIsEmptyAndWrapsIndexesOnceFilled)
{
    clf::Polygon empty;
    EXPECT_EQ(empty.point(0), nullptr);
    EXPECT_EQ(empty.line(0), nullptr);
    EXPECT_EQ(empty.numPoints(), 0);
    EXPECT_EQ(empty.numLines(), 0);
    // The box of an empty facet is inverted, with its minimum far above its maximum, which marks
    // that it holds nothing.
    const clf::BoundingBox box = empty.boundingBox();
    EXPECT_EQ(box.minX(), 1e30);
    EXPECT_EQ(box.maxZ(), -1e30);
    EXPECT_EQ(empty.concaveHandler(), nullptr);
    clf::NodeList nodes;
    // Without a concave handler the call adds no nodes and does not fail.
    empty.createInternalPoints(nodes, geometry::Vector(1, 1, 1), false);
    EXPECT_TRUE(nodes.empty());

    square();
    EXPECT_EQ(facet->point(4), v[0]);
    // 9 % 4 is 1, yet v[0] is expected: an index past the end is not reduced modulo the count, so
    // callers must not rely on that.
    EXPECT_EQ(facet->point(4 + 5), v[0]);
    EXPECT_EQ(facet->line(4), e[0]);
    EXPECT_EQ(facet->line(2), e[2]);
}

TEST_F(Facets, RemovingALineThatIsNoEdgeReportsAndOnlyDropsTheRegistration)
{
    square();
    clf::Point* far = point(5, 5);
    // This line shares corner v[0] with the square but is not one of its edges. The registration
    // is made by hand so that removeLine has something to drop.
    auto* stranger = new clf::StraightLine(v[0], far);
    part.addShape(stranger);
    stranger->addObserverShape(facet);
    const std::string output = outputOf([&] { facet->removeLine(stranger); });
    // 4294967295 is -1 shown as an unsigned 32-bit number, the index of a line that is not in the
    // list.
    EXPECT_NE(output.find("clf::Error: You cannot remove line number 4294967295 from 4 lines."), std::string::npos)
        << output;
    EXPECT_EQ(facet->lines(), e);
    EXPECT_EQ(stranger->observers()->indexOf(facet), -1);
}

TEST_F(Facets, EditingTheListsKeepsEdgeKBetweenVerticesKAndKPlusOne)
{
    square();
    // Removing corner 0 with the closing edge.
    facet->removeVertex(v[0], e[3]);
    // The last vertex moves into slot 0, so e[1] still joins slots 1 and 2, and e[2] slots 2 and
    // 0. Merely erasing v[0] would give v[1], v[2], v[3] and put every edge one slot off.
    EXPECT_EQ(facet->points(), (std::vector<clf::Point*>{v[3], v[1], v[2]}));
    EXPECT_EQ(facet->lines(), (std::vector<clf::Line*>{e[0], e[1], e[2]}));
    EXPECT_EQ(v[0]->observers()->indexOf(facet), -1);
}

TEST_F(Facets, AlignmentRotatesTheVerticesAtMostOnce)
{
    square();
    // Edge 0 joins V1 and V2: one rotation (V3 V0 V1 V2) does not align it,
    // nor does any number of calls; the vertices stay as they were.
    clf::Polygon shifted;
    for (clf::Point* p : {v[0], v[1], v[2], v[3]})
        shifted.addPoint(p);
    for (int i : {1, 2, 3, 0})
        shifted.addLine(e[i]);
    // Edges starting with e[1] need the order v[1], v[2], v[3], v[0], while the one rotation tried
    // brings v[3] to the front. The loop makes sure that failed attempts do not add up.
    EXPECT_FALSE(shifted.pointsMatchLines());
    for (int call = 0; call < 4; ++call) {
        EXPECT_FALSE(shifted.alignPointsWithLines());
        EXPECT_EQ(shifted.points(), (std::vector<clf::Point*>{v[0], v[1], v[2], v[3]}));
    }
    // Edges lost from the list (keys naming no line in a damaged file): no
    // rotation can align them, and none is made.
    clf::Polygon damaged;
    for (clf::Point* p : {v[0], v[1], v[2], v[3]})
        damaged.addPoint(p);
    for (int i : {2, 3})
        damaged.addLine(e[i]);
    EXPECT_FALSE(damaged.alignPointsWithLines());
    EXPECT_FALSE(damaged.alignPointsWithLines());
    EXPECT_EQ(damaged.points(), (std::vector<clf::Point*>{v[0], v[1], v[2], v[3]}));
    // Edge 0 joining V3 and V0 is aligned by that one rotation.
    clf::Polygon once;
    for (clf::Point* p : {v[0], v[1], v[2], v[3]})
        once.addPoint(p);
    for (int i : {3, 0, 1, 2})
        once.addLine(e[i]);
    // e[3] joins v[3] and v[0], so the order v[3], v[0], v[1], v[2] fits all four edges.
    EXPECT_TRUE(once.alignPointsWithLines());
    EXPECT_EQ(once.points().front(), v[3]);
    // The square is aligned already, so the answer is true and no vertex moves.
    EXPECT_TRUE(facet->alignPointsWithLines());
    EXPECT_EQ(facet->points().front(), v[0]);
}

TEST_F(Facets, SplittingTheClosingEdgePutsTheNewEdgeLast)
{
    for (const XY& c : {XY{0, 0}, XY{1, 0}, XY{1, 1}, XY{0, 1}})
        v.push_back(point(c.first, c.second));
    clf::Polygon loop;
    // The edges are built by hand here, so each is known to be a StraightLine running from v[i] to
    // v[i + 1]; the closing one runs from v[3] to v[0].
    for (int i = 0; i < 4; ++i) {
        auto* edge = new clf::StraightLine(v[i], v[(i + 1) % 4]);
        part.addShape(edge);
        e.push_back(edge);
    }
    loop.setVerticesAndEdges(v, e);
    clf::Point* middle = point(0, 0.5);
    clf::StraightLine* made = nullptr;
    clf::StraightLine* atLast = nullptr;
    clf::StraightLine* atFirst = nullptr;
    // The middle point lies between v[3] and v[0], so it belongs at the end of the vertex list.
    // e[3] then joins v[3] to it, and the new edge, also put last, joins it to v[0].
    ASSERT_TRUE(dynamic_cast<clf::StraightLine*>(e[3])->splitAt(middle, made, atLast, atFirst));
    // The caller files the new edge in the part.
    part.addShape(made);
    EXPECT_EQ(loop.points(), (std::vector<clf::Point*>{v[0], v[1], v[2], v[3], middle}));
    EXPECT_EQ(loop.lines(), (std::vector<clf::Line*>{e[0], e[1], e[2], e[3], made}));
    EXPECT_NE(made->observers()->indexOf(&loop), -1);
    EXPECT_TRUE(loop.pointsMatchLines());
}

TEST_F(Facets, ADisplacementIsUndoneBeforeTheNextOne)
{
    square();
    const std::vector<XY> before = cycle(*facet);
    // A displacement that moves nothing is still held; it is not treated as having none.
    facet->setDisplacement(clf::Transformation(0, 0, 0, 0, 0, 0));
    ASSERT_NE(facet->heldDisplacement(), nullptr);
    EXPECT_EQ(cycle(*facet), before);

    facet->setDisplacement(clf::Transformation(2, -1, 0, 0, 0, 0.3));
    // The centroid goes from (0.5, 0.5) to exactly (0.5 + 2, 0.5 - 1), so the turn of 0.3 is made
    // about the centroid and does not shift it.
    EXPECT_NEAR(facet->centroid().x(), 2.5, 1e-9);
    EXPECT_NEAR(facet->centroid().y(), -0.5, 1e-9);
    EXPECT_NE(cycle(*facet), before);
    // If displacements were added up, this one would leave the facet where it is. The corners come
    // back because the earlier one is undone first; the tolerance allows for rounding in turning
    // there and back.
    facet->setDisplacement(clf::Transformation(0, 0, 0, 0, 0, 0));
    const std::vector<XY> after = cycle(*facet);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].first, before[i].first, 1e-9) << i;
        EXPECT_NEAR(after[i].second, before[i].second, 1e-9) << i;
    }
}

TEST_F(Facets, ThicknessIsKeptWithoutSceneObjectAndHandedToALaterOne)
{
    square();
    EXPECT_DOUBLE_EQ(facet->thickness().toDouble(), 2500.0);
    EXPECT_DOUBLE_EQ(facet->thicknessFactor(), 1.0);
    facet->setThickness(clf::Variant(300.0));
    facet->setThicknessFactor(2.5);
    EXPECT_DOUBLE_EQ(facet->thickness().toDouble(), 300.0) << "a batch save writes what was read";

    auto* scene = new SceneFacet;
    // The hook has to be in place before the facet gets its scene object, so that the facet ends
    // up holding this one.
    clf::kernelHooks().createSceneObject = [scene](clf::Shape*) -> so::Base* { return scene; };
    enableSceneObjects();
    ASSERT_EQ(facet->sceneObject(), scene);
    // The values set while there was no scene object are handed over to it, and a later
    // setThickness reaches it directly.
    EXPECT_DOUBLE_EQ(scene->thickness(), 300.0);
    EXPECT_DOUBLE_EQ(scene->thicknessFactor(), 2.5);
    facet->setThickness(clf::Variant(40.0));
    EXPECT_DOUBLE_EQ(scene->thickness(), 40.0);
}

TEST_F(Facets, ElementsWithoutThicknessReadTheDefaultsAndTheRetiredAttributeIsIgnored)
{
    const std::vector<clf::Object*> made = read(
        "<root><clf_Point k='1' x='0' y='0' z='0'/><clf_Point k='2' x='1' y='0' z='0'/>"
        "<clf_Point k='3' x='0' y='1' z='0'/>"
        "<clf_Polygon points='1,2,3'><clf_Facet k='4' clk='1'/></clf_Polygon>"
        "<clf_Polygon points='1,2,3'><clf_Facet k='5' ofPnts='0' thk='12' thkF='3'/></clf_Polygon></root>");
    // The objects come in document order: three points at 0 to 2, then the two polygons at 3 and
    // 4.
    ASSERT_EQ(made.size(), 5u);
    auto* plain = dynamic_cast<clf::Polygon*>(made[3]);
    auto* given = dynamic_cast<clf::Polygon*>(made[4]);
    ASSERT_TRUE(plain && given);
    EXPECT_TRUE(plain->ofPnts());
    EXPECT_DOUBLE_EQ(plain->thickness().toDouble(), 2500.0);
    EXPECT_DOUBLE_EQ(plain->thicknessFactor(), 1.0);
    EXPECT_FALSE(given->ofPnts());
    EXPECT_DOUBLE_EQ(given->thickness().toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(given->thicknessFactor(), 3.0);
    // The clk attribute of the first facet sets none of the values checked above, and it must not
    // be listed as unrecognized either.
    EXPECT_TRUE(clf::unrecognizedProperties().isEmpty());
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));

    QDomDocument document;
    const QDomElement written = write(document, *given).firstChildElement(QStringLiteral("clf_Facet"));
    // The spelling may change on the way through: ofPnts is read as 0 and written as false.
    EXPECT_EQ(written.attribute(QStringLiteral("thk")), QStringLiteral("12"));
    EXPECT_EQ(written.attribute(QStringLiteral("ofPnts")), QStringLiteral("false"));
    QDomDocument plainDocument;
    // Values equal to their defaults are left out, so a file that did not have these attributes
    // does not gain them when saved.
    const QDomElement defaults = write(plainDocument, *plain).firstChildElement(QStringLiteral("clf_Facet"));
    for (const char* name : {"thk", "thkF", "ofPnts"})
        EXPECT_FALSE(defaults.hasAttribute(QString::fromLatin1(name))) << name << " equals its default";
}

TEST_F(Facets, DeletionIsRefusedWhileObservedAndAsksItsVerticesAndEdges)
{
    square();
    auto* observer = new TestFacet({}, {});
    facet->addObserverShape(observer);
    // Refusal is complete: the facet keeps its key and its four vertices. The observer has to be
    // removed before it is deleted, or the facet would go on holding a pointer to it.
    facet->deleteObject();
    EXPECT_EQ(clf::List::instance().keyOf(facet), facet->key()) << "still registered";
    EXPECT_EQ(facet->numPoints(), 4);
    facet->removeObserverShape(observer);
    delete observer;

    // Two edges: only edge 0 is asked.
    clf::Point* a = point(0, 0);
    clf::Point* b = point(2, 0);
    auto* first = new clf::StraightLine(a, b);
    auto* second = new clf::StraightLine(b, a);
    auto* flat = new clf::Polygon;
    flat->setVerticesAndEdges({a, b}, {first, second});
    // The keys are taken now because the first edge is gone after the deletion; a lookup by key
    // does not touch it.
    const int secondKey = second->key();
    const int firstKey = first->key();
    flat->deleteObject();
    EXPECT_EQ(clf::List::instance().find(firstKey), nullptr);
    EXPECT_EQ(clf::List::instance().find(secondKey), second) << "not asked";
    EXPECT_EQ(second->observers()->indexOf(flat), -1);
    // The second edge has lost its observer but still exists, so the test deletes it itself.
    second->deleteObject();
}

TEST_F(Facets, InternalPointsComeFromTheConcaveHandlerThenVerticesThenEdges)
{
    square();
    const std::string output = outputOf([&] { EXPECT_EQ(facet->fillPointsNumber(geometry::Vector(1, 1, 1)), 0.0); });
    EXPECT_NE(output.find("The fillPointsNumber is not needed for facets, use concaveHandler instead"),
              std::string::npos);

    // The handler must exist before internal points are requested.
    facet->updateConcaveHandler();
    ASSERT_NE(facet->concaveHandler(), nullptr);
    clf::NodeList interior;
    facet->createInternalPoints(interior, geometry::Vector(0.5, 0.5, 0), false);
    ASSERT_FALSE(interior.empty());
    clf::NodeList all;
    facet->createAllInternalPoints(all, geometry::Vector(0.5, 0.5, 0));
    // The order in the list is interior nodes, then the four vertices, then nodes on the edges.
    // More than interior + 4 means that at least one edge node was made, and the loops below can
    // index safely past the interior.
    ASSERT_GT(all.size(), interior.size() + 4);
    for (std::size_t i = 0; i < interior.size(); ++i)
        EXPECT_TRUE(facet->containsPoint(geometry::Point(all[i]->x(), all[i]->y(), 0))) << i;
    for (int k = 0; k < 4; ++k) {
        const clf::Node* node = all[interior.size() + k];
        EXPECT_EQ(geometry::Point(node->x(), node->y(), node->z()), static_cast<geometry::Point&>(*v[k])) << k;
    }
    for (std::size_t i = interior.size() + 4; i < all.size(); ++i)
        EXPECT_TRUE(facet->isOnBoundary(geometry::Point(all[i]->x(), all[i]->y(), 0))) << i;
}

TEST_F(Facets, NodePairsAcrossTheNotchOfAnLAreRefused)
{
    clf::Polygon* l = polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(l->canConnectNodes(clf::Node(geometry::Point(0.5, 0.5, 0)), clf::Node(geometry::Point(1.5, 0.5, 0))))
        << "nodes without part data";
    l->updateConcaveHandler();
    clf::NodeList nodes;
    l->createInternalPoints(nodes, geometry::Vector(0.25, 0.25, 0), false);
    // Gives the node closest to a place, the first one in the list on a tie, and null when the
    // list is empty, which is why the results are asserted before use.
    auto nearest = [&nodes](double x, double y) {
        const clf::Node* best = nullptr;
        double distance = 1e30;
        for (const clf::Node* node : nodes) {
            const double d = std::hypot(node->x() - x, node->y() - y);
            if (d < distance) {
                distance = d;
                best = node;
            }
        }
        return best;
    };
    const clf::Node* lowerArm = nearest(1.8, 0.8);
    const clf::Node* upperArm = nearest(0.8, 1.8);
    const clf::Node* corner = nearest(0.2, 0.2);
    ASSERT_TRUE(lowerArm && upperArm && corner);
    // The straight way from about (1.8, 0.8) to about (0.8, 1.8) passes near (1.3, 1.3), in the
    // cut-out quarter. The refusal must not depend on the order of the two nodes, while the corner
    // node near (0.2, 0.2) can be joined to both arms.
    EXPECT_FALSE(l->canConnectNodes(*lowerArm, *upperArm));
    EXPECT_FALSE(l->canConnectNodes(*upperArm, *lowerArm));
    EXPECT_TRUE(l->canConnectNodes(*lowerArm, *corner));
    EXPECT_TRUE(l->canConnectNodes(*corner, *upperArm));
}

TEST_F(Facets, AFailedSplitIntoPartsKeepsTheNewHandler)
{
    square();
    facet->updateConcaveHandler();
    clf::ConcaveHandler* first = facet->concaveHandler();
    ASSERT_NE(first, nullptr);
    // Too few distinct corners: the construction itself fails and no handler is held.
    EXPECT_THROW(facet->createConcaveHandler({geometry::Point(0, 0, 0), geometry::Point(1, 0, 0)}), clf::Exception);
    // The handler held before the call is no longer held either, so a pointer taken earlier, such
    // as first, must not be used after a failure.
    EXPECT_EQ(facet->concaveHandler(), nullptr);
}

} // namespace

namespace {

TEST_F(Facets, TransformationsMoveEveryVertexAndLeaveTheEdgesToFollow)
{
    square();
    facet->translate(1, 2, 0);
    EXPECT_TRUE(sameCycle(*facet, {{1, 2}, {2, 2}, {2, 3}, {1, 3}})) << text(cycle(*facet));
    // Edge 0 was not moved on its own: its last point is the vertex that went from (1, 0) to (2,
    // 2).
    EXPECT_EQ(static_cast<const geometry::Point&>(*e[0]->lastPoint()), geometry::Point(2, 2, 0));
    // A positive quarter turn about (1, 2) takes (2, 2) to (1, 3) and (2, 3) to (0, 3). The next
    // call gives the same axis as two points and turns back by the same angle.
    facet->rotatePoints(geometry::Point(1, 2, 0), geometry::Vector(0, 0, 1), M_PI / 2);
    EXPECT_TRUE(sameCycle(*facet, {{1, 2}, {1, 3}, {0, 3}, {0, 2}})) << text(cycle(*facet));
    facet->rotatePoints(geometry::Point(1, 2, 0), geometry::Point(1, 2, 1), -M_PI / 2);
    EXPECT_TRUE(sameCycle(*facet, {{1, 2}, {2, 2}, {2, 3}, {1, 3}})) << text(cycle(*facet));
    // The shift is across the given direction, not along it: x stays and every y drops by 0.5.
    facet->offsetPoints(geometry::Vector(1, 0, 0), 0.5);
    EXPECT_TRUE(sameCycle(*facet, {{1, 1.5}, {2, 1.5}, {2, 2.5}, {1, 2.5}})) << "right of +x is -y";
}

} // namespace
