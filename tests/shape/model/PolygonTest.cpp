/*
 * Checks polygons on small outlines whose areas, vertex orders and keys can be worked out by hand.
 * The tests go from measuring and building, through writing, reading, merging and overlap, to
 * editing and destruction. Two fixture helpers carry the file tests: one turns objects into XML
 * text, the other picks one class out of what a read returns. Much of the checking is about
 * sharing: several polygons can use the same points and lines, so the tests follow observer lists
 * and the set of registered objects to see what stays and what goes.
 */
#include "FacetTestSupport.h"

#include "kernelObj/ElementTags.h"
#include "shape/ConstructionLine.h"
#include "shape/PointMove.h"

#include <QTextStream>

#include <cmath>

using namespace shapetest;

namespace {

class Polygons : public FacetTest {
protected:
    // The elements of the objects, in order, under one root.
    static QString document(std::initializer_list<clf::Object*> objects)
    {
        QDomDocument dom;
        // Cleared once before the loop and not per object, so whatever the list gathers while one
        // object is written is still there for the next object of the same document.
        clf::SearchAttributeList::instance().clear();
        QDomElement root = dom.createElement("root");
        dom.appendChild(root);
        for (clf::Object* object : objects) {
            // Preparing comes right before writing the same object, so a later object is prepared
            // when the earlier ones already stand in the document.
            object->prepareWriteAll();
            root.appendChild(object->writeXml(dom, root, false));
        }
        return dom.toString();
    }
    template <class T>
    static std::vector<T*> ofClass(const std::vector<clf::Object*>& objects)
    {
        // A read returns points, lines and polygons mixed in one list. The cast drops the other
        // classes and keeps the order, so a test can compare the result entry by entry with a
        // polygon's own vertex or line list.
        std::vector<T*> list;
        for (clf::Object* object : objects)
            if (auto* typed = dynamic_cast<T*>(object))
                list.push_back(typed);
        return list;
    }
};

// Anticlockwise seen from above counts positive: the unit square gives 1, the same corners in
// reverse give -1, and the centroid stays. The L shape is a 2 by 1 and a 1 by 1 rectangle: area 2
// + 1 = 3, centroid x = (2 * 1 + 1 * 0.5) / 3 = 5/6, and y is the same by symmetry.
TEST_F(Polygons, SignedAreaAndCentroid)
{
    // The collinear row has no area to weight by, so its centroid is the mean of the corners: x =
    // (0 + 1 + 3) / 3 = 4/3.
    const struct {
        std::vector<XY> corners;
        double area;
        XY centroid;
    } cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0, {0.5, 0.5}},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1.0, {0.5, 0.5}},
        {{{0, 0}, {1, 0}, {3, 0}}, 0.0, {4.0 / 3.0, 0}}, // collinear: the mean
        {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0, {5.0 / 6.0, 5.0 / 6.0}},
    };
    // A level outline at any height keeps its orientation about z.
    for (const auto& c : cases)
        for (double z : {0.0, 5.0, -3.0}) {
            std::vector<clf::Point*> points;
            for (const XY& xy : c.corners)
                points.push_back(point(xy.first, xy.second, z));
            clf::Polygon* p = polygon(points);
            EXPECT_NEAR(p->area(), c.area, 1e-12) << text(c.corners) << " at height " << z;
            const geometry::Point centre = p->centroid();
            EXPECT_NEAR(centre.x(), c.centroid.first, 1e-12) << text(c.corners);
            EXPECT_NEAR(centre.y(), c.centroid.second, 1e-12) << text(c.corners);
            EXPECT_NEAR(centre.z(), z, 1e-12);
        }
    // Off the level, about the polygon's own normal: a tilted square turns
    // anticlockwise seen from the side its normal points to.
    clf::Polygon* tilted = polygon({point(0, 0, 0), point(0, 1, 1), point(1, 1, 1), point(1, 0, 0)});
    // Sides of 1 along x and sqrt(1 + 1) up the slope give the area sqrt(2). Seen from above these
    // corners run clockwise, so a sign taken about z would be negative here.
    EXPECT_NEAR(tilted->area(), std::sqrt(2.0), 1e-12);
    // Without vertices the area is 0, but the centroid has no meaning and comes back as 1e30 in
    // each coordinate; a caller has to test for that value before using the point.
    clf::Polygon empty;
    EXPECT_EQ(empty.area(), 0.0);
    EXPECT_EQ(empty.centroid(), geometry::Point(1e30, 1e30, 1e30));
}

// addVertex joins the new vertex to the one before it, so the line count stays one behind the
// vertices until close() adds the last edge: 0, 1, 2, then 3.
TEST_F(Polygons, BuildingFindsOrMakesEachEdgeAndClosesFromVertexZero)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(1, 0);
    clf::Point* c = point(0, 1);
    clf::Polygon first;
    first.addVertex(a);
    EXPECT_EQ(first.numLines(), 0);
    first.addVertex(b);
    ASSERT_EQ(first.numLines(), 1);
    EXPECT_EQ(first.line(0)->firstPoint(), a);
    EXPECT_EQ(first.line(0)->lastPoint(), b);
    first.addVertex(c);
    first.close();
    ASSERT_EQ(first.numLines(), 3);
    // The closing line starts at vertex 0 and ends at the last vertex, against the direction of
    // the outline. Code that walks the edges cannot take the direction from a line's own end
    // points.
    EXPECT_EQ(first.line(2)->firstPoint(), a);
    EXPECT_EQ(first.line(2)->lastPoint(), c);
    EXPECT_NE(a->observers()->indexOf(&first), -1);
    EXPECT_NE(first.line(1)->observers()->indexOf(&first), -1);

    // The same points in the same order must give the very same line objects, so building looks
    // for a line between two points before it makes one.
    clf::Polygon second;
    for (clf::Point* p : {a, b, c})
        second.addVertex(p);
    second.close();
    EXPECT_EQ(second.lines(), first.lines()) << "the lines between the points are reused";

    clf::Polygon two;
    two.addVertex(a);
    two.addVertex(b);
    two.close();
    EXPECT_EQ(two.numLines(), 1) << "fewer than three vertices do not close";
}

TEST_F(Polygons, KeyListsAreWrittenOnThePolygonElementAndReadBackInOrder)
{
    auto* triangle = new clf::Polygon;
    // Neither point belongs to the triangle. They are made before its vertices, whose keys start
    // at 4, so a list of positions written in place of keys would not match.
    point(7, 7);
    point(8, 8);
    std::vector<clf::Point*> v{point(0, 0), point(1, 0), point(0, 1)};
    std::vector<clf::Line*> e;
    for (int i = 0; i < 3; ++i) {
        // Here the third edge runs from v[2] back to v[0], along the outline, unlike the one that
        // close() makes.
        e.push_back(new clf::StraightLine(v[i], v[(i + 1) % 3]));
        part.addShape(e.back());
    }
    triangle->setVerticesAndEdges(v, e);
    part.addShape(triangle);
    // The literal key lists below stand on these two values. If the number of objects made earlier
    // changes, the test stops here and not at a puzzling string comparison.
    ASSERT_EQ(v[0]->key(), 4);
    ASSERT_EQ(e[2]->key(), 9);

    QDomDocument dom;
    const QDomElement element = write(dom, *triangle);
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_Polygon"));
    EXPECT_EQ(element.attribute(QStringLiteral("points")), QStringLiteral("4,5,6"));
    EXPECT_EQ(element.attribute(QStringLiteral("lines")), QStringLiteral("7,8,9"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Facet"));

    const QString text = document({v[0], v[1], v[2], e[0], e[1], e[2], triangle});
    const std::vector<clf::Object*> made = read(text);
    const std::vector<clf::Polygon*> polygons = ofClass<clf::Polygon>(made);
    const std::vector<clf::Point*> points = ofClass<clf::Point>(made);
    const std::vector<clf::StraightLine*> lines = ofClass<clf::StraightLine>(made);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(points.size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    // Pointers are compared with the objects just read, not with the originals still alive in the
    // part, so a key resolved to an original would fail.
    EXPECT_EQ(polygons[0]->points(), (std::vector<clf::Point*>(points.begin(), points.end())));
    EXPECT_EQ(polygons[0]->lines(), (std::vector<clf::Line*>(lines.begin(), lines.end())));
    EXPECT_NE(points[1]->observers()->indexOf(polygons[0]), -1);
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));
}

TEST_F(Polygons, OlderCornerKeysBecomeVerticesAndTheEdgesAreMadeAfterReading)
{
    // The renames have to be registered before the read, since p1 to p4 reach the vertex list
    // through them.
    clf::registerPolygonPointRenames();
    std::vector<clf::Object*> made;
    const std::string output = outputOf([&] {
        made = read("<root><clf_Point k='1' x='0' y='0' z='0'/><clf_Point k='2' x='2' y='0' z='0'/>"
                    "<clf_Point k='3' x='2' y='2' z='0'/><clf_Point k='4' x='0' y='2' z='0'/>"
                    "<clf_Polygon p1='1' p2='2' p3='3' p4='4'><clf_Facet k='5'/></clf_Polygon></root>");
    });
    const std::vector<clf::Polygon*> polygons = ofClass<clf::Polygon>(made);
    ASSERT_EQ(polygons.size(), 1u);
    clf::Polygon* quad = polygons[0];
    EXPECT_EQ(quad->numPoints(), 4);
    // The element names no lines, so these four edges come from the vertex order once the read is
    // done.
    ASSERT_EQ(quad->numLines(), 4);
    EXPECT_TRUE(quad->pointsMatchLines());
    EXPECT_DOUBLE_EQ(quad->area(), 4.0) << text(cycle(*quad));
    EXPECT_EQ(output.find("clf::Error"), std::string::npos) << output;
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));

    QDomDocument dom;
    const QDomElement element = write(dom, *quad);
    EXPECT_EQ(element.attribute(QStringLiteral("points")).split(',').size(), 4);
    EXPECT_EQ(element.attribute(QStringLiteral("lines")).split(',').size(), 4);
}

// Key 77 names nothing. In the line list, 1 is a point, the middle entry is empty and 88 names
// nothing. Such entries are dropped and not stored as null, so 1,77,2,3 leaves three vertices, and
// the line list ends up empty.
TEST_F(Polygons, KeysNamingNothingOrAnotherClassLeaveNoEmptyEntry)
{
    std::vector<clf::Object*> made;
    const std::string output = outputOf([&] {
        made = read("<root><clf_Point k='1' x='0' y='0' z='0'/><clf_Point k='2' x='2' y='0' z='0'/>"
                    "<clf_Point k='3' x='2' y='2' z='0'/>"
                    "<clf_Polygon points='1,77,2,3' lines='1,,88'><clf_Facet k='5'/></clf_Polygon></root>");
    });
    const std::vector<clf::Polygon*> polygons = ofClass<clf::Polygon>(made);
    ASSERT_EQ(polygons.size(), 1u);
    clf::Polygon* p = polygons[0];
    EXPECT_EQ(p->numPoints(), 3);
    for (const clf::Point* vertex : p->points())
        EXPECT_NE(vertex, nullptr);
    ASSERT_EQ(p->numLines(), 3) << "no line read: the edges are made after reading";
    for (const clf::Line* edge : p->lines())
        EXPECT_NE(edge, nullptr);
    EXPECT_NE(output.find("names no point"), std::string::npos) << output;
    EXPECT_NE(output.find("names no line"), std::string::npos) << output;
    // Half of the 2 by 2 square: the vertices 1, 2 and 3 kept their order when 77 was dropped.
    EXPECT_DOUBLE_EQ(p->area(), 2.0);
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));
}

TEST_F(Polygons, PointsOfNoPartAreWrittenOnceWhateverUsesThem)
{
    // The points are added to no part, so they reach the document through the polygons that use
    // them.
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(1, 0, 0);
    auto* c = new clf::Point(0, 1, 0);
    auto* first = new clf::Polygon;
    auto* second = new clf::Polygon;
    for (clf::Polygon* p : {first, second}) {
        for (clf::Point* vertex : {a, b, c})
            p->addVertex(vertex);
        p->close();
        part.addShape(p);
    }
    const QString text = document({first, second});
    // Written once per user, three points and three lines under two triangles would give six
    // elements of each kind.
    EXPECT_EQ(text.count(QStringLiteral("<clf_Point")), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("<clf_StraightLine")), 3);

    const std::vector<clf::Object*> made = read(text);
    const std::vector<clf::Polygon*> polygons = ofClass<clf::Polygon>(made);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0]->points(), polygons[1]->points()) << "one object per key";
    EXPECT_EQ(polygons[0]->lines(), polygons[1]->lines());
    EXPECT_DOUBLE_EQ(polygons[1]->area(), 0.5);
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));
}

// The left and right squares share the edge from (1,0) to (1,1), while the left and corner squares
// meet in the point (1,1) alone, which is not enough to merge.
TEST_F(Polygons, MergingNeedsExactlyOneSharedEdge)
{
    clf::Polygon* left = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    clf::Polygon* right = polygon({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    clf::Polygon* corner = polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    clf::Polygon* merged = nullptr;
    // Starts without end points; a successful merge fills in the ends of the edge that was
    // removed.
    clf::StraightLine shared(nullptr, nullptr);
    ASSERT_TRUE(left->mergeAcrossEdge(*right, merged, shared));
    ASSERT_NE(merged, nullptr);
    part.addShape(merged);
    EXPECT_TRUE(sameCycle(*merged, {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}})) << text(cycle(*merged));
    // Four and four edges less the shared one on both sides make six. The ends of the shared edge
    // stay as vertices, although they now lie on straight sides.
    EXPECT_EQ(merged->numLines(), 6);
    EXPECT_DOUBLE_EQ(merged->area(), 2.0);
    EXPECT_EQ(static_cast<geometry::Point&>(*shared.firstPoint()), geometry::Point(1, 0, 0));
    EXPECT_EQ(static_cast<geometry::Point&>(*shared.lastPoint()), geometry::Point(1, 1, 0));

    clf::Polygon* none = nullptr;
    clf::StraightLine unused(nullptr, nullptr);
    EXPECT_FALSE(left->mergeAcrossEdge(*corner, none, unused));
    // A refused merge leaves the result pointer as it was, so there is nothing to release.
    EXPECT_EQ(none, nullptr);
}

TEST_F(Polygons, OverlapNeedsCommonArea)
{
    clf::Polygon* square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    clf::Polygon* diagonal = polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    clf::Polygon* big = polygon({{-1, -1}, {3, -1}, {3, 3}, {-1, 3}});
    clf::Polygon* crossing = polygon({{0.5, 0.5}, {2, 0.5}, {2, 2}, {0.5, 2}});
    clf::Polygon* beside = polygon({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    // Taken after the five squares exist, so a helper object left registered by one of the overlap
    // tests shows up as a difference.
    const std::set<clf::Object*> before = registered();
    EXPECT_FALSE(square->overlaps(*diagonal));
    EXPECT_TRUE(big->overlaps(*square));
    EXPECT_TRUE(square->overlaps(*big));
    // These two share the square from (0.5,0.5) to (1,1). The diagonal one touches in a point and
    // the one beside it along an edge, and neither counts as overlap.
    EXPECT_TRUE(square->overlaps(*crossing));
    EXPECT_FALSE(square->overlaps(*beside));
    EXPECT_EQ(registered(), before) << "the test leaves nothing behind";
    // The answer is read from the object asked: 2 when it contains the argument, 1 when it lies
    // inside the argument, 0 when neither holds.
    EXPECT_EQ(big->containmentRelation(*square), 2);
    EXPECT_EQ(square->containmentRelation(*big), 1);
    EXPECT_EQ(square->containmentRelation(*diagonal), 0);
}

TEST_F(Polygons, OperationsOfDerivedClassesReport)
{
    clf::Polygon* square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    bool flat = false;
    // The call still returns true besides printing its message, so a caller gets an answer that
    // was not worked out from the vertices.
    std::string output = outputOf([&] { flat = square->is2d(); });
    EXPECT_TRUE(flat);
    EXPECT_NE(output.find("This function does not work yet"), std::string::npos);
    output = outputOf([&] { square->add(square->line(0)); });
    EXPECT_NE(output.find("Only implemented in derived class!"), std::string::npos);
    // The closing edge runs from the last vertex to the first, and the reverse question is
    // answered with false: direction follows the vertex order.
    EXPECT_TRUE(square->hasDirectedEdge(square->point(3), square->point(0)));
    EXPECT_FALSE(square->hasDirectedEdge(square->point(0), square->point(3)));
    EXPECT_FALSE(square->setSelectable(false));
    EXPECT_FALSE(square->isSelectable());
    EXPECT_TRUE(square->defaultShown());
}

TEST_F(Polygons, GeometryDataMovesOrRebuildsTheVertices)
{
    clf::Polygon* square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    QList<clf::PointMove*> rows = square->geometryData();
    ASSERT_EQ(rows.size(), 4);
    // A row carries the key of its vertex. With as many rows as vertices, the points are moved in
    // place and keep their identity.
    EXPECT_EQ(rows[2]->key(), square->point(2)->key());
    rows[2]->setNewPosition(3, 3);
    square->setGeometryData(rows);
    EXPECT_EQ(static_cast<geometry::Point&>(*square->point(2)), geometry::Point(3, 3, 0));
    // The rows belong to the caller, both those returned by geometryData and those made by hand
    // below.
    qDeleteAll(rows);

    // Another number of rows: new vertices; the old ones, shared with a
    // neighbour, survive it.
    clf::Polygon* neighbour = polygon({square->point(0), square->point(1), point(0.5, -1)});
    QList<clf::PointMove*> triangle{new clf::PointMove(5, 5), new clf::PointMove(6, 5), new clf::PointMove(5, 6)};
    clf::Point* shared = square->point(0);
    // Keys are kept instead of pointers because the vertex and the edge are destroyed by the next
    // call, after which only a lookup by key is possible.
    const int unsharedKey = square->point(2)->key();
    const int unsharedEdgeKey = square->line(2)->key();
    square->setGeometryData(triangle);
    EXPECT_EQ(clf::List::instance().find(unsharedKey), nullptr) << "its own vertex went";
    EXPECT_EQ(clf::List::instance().find(unsharedEdgeKey), nullptr) << "its own edge went";
    qDeleteAll(triangle);
    EXPECT_TRUE(sameCycle(*square, {{5, 5}, {6, 5}, {5, 6}})) << text(cycle(*square));
    EXPECT_EQ(square->numLines(), 3);
    EXPECT_EQ(neighbour->point(0), shared);
    // The shared point lives on for the neighbour, but the square must have left its observer
    // list, or the point would go on reporting to a polygon that no longer uses it.
    EXPECT_EQ(shared->observers()->indexOf(square), -1);
    EXPECT_NE(neighbour->line(0)->observers()->indexOf(neighbour), -1);

    QList<clf::PointMove*> one{new clf::PointMove(9, 9)};
    square->setGeometryData(one);
    qDeleteAll(one);
    EXPECT_EQ(square->numPoints(), 3) << "fewer than two rows change nothing";

    // A polygon being drawn, still without vertices, takes them from the rows.
    auto* drawn = new clf::Polygon;
    QList<clf::PointMove*> corners{new clf::PointMove(0, 0), new clf::PointMove(4, 0), new clf::PointMove(4, 2),
                                   new clf::PointMove(0, 2)};
    drawn->setGeometryData(corners);
    qDeleteAll(corners);
    EXPECT_TRUE(sameCycle(*drawn, {{0, 0}, {4, 0}, {4, 2}, {0, 2}})) << text(cycle(*drawn));
    EXPECT_EQ(drawn->numLines(), 4);
    // It was never added to the part, so the test removes it itself.
    drawn->deleteObject();
}

TEST_F(Polygons, DestructionLeavesTheObserverListsAndReleasesItsOwnEdges)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(1, 0);
    clf::Point* c = point(0, 1);
    // Taken after the points and before the polygon, so the edges made by addVertex and close()
    // are not in it and must be gone again after the delete.
    const std::set<clf::Object*> before = registered();
    auto* p = new clf::Polygon;
    for (clf::Point* vertex : {a, b, c})
        p->addVertex(vertex);
    p->close();
    delete p;
    EXPECT_EQ(a->observers()->count(), 0);
    EXPECT_EQ(registered(), before) << "the edges it made went with it";
}

} // namespace
