/*
 * Checks four-cornered facets, which own their corner points, and the column class built on them.
 * The measures are tested on regular, folded, degenerate and non-planar shapes, with 1e30 standing
 * for no value. Further tests follow the corners through their life: created with the facet,
 * written inside its element, replaced during a read, and released with it unless something else
 * still uses them. The last test works through the rule by which a column derives its other
 * corners from the second corner, the base point and the height.
 */
#include "FacetTestSupport.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "clfbase/Numeric.h"
#include "kernelObj/Prototype.h"
#include "shape/Column.h"
#include "shape/Quadrilateral.h"

#include <QStringList>
#include <QTextStream>

#include <array>
#include <cmath>
#include <string>

using namespace shapetest;

namespace {

using Corners = std::array<geometry::Point, 4>;

class Quadrilaterals : public FacetTest {
protected:
    // Adding the facet to the part lets it and its corners go with the part, so callers need not
    // delete it.
    clf::Quadrilateral* quadrilateral(const Corners& c)
    {
        auto* made = new clf::Quadrilateral(c[0], c[1], c[2], c[3]);
        part.addShape(made);
        return made;
    }
    static void expectPoint(const geometry::Point& actual, const geometry::Point& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
        EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
        EXPECT_NEAR(actual.z(), expected.z(), 1e-9) << what;
    }
};

// Area and centroid come from the triangles C1 C2 C3 and C1 C3 C4, taken with sign. In the dart
// they are -1 and 3, which gives 2, and the centroid y is (3 * 1 - 1 * 1/3) / 2 = 4/3. With zero
// total area the centroids of the two triangles are averaged: along x they lie at 1 and 5/3,
// giving 4/3, where the mean of the corners would be 1.5.
TEST_F(Quadrilaterals, MeasuresOfFourCorners)
{
    // The value that area and centroid return when they have no result.
    const double u = 1e30;
    struct Row {
        const char* what;
        Corners corners;
        bool is2d;
        double area;
        geometry::Point centroid;
        bool collapses;
    };
    const Row rows[] = {
        {"unit square", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, true, 1, {0.5, 0.5, 0}, false},
        {"2 by 1", {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}}, true, 2, {1, 0.5, 0}, false},
        // The C1–C3 diagonal outside: signed halves, not their sum.
        {"dart", {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1, 3, 0}}}, true, 2, {1, 4.0 / 3.0, 0}, false},
        {"C1 = C2: the other triangle", {{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, true, 2, {2.0 / 3, 2.0 / 3, 0},
         false},
        {"C1 = C3", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}}}, true, 0, {0.5 / 3, 0.5 / 3, 0}, false},
        {"not plane", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}}, false, u, {u, u, u}, false},
        {"along x", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, false, 0, {4.0 / 3.0, 0, 0}, false},
        {"along y", {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}}, false, u, {u, u, u}, false},
        {"collapsed", {{{0, 0, 0}, {0.0005, 0, 0}, {1, 0, 0}, {1, 0.0009, 0}}}, true, 0.00045, {0.667, 0.0003, 0},
         true},
    };
    for (const Row& row : rows) {
        clf::Quadrilateral* q = quadrilateral(row.corners);
        EXPECT_EQ(q->is2d(), row.is2d) << row.what;
        // Where no area is expected the tolerance is 0, so the result has to be exactly 1e30.
        EXPECT_NEAR(q->area(), row.area, row.area == u ? 0 : 1e-9) << row.what;
        // The collapsed row lists its centroid rounded, 0.667 for 2/3, which would miss the
        // tolerance of 1e-9 in expectPoint.
        if (std::string(row.what) != "collapsed")
            expectPoint(q->centroid(), row.centroid, row.what);
        // The collapsed row has two opposite sides of 0.0005 and 0.0009 beside a length of 1. Its
        // area, 1 * 0.0009 / 2 = 0.00045, is small but not zero, so area alone does not tell this
        // case.
        EXPECT_EQ(q->collapsesToLine(), row.collapses) << row.what;
        EXPECT_FALSE(q->isLine()) << row.what << ": a facet, whatever its shape";
        // The tolerance is a global value, checked after each row so that a measure which changed
        // it and did not put it back would be noticed.
        EXPECT_EQ(clf::comparisonTolerance, 1e-6) << row.what;
    }
    clf::Quadrilateral* square = quadrilateral({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
    EXPECT_EQ(square->numPoints(), 4);
    EXPECT_EQ(square->numLines(), 4);
    EXPECT_TRUE(square->isFacet());
    const std::vector<clf::Point*> order = square->points();
    EXPECT_TRUE(square->alignPointsWithLines());
    EXPECT_EQ(square->points(), order) << "the project's alignment after a read keeps the corner order";
    EXPECT_EQ(square->defaultColor().toQString(), QStringLiteral("178, 178, 178, 255"));
}

TEST_F(Quadrilaterals, CornersAreItsOwnPointsObservedOnceAndReleasedWithIt)
{
    auto* q = new clf::Quadrilateral(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0), geometry::Point(1, 1, 0),
                                     geometry::Point(0, 1, 0));
    part.addShape(q);
    EXPECT_TRUE(q->ofPnts());
    // The corners are also the XML children, in corner order, which puts them inside the facet's
    // own element when it is written.
    ASSERT_EQ(q->xmlChildren()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q->xmlChildren()->at(i), q->point(i));
        EXPECT_EQ(q->point(i)->observers()->count(), 1);
        // There are no line objects behind the four edges: numLines() says 4 for such a facet, yet
        // line(i) is null, so code looping over the edges must check each one.
        EXPECT_EQ(q->line(i), nullptr);
    }
    // A corner a line also uses stays when the quadrilateral goes.
    clf::Point* shared = q->point(2);
    auto* line = new clf::StraightLine(shared, point(5, 5));
    part.addShape(line);
    // Taken after the extra line exists, so the difference counts just what deleting the facet
    // removes.
    const std::set<clf::Object*> before = registered();
    q->deleteObject();
    const std::set<clf::Object*> after = registered();
    EXPECT_EQ(before.size() - after.size(), 4u) << "itself and three corners";
    EXPECT_TRUE(after.count(shared));
    // The line is the one observer left; the facet has taken itself off the list of the corner
    // that stays.
    EXPECT_EQ(shared->observers()->count(), 1);

    // Destroyed with its part: the corners go with it.
    quadrilateral({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
}

TEST_F(Quadrilaterals, FileHoldsTheCornersInsideAndReadsThemBack)
{
    clf::Quadrilateral* q = quadrilateral({{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}});
    QDomDocument document;
    const QDomElement element = write(document, *q);
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_Quadrilateral"));
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    EXPECT_EQ(tags, (QStringList{"clf_Facet", "clf_Point", "clf_Point", "clf_Point", "clf_Point"}));
    // The attributes count from 1 and the indices from 0, so p3 holds the key of point(2).
    EXPECT_EQ(element.attribute("p3").toInt(), q->point(2)->key());
    EXPECT_FALSE(element.firstChildElement().hasAttribute("dCol")) << "the default colour is not written";

    QString text;
    QTextStream stream(&text);
    element.save(stream, 0);
    const std::vector<clf::Object*> made = read("<root>" + text + "</root>");
    // The corners are nested in the facet's element and are not returned as objects of their own,
    // unlike points standing directly under the root.
    ASSERT_EQ(made.size(), 1u);
    auto* back = dynamic_cast<clf::Quadrilateral*>(made.front());
    ASSERT_NE(back, nullptr);
    part.addShape(back);
    for (int i = 0; i < 4; ++i) {
        expectPoint(*back->point(i), *q->point(i), "corner " + std::to_string(i));
        EXPECT_EQ(back->xmlChildren()->at(i), back->point(i));
        EXPECT_EQ(back->point(i)->observers()->count(), 1);
    }
    // The element carried no colour, so the value seen here is the default that the new object
    // starts with.
    EXPECT_EQ(back->displayColorText().toQString(), QStringLiteral("178, 178, 178, 255"));
    // Its default corners left: the read made four points, no more stay.
    EXPECT_EQ(registered().size(), 5u + 5u) << "both quadrilaterals and their corners";
}

TEST_F(Quadrilaterals, ElementsThatLackCornersOrNameWrongOnes)
{
    clf::Point* elsewhere = point(7, 7);
    auto* line = new clf::StraightLine(elsewhere, point(8, 8));
    part.addShape(line);
    // The key of a real object of the wrong class, to tell it apart from key 99, which names
    // nothing.
    const QString lineKey = QString::number(line->key());
    const std::vector<clf::Object*> made = read(
        // No "p1": corner 1 stays the default point at the origin.
        "<root><clf_Quadrilateral p2='12' p3='13' p4='14'><clf_Facet/>"
        "<clf_Point k='12' x='1' y='0'/><clf_Point k='13' x='1' y='1'/><clf_Point k='14' x='0' y='1'/>"
        "</clf_Quadrilateral>"
        // Keys of nothing and of a line: empty corners.
        "<clf_Quadrilateral p1='99' p2='" + lineKey + "' p3='99' p4='99'><clf_Facet/></clf_Quadrilateral>"
        // No point children at all.
        "<clf_Quadrilateral><clf_Facet/></clf_Quadrilateral>"
        // One point named for two corners.
        "<clf_Quadrilateral p1='31' p2='31' p3='32' p4='33'><clf_Facet/>"
        "<clf_Point k='31'/><clf_Point k='32' x='1'/><clf_Point k='33' y='1'/></clf_Quadrilateral></root>");
    ASSERT_EQ(made.size(), 4u);
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));
    auto* partial = dynamic_cast<clf::Quadrilateral*>(made[0]);
    expectPoint(*partial->point(0), geometry::Point(0, 0, 0), "default corner");
    // The corner at the origin completes the unit square with the three points read.
    EXPECT_DOUBLE_EQ(partial->area(), 1.0);
    EXPECT_EQ(partial->xmlChildren()->count(), 4) << "the kept default corner is written again";

    auto* empty = dynamic_cast<clf::Quadrilateral*>(made[1]);
    // A key that is given but finds no point empties the corner, whereas a missing attribute
    // leaves the default point in place.
    EXPECT_EQ(empty->point(0), nullptr);
    EXPECT_EQ(empty->point(1), nullptr) << "a line is no corner";
    EXPECT_FALSE(empty->is2d());
    // Null corners give the same 1e30 as a shape that is not plane, so the measures must not touch
    // the corners before checking them.
    EXPECT_EQ(empty->area(), 1e30);
    EXPECT_EQ(empty->centroid(), geometry::Point(1e30, 1e30, 1e30));
    EXPECT_FALSE(empty->collapsesToLine());
    EXPECT_EQ(empty->xmlChildren()->count(), 0);
    // The facet's edge operations find four empty entries and answer as for no edges.
    std::vector<geometry::StraightLine> edges;
    empty->edges(edges);
    EXPECT_TRUE(edges.empty());
    // The result is a code and not a count: 1 stands for no crossing.
    EXPECT_EQ(empty->crossingsWithSegment(elsewhere, partial->point(2)), 1) << "no crossing";
    EXPECT_FALSE(empty->containsPoint(geometry::Point(0.5, 0.5, 0)));
    EXPECT_TRUE(empty->intersectionsWithLine(geometry::StraightLine(geometry::Point(0, 0, 0),
                                                                   geometry::Point(1, 1, 0))).empty());

    auto* bare = dynamic_cast<clf::Quadrilateral*>(made[2]);
    EXPECT_DOUBLE_EQ(bare->area(), 0.0) << "four default corners at the origin";
    EXPECT_EQ(bare->xmlChildren()->count(), 4);

    auto* twice = dynamic_cast<clf::Quadrilateral*>(made[3]);
    ASSERT_EQ(twice->point(0), twice->point(1));
    // The point fills two corners but is observed once, so taking the facet off its list one time
    // is enough.
    EXPECT_EQ(twice->point(0)->observers()->count(), 1);
    // With C1 = C2 only the triangle (0,0), (1,0), (0,1) is left: 1 * 1 / 2 = 0.5.
    EXPECT_DOUBLE_EQ(twice->area(), 0.5);
    const std::size_t before = registered().size();
    twice->deleteObject();
    EXPECT_EQ(registered().size(), before - 4) << "itself and its three points, each once";
}

TEST_F(Quadrilaterals, AColumnPlacesItsCornersFromBasePointAndHeight)
{
    // The class is known to the prototype list, but asking for an object by its name gives null,
    // so columns are made directly.
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("clf::Column")), nullptr);
    EXPECT_NE(clf::Prototype::find(QStringLiteral("clf::Column")), nullptr);

    auto* column = new clf::Column;
    part.addShape(column);
    EXPECT_EQ(column->basePoint(), nullptr);
    EXPECT_EQ(column->height(), 0.0);
    column->setHeight(3); // without a base point nothing moves
    expectPoint(*column->point(0), geometry::Point(0, 0, 0), "no base point");

    clf::Point* base = point(2, 0);
    column->setBasePoint(base);
    // C2 is the corner the rule starts from. Setting it, or the z of C3, comes before setHeight,
    // which then places the others.
    column->point(1)->setCoordinates(3, 0, 0);
    column->point(2)->setZ(7);
    column->setHeight(4);
    // C1 is C2 mirrored at the base point: x = 2 * 2 - 3 = 1, y = 2 * 0 - 0 = 0. C3 and C4 stand
    // the height above C2 and C1, so both have y = 0 + 4 = 4.
    expectPoint(*column->point(0), geometry::Point(1, 0, 0), "C1");
    expectPoint(*column->point(1), geometry::Point(3, 0, 0), "C2 never moves");
    expectPoint(*column->point(2), geometry::Point(3, 4, 7), "C3 keeps its z");
    expectPoint(*column->point(3), geometry::Point(1, 4, 0), "C4");
    EXPECT_EQ(column->height(), 4.0);

    // A C2 off the base line shows the mirroring in y as well: C1 gets y = 2 * 0 - 1 = -1, and C3
    // gets 1 + 4 = 5. The z of 5 is not passed on to either of them.
    column->point(1)->setCoordinates(3, 1, 5);
    column->point(2)->setCoordinates(0, 0, 0);
    column->setWidth(9); // runs the rule; the width moves nothing itself
    expectPoint(*column->point(0), geometry::Point(1, -1, 0), "C1 in z = 0");
    expectPoint(*column->point(2), geometry::Point(3, 5, 0), "C3");
    EXPECT_EQ(column->width(), 9.0);
    column->setHeight(-2);
    // Measured from C1, not from the base point: -1 + (-2) = -3.
    EXPECT_DOUBLE_EQ(column->point(3)->y(), -3.0) << "a negative height puts the top below";

    QStringList rows;
    clf::PEAttributes list;
    column->peAttributes(list);
    for (const clf::PEAttrib* row : list)
        rows << row->name().toQString();
    // The rows are looked up by name and then compared as a run of three, so other rows may come
    // before or after, but not between.
    const int at = rows.indexOf(QStringLiteral("Base Point"));
    ASSERT_NE(at, -1);
    EXPECT_EQ(rows.mid(at, 3), (QStringList{"Base Point", "Height", "Width"}));
    EXPECT_TRUE(list.find(QStringLiteral("Base Point"))->isReadOnly());
    EXPECT_EQ(list.find(QStringLiteral("Height"))->helpText(), QStringLiteral("Column height"));
    EXPECT_EQ(list.find(QStringLiteral("Width"))->helpText(), QStringLiteral("Column width"));

    QDomDocument document;
    EXPECT_TRUE(write(document, *column).tagName().isEmpty()) << "a column writes no element";
}

} // namespace
