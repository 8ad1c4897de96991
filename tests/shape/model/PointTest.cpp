/*
 * Checks the model point on its own and as the node that lines and facets share. The first tests
 * cover writing and reading XML, displacement, tabular geometry data and the property list. The
 * merge tests build small networks in a part, merge one point into another and look at both sides
 * of each link: which point a line ends at, and which point lists that line as an observer. A
 * refused merge must leave the network as it was.
 */
#include "ShapeTestSupport.h"

#include "att/PEAttrib.h"
#include "shape/Part.h"
#include "shape/PointMove.h"

#include <memory>

using namespace shapetest;

namespace {

class ModelPoint : public ShapeTest {};

// Counts the change hook of its geometric part.
class HookedPoint : public clf::Point {
public:
    using clf::Point::Point;
    // Overrides the virtual hook without calling the base version, so the count is the only
    // effect.
    void coordinatesChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(ModelPoint, TheOriginWritesAFlatElementWithoutCoordinates)
{
    clf::Point origin(0, 0, 0);
    QDomDocument document;
    const QDomElement element = write(document, origin);
    EXPECT_EQ(element.tagName(), "clf_Point");
    EXPECT_TRUE(element.firstChildElement().isNull());
    // Zero coordinates and the three colour attributes are left out of the element, so an absent
    // attribute has to read back as the default.
    for (const char* name : {"x", "y", "z", "dCol", "sCol", "eCol"})
        EXPECT_FALSE(element.hasAttribute(name)) << name;
    EXPECT_EQ(element.attribute("thisObject"), QString::number(origin.key()));

    // Each coordinate is decided separately: y is 0 and is skipped, while its neighbours are
    // written.
    clf::Point lifted(1.5, 0, -2);
    QDomDocument second;
    const QDomElement liftedElement = write(second, lifted);
    EXPECT_EQ(liftedElement.attribute("x"), "1.5");
    EXPECT_FALSE(liftedElement.hasAttribute("y"));
    EXPECT_EQ(liftedElement.attribute("z"), "-2");
}

TEST_F(ModelPoint, XIsReadThroughItsSetterYAndZDirectly)
{
    HookedPoint point(0, 0, 0);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral("<clf_Point k='3' x='1' y='2' z='3'/>")));
    // The fixture's flag is on only while the attributes are being read, and goes off before the
    // results are compared.
    reading = true;
    point.readXml(document.documentElement(), true);
    point.readAttributes();
    reading = false;
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(1, 2, 3));
    // Three coordinates changed but the hook ran once: x goes through the setter, and y and z are
    // stored without a notification.
    EXPECT_EQ(point.changes, 1);
}

TEST_F(ModelPoint, CoordinatesThatAreNoNumbersDoNotCrash)
{
    // A word, an empty text and a number too large for a double. Only y has a fixed result, 0; for
    // x and z it is enough that reading finishes.
    const std::vector<clf::Object*> made
        = read(QStringLiteral("<root><clf_Point k='3' x='abc' y='' z='1e999'/></root>"));
    ASSERT_EQ(made.size(), 1u);
    auto* point = dynamic_cast<clf::Point*>(made.front());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->y(), 0.0);
    // The object that was read is filed nowhere, so the test has to delete it.
    delete point;
}

TEST_F(ModelPoint, ATransformThroughTheGeometricInterfaceUpdatesItsLines)
{
    clf::Part part;
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(1, 0, 0);
    part.addShape(a);
    part.addShape(b);
    auto* line = new CountingLine(a, b);
    part.addShape(line);
    // Calls through the geometric base class, as code that knows nothing of the model would. The
    // call must still reach the model point, or the line would keep stale geometry.
    geometry::Point& geometric = *a;
    geometric.transform(1, 0, 0, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(a->x(), 1.0);
    EXPECT_EQ(line->updates, 1);
}

TEST_F(ModelPoint, DisplacementIsMeasuredFromTheUndisplacedPosition)
{
    clf::Point point(2, 3, 0);
    point.setDisplacement(geometry::Vector(1, 0, 0));
    // Setting the same displacement twice must not add up: x is 2 + 1 = 3, not 4.
    point.setDisplacement(geometry::Vector(1, 0, 0));
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(3, 3, 0));
    EXPECT_EQ(point.displacement(), geometry::Vector(1, 0, 0));
    // A new displacement replaces the old one and starts again from (2, 3), giving (2, 2) rather
    // than (3, 2).
    point.setDisplacement(geometry::Vector(0, -1, 0));
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(2, 2, 0));
}

TEST_F(ModelPoint, GeometryDataIsOneRow)
{
    clf::Point point(1, 2, 3);
    clf::PointMove first(5, 6), second(7, 8);
    // Two rows for one point are refused as a whole: a message is printed and not even the first
    // row is applied.
    const std::string output = outputOf([&] { point.setGeometryData({&first, &second}); });
    EXPECT_NE(output.find("Zone geometry data must be one row of data"), std::string::npos) << output;
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(1, 2, 3));
    // An empty list is accepted and changes nothing. The single row after it sets x and y only, so
    // z stays 3.
    point.setGeometryData({});
    point.setGeometryData({&first});
    EXPECT_EQ(static_cast<const geometry::Point&>(point), geometry::Point(5, 6, 3));

    const QList<clf::PointMove*> rows = point.geometryData();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front()->key(), point.key());
    EXPECT_EQ(rows.front()->oldX(), 5.0);
    EXPECT_EQ(rows.front()->newY(), 6.0);
    // The rows are made for the caller, who has to delete them.
    qDeleteAll(rows);
}

TEST_F(ModelPoint, ThePropertyEditorShowsXAndYInMetresButNoZ)
{
    // z is 7 rather than 0, so its absence from the list cannot come from a rule that hides zero
    // values.
    clf::Point point(1.25, -2, 7);
    clf::PEAttributes list;
    point.peAttributes(list);
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.at(i)->name().toQString();
    EXPECT_TRUE(names.contains("<i>x</i> (m)")) << names.join("|").toStdString();
    EXPECT_TRUE(names.contains("<i>y</i> (m)"));
    for (const QString& name : names)
        EXPECT_FALSE(name.contains("<i>z</i>"));
    clf::PEAttrib* x = list.find("<i>x</i> (m)");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->getVal(&point).toString(), "1.25");
    EXPECT_EQ(x->helpText(), "<i>x</i> coordinate of this point.");
}

// ---- merging two coincident points

struct MergeModel {
    clf::Part part;
    clf::Point* point(double x, double y)
    {
        auto* p = new clf::Point(x, y, 0);
        part.addShape(p);
        return p;
    }
    clf::StraightLine* line(clf::Point* a, clf::Point* b)
    {
        auto* l = new clf::StraightLine(a, b);
        part.addShape(l);
        return l;
    }
    TestFacet* facet(std::initializer_list<clf::Point*> points, std::initializer_list<clf::Line*> lines)
    {
        auto* f = new TestFacet(points, lines);
        part.addShape(f);
        return f;
    }
};

TEST_F(ModelPoint, MergingTheEndsOfATriangleEdgeIsRefused)
{
    MergeModel m;
    clf::Point *a = m.point(0, 0), *b = m.point(1, 0), *c = m.point(0, 1);
    clf::StraightLine *ab = m.line(a, b), *bc = m.line(b, c), *ca = m.line(c, a);
    m.facet({a, b, c}, {ab, bc, ca});
    std::vector<clf::Shape*> redundant;
    // Without the edge ab the triangle would have two corners left, so the merge is refused before
    // any line end or the list of redundant shapes has been touched.
    EXPECT_FALSE(a->merge(b, redundant));
    EXPECT_TRUE(redundant.empty());
    EXPECT_EQ(ab->firstPoint(), a);
    EXPECT_EQ(ab->lastPoint(), b);
}

TEST_F(ModelPoint, MergingTheEndsOfAQuadrilateralEdgeLeavesATriangle)
{
    MergeModel m;
    clf::Point *a = m.point(0, 0), *b = m.point(1, 0), *c = m.point(1, 1), *d = m.point(0, 1);
    clf::StraightLine *ab = m.line(a, b), *bc = m.line(b, c), *cd = m.line(c, d), *da = m.line(d, a);
    TestFacet* facet = m.facet({a, b, c, d}, {ab, bc, cd, da});
    std::vector<clf::Shape*> redundant;
    // The edge ab shrinks to nothing and is handed back as redundant. The facet drops it together
    // with b, which leaves 4 - 1 = 3 corners.
    ASSERT_TRUE(a->merge(b, redundant));
    EXPECT_EQ(redundant, std::vector<clf::Shape*>{ab});
    EXPECT_EQ(facet->numPoints(), 3);
    EXPECT_EQ(facet->indexOfPoint(b), -1);
    EXPECT_EQ(facet->indexOfLine(ab), -1);
    EXPECT_EQ(bc->firstPoint(), a);
    // Replacing the end point is only half of the change. The line must also move from the
    // observers of b to those of a, or later moves of a would not reach it.
    EXPECT_GE(a->observers()->indexOf(bc), 0);
    EXPECT_EQ(b->observers()->indexOf(bc), -1);
}

TEST_F(ModelPoint, MergingAreRefusedWhereALineWouldVanishOrAFacetFold)
{
    {
        SCOPED_TRACE("a lone line");
        MergeModel m;
        clf::Point *a = m.point(0, 0), *b = m.point(1, 0);
        m.line(a, b);
        std::vector<clf::Shape*> redundant;
        // Joining the two ends would leave the line without length, and there is no facet that
        // could give it up.
        EXPECT_FALSE(a->merge(b, redundant));
    }
    {
        SCOPED_TRACE("opposite corners of one facet");
        MergeModel m;
        clf::Point *a = m.point(0, 0), *b = m.point(1, 0), *c = m.point(1, 1), *d = m.point(0, 1);
        clf::StraightLine *ab = m.line(a, b), *bc = m.line(b, c), *cd = m.line(c, d), *da = m.line(d, a);
        TestFacet* facet = m.facet({a, b, c, d}, {ab, bc, cd, da});
        std::vector<clf::Shape*> redundant;
        // Joining a and c would pinch the quadrilateral together at one point and leave edges
        // lying on each other in pairs. The checks that follow show that no line had been switched
        // over before the refusal.
        EXPECT_FALSE(a->merge(c, redundant));
        EXPECT_EQ(facet->numPoints(), 4);
        EXPECT_EQ(bc->lastPoint(), c);
    }
}

TEST_F(ModelPoint, MergingTwoLinesToOnePointKeepsOneOfThemForEveryFacet)
{
    MergeModel m;
    // The first two points lie at the same place, so ac and bc cover the same stretch. After the
    // merge they would be two lines between the same two points, and one has to go.
    clf::Point *a = m.point(0, 0), *b = m.point(0, 0), *c = m.point(2, 0), *e = m.point(1, 2);
    clf::StraightLine *ac = m.line(a, c), *bc = m.line(b, c), *ce = m.line(c, e), *eb = m.line(e, b);
    TestFacet* first = m.facet({b, c, e}, {bc, ce, eb});
    // Runs round the same three corners the other way, so the surviving line has to be put into
    // facets that use it in opposite directions.
    TestFacet* second = m.facet({c, b, e}, {bc, eb, ce});
    std::vector<clf::Shape*> redundant;
    ASSERT_TRUE(a->merge(b, redundant));
    // The line of the surviving point wins: ac was in neither facet before and now replaces bc in
    // both.
    EXPECT_EQ(redundant, std::vector<clf::Shape*>{bc});
    for (TestFacet* facet : {first, second}) {
        EXPECT_GE(facet->indexOfLine(ac), 0);
        EXPECT_EQ(facet->indexOfLine(bc), -1);
        EXPECT_GE(facet->indexOfPoint(a), 0);
        EXPECT_EQ(facet->indexOfPoint(b), -1);
    }
    EXPECT_EQ(eb->lastPoint(), a);
    // The first condition guards the second: the observers of b are looked at only if it still has
    // some.
    EXPECT_FALSE(b->hasObservers() && b->observers()->indexOf(eb) >= 0);
}

} // namespace
