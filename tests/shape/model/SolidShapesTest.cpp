/*
 * Exercises spheres, cylinders and hexahedra: their measures, the classification of points and
 * segments, scaling, deletion, the XML form and the editor rows. SolidShapes files each solid it
 * makes in the fixture's part, and Hexahedra adds a cube that the factory makes from a class name.
 * A solid enters itself in the observer lists of its points, and those lists decide which points
 * go when the solid is deleted. The file tests write solids out, read them back by point key and
 * then compare pointers, observer entries and the number of registered objects.
 */
#include "FacetTestSupport.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "att/PEAttributes.h"
#include "clfbase/Numeric.h"
#include "kernelObj/Prototype.h"
#include "shape/Cylinder.h"
#include "shape/Hexahedron.h"
#include "shape/NodeList.h"
#include "shape/Sphere.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace shapetest;

namespace {

class SolidShapes : public FacetTest {
protected:
    // The solid is filed before any centre, radius or height is set, so a test can also use it
    // half defined.
    template <class Solid>
    Solid* solid()
    {
        auto* made = new Solid;
        part.addShape(made);
        return made;
    }
    clf::Sphere* sphere(clf::Point* centre, double radius)
    {
        auto* s = solid<clf::Sphere>();
        s->setCentre(centre);
        s->setRadius(radius);
        return s;
    }
    // Counts the entries instead of asking whether there is one, so a shape registered twice shows
    // up as 2. A point without an observer list counts as 0.
    static int entriesOf(clf::Point* point, clf::Shape* shape)
    {
        int entries = 0;
        for (int i = 0; point->observers() && i < point->observers()->count(); ++i)
            entries += point->observers()->at(i) == shape;
        return entries;
    }
    static void expectBox(const clf::BoundingBox& box, const geometry::Point& min, const geometry::Point& max)
    {
        EXPECT_DOUBLE_EQ(box.minX(), min.x());
        EXPECT_DOUBLE_EQ(box.minY(), min.y());
        EXPECT_DOUBLE_EQ(box.minZ(), min.z());
        EXPECT_DOUBLE_EQ(box.maxX(), max.x());
        EXPECT_DOUBLE_EQ(box.maxY(), max.y());
        EXPECT_DOUBLE_EQ(box.maxZ(), max.z());
    }
    // Gives the element as text, so that it can be spliced into a hand-written document and passed
    // to read().
    static QString saved(const QDomElement& element)
    {
        QString text;
        QTextStream stream(&text);
        element.save(stream, 0);
        return text;
    }
};

TEST_F(SolidShapes, SphereMeasuresAndClassifications)
{
    // The volume is 4/3 pi r cubed: 4.18879 for radius 1 and eight times that, 32/3 pi, for radius
    // 2. Radius 0 is a legal sphere with volume 0, not an undefined one.
    EXPECT_NEAR(sphere(point(0, 0), 1)->volume(), 4.18879, 1e-5);
    EXPECT_DOUBLE_EQ(sphere(point(0, 0), 2)->volume(), 32.0 / 3.0 * clf::pi);
    EXPECT_EQ(sphere(point(0, 0), 0)->volume(), 0.0);

    clf::Sphere* placed = sphere(point(1, 2, 3), 2);
    // The box is the centre plus and minus the radius on each axis, in x from 1 - 2 = -1 to 1 + 2
    // = 3.
    expectBox(placed->boundingBox(), {-1, 0, 1}, {3, 4, 5});
    EXPECT_EQ(placed->centroid(), geometry::Point(1, 2, 3));
    EXPECT_EQ(placed->numPoints(), 1);
    EXPECT_EQ(placed->numEdges(), 0);
    EXPECT_TRUE(placed->isSolid());

    clf::Sphere* unit = sphere(point(0, 0), 1);
    // 1 means inside, 7 on the surface and 2 outside. A point 1e-7 to either side of the surface
    // still counts as on it, one 1e-5 outside does not, so the tolerance lies between the two.
    const struct {
        double x;
        int code;
    } points[] = {{1 - 1e-7, 7}, {1 + 1e-7, 7}, {1 + 1e-5, 2}, {0, 1}};
    for (const auto& row : points)
        EXPECT_EQ(unit->positionToPoint(geometry::Point(0, row.x, 0)), row.code) << row.x;

    // Code 1 does not tell inside from outside: the segment from -0.5 to 0.5 and the one at y 2
    // that misses the sphere both get it. Two ends on the surface give 3, like a full crossing
    // from -2 to 2, while the way from the centre to the surface gives 1. The segment at y 1
    // touches the sphere in (0, 1, 0) alone and has a code of its own.
    const struct {
        geometry::Point a, b;
        int code;
    } segments[] = {
        {{-2, 0, 0}, {2, 0, 0}, 3},      {{-0.5, 0, 0}, {0.5, 0, 0}, 1}, {{-1, 0, 0}, {1, 0, 0}, 3},
        {{0, 0, 0}, {1, 0, 0}, 1},       {{-1, 1, 0}, {1, 1, 0}, 2051},  {{-1, 2, 0}, {1, 2, 0}, 1},
        // Coinciding ends pierce nothing: inside, outside, on the surface.
        {{0.5, 0, 0}, {0.5, 0, 0}, 1},   {{3, 0, 0}, {3, 0, 0}, 1},      {{0, 1, 0}, {0, 1, 0}, 2049},
    };
    for (const auto& row : segments)
        EXPECT_EQ(unit->positionToSegment(&row.a, &row.b), row.code) << row.a << " " << row.b;
}

TEST_F(SolidShapes, SphereTransformsAndItsCentreMoves)
{
    clf::Point* centre = point(1, 2, 3);
    clf::Sphere* s = sphere(centre, 3);
    geometry::Point expected(1, 2, 3);
    // The same factors applied to a plain point give the expected centre, so the sphere has to
    // move its centre as any other point moves.
    expected.transform(0, 0, 0, 2, 1, 1, 0, 0, 0);
    s->scale(2, 1, 1);
    // Unequal factors cannot turn the sphere into an ellipsoid, so the radius takes their mean: 3
    // * (2 + 1 + 1) / 3 = 4. The centre takes each factor on its own axis.
    EXPECT_DOUBLE_EQ(s->radius(), 4.0);
    EXPECT_EQ(*static_cast<geometry::Point*>(centre), expected);
    s->translate(1, 0, 0);
    EXPECT_DOUBLE_EQ(s->radius(), 4.0);
    EXPECT_DOUBLE_EQ(centre->x(), expected.x() + 1);

    // Another centre: the old point no longer calls the sphere.
    clf::Point* other = point(9, 9);
    s->setCentre(other);
    // Setting the same centre a second time must not add a second observer entry.
    s->setCentre(other);
    EXPECT_EQ(entriesOf(centre, s), 0);
    EXPECT_EQ(entriesOf(other, s), 1);

    // Without a centre: the radius alone, and nothing to measure.
    clf::Sphere* bare = solid<clf::Sphere>();
    bare->setRadius(1);
    bare->scale(3);
    EXPECT_DOUBLE_EQ(bare->radius(), 3.0);
    EXPECT_TRUE(bare->boundingBox().isEmpty());
    // 1e30 in each coordinate stands for a centroid that is not defined, and -1 for a position
    // that cannot be classified. Neither is a usable result, so callers have to test for them.
    EXPECT_EQ(bare->centroid(), geometry::Point(1e30, 1e30, 1e30));
    EXPECT_EQ(bare->positionToPoint(geometry::Point(0, 0, 0)), -1);
}

TEST_F(SolidShapes, DeletingASolidKeepsACentreOthersUse)
{
    clf::Point* shared = point(0, 0);
    auto* line = new clf::StraightLine(shared, point(1, 0));
    part.addShape(line);
    clf::Sphere* first = sphere(shared, 1);
    auto* cylinder = solid<clf::Cylinder>();
    cylinder->setCentre(point(5, 5));
    clf::Point* alone = cylinder->centre();
    // The keys are read before the deletions because the cylinder takes its centre with it;
    // afterwards that point can be looked up by key but no longer dereferenced.
    const int sharedKey = shared->key();
    const int aloneKey = alone->key();
    first->deleteObject();
    cylinder->deleteObject();
    // The line is still an observer of the shared point, which therefore outlives the sphere. The
    // cylinder's centre had no other observer and goes.
    EXPECT_EQ(clf::List::instance().find(sharedKey), shared);
    EXPECT_EQ(shared->observers()->count(), 1);
    EXPECT_EQ(clf::List::instance().find(aloneKey), nullptr);

    // Observed solids refuse; one without centre goes alone.
    solid<clf::Sphere>()->deleteObject();
}

TEST_F(SolidShapes, SpheresAndCylindersInTheFile)
{
    clf::Point* centre = point(1, 2, 3);
    clf::Sphere* s = sphere(centre, 2);
    auto* c = solid<clf::Cylinder>();
    c->setCentre(centre);
    c->setRadius(1);
    c->setHeight(3);
    auto* loose = solid<clf::Cylinder>();
    loose->setRadius(1);

    QDomDocument document;
    const QDomElement sphereElement = write(document, *s);
    EXPECT_EQ(sphereElement.tagName(), QStringLiteral("clf_Sphere"));
    EXPECT_EQ(sphereElement.attribute("rad"), QStringLiteral("2"));
    EXPECT_EQ(sphereElement.attribute("cent").toInt(), centre->key());
    EXPECT_EQ(sphereElement.firstChildElement().tagName(), QStringLiteral("clf_Solid"));
    const QDomElement looseElement = write(document, *loose);
    // Radius and height are written even though this height was never set, whereas a centre that
    // is null leaves its attribute out.
    EXPECT_TRUE(looseElement.hasAttribute("rad") && looseElement.hasAttribute("hght"));
    EXPECT_FALSE(looseElement.hasAttribute("cent"));

    const QString key = QString::number(centre->key());
    // The record of damaged elements outlives a single read. It is emptied here so that the count
    // below comes from this document alone, and again at the end so that nothing carries over.
    clf::clearDamagedElements();
    // The point element reuses the key of a centre that is still alive. The solids read here must
    // bind to the point of their own document, which the comparison with made[0] proves, and not
    // to the older point of the same key.
    const std::vector<clf::Object*> made = read(
        "<root><clf_Point k='" + key + "' x='1' y='2' z='3'/>" + saved(write(document, *s))
        + saved(write(document, *c))
        + "<clf_Sphere rad='abc' cent='" + key + "'><clf_Solid><clf_Shape/></clf_Solid></clf_Sphere>"
        + "<clf_Cylinder rad='1' hght='-2' cent='77'><clf_Solid><clf_Shape/></clf_Solid></clf_Cylinder></root>");
    ASSERT_EQ(made.size(), 5u);
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));
    auto* point = dynamic_cast<clf::Point*>(made[0]);
    auto* sphereBack = dynamic_cast<clf::Sphere*>(made[1]);
    auto* cylinderBack = dynamic_cast<clf::Cylinder*>(made[2]);
    EXPECT_EQ(sphereBack->centre(), point);
    EXPECT_EQ(entriesOf(point, sphereBack), 1);
    EXPECT_EQ(entriesOf(point, cylinderBack), 1);
    EXPECT_DOUBLE_EQ(cylinderBack->height(), 3.0);

    // A radius that is no number, a negative height: kept, nothing measured,
    // reported once each.
    auto* typo = dynamic_cast<clf::Sphere*>(made[3]);
    // The text abc leaves the radius at 1e30, the value of a measure that is not defined. This
    // sphere does have a centre, so it is the radius alone that keeps it from being measured.
    EXPECT_EQ(typo->radius(), 1e30);
    EXPECT_TRUE(typo->boundingBox().isEmpty());
    EXPECT_EQ(typo->positionToPoint(geometry::Point(1, 2, 3)), -1);
    auto* negative = dynamic_cast<clf::Cylinder*>(made[4]);
    EXPECT_EQ(negative->height(), -2.0);
    EXPECT_EQ(negative->centre(), nullptr) << "a key of nothing";
    EXPECT_TRUE(negative->boundingBox().isEmpty());
    // The negative height goes back into the file as it came, so loading and saving does not alter
    // what the file held.
    EXPECT_EQ(write(document, *negative).attribute("hght"), QStringLiteral("-2"));
    const QStringList report = clf::damagedElementsReport();
    ASSERT_EQ(report.size(), 1);
    // Both elements share one line of the report. The key 77 that leads to no point is not counted
    // as a third.
    EXPECT_TRUE(report.front().startsWith(QStringLiteral("Warning: 2 elements hold a measure"))) << report.front().toStdString();
    clf::clearDamagedElements();
}

TEST_F(SolidShapes, EditorRowsOfSphereAndCylinder)
{
    clf::PEAttributes sphereRows;
    sphere(point(0, 0), 1)->peAttributes(sphereRows);
    const clf::PEAttrib* radius = sphereRows.find(QStringLiteral("The radius"));
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->helpText(), QStringLiteral("The radius of this sphere."));
    // The radius can be edited through its row, while the centroid follows from the solid and is
    // read-only.
    EXPECT_FALSE(radius->isReadOnly());
    const clf::PEAttrib* centroid = sphereRows.find(QStringLiteral("The centroid"));
    ASSERT_NE(centroid, nullptr);
    EXPECT_TRUE(centroid->isReadOnly());
    EXPECT_TRUE(centroid->showAsItem());

    auto* c = solid<clf::Cylinder>();
    c->setRadius(1);
    c->setHeight(2);
    // Pi r squared times h, here pi * 1 * 2, needs no centre. A height of 0 gives the volume 0,
    // not an undefined value.
    EXPECT_DOUBLE_EQ(c->volume(), 2 * clf::pi);
    c->setHeight(0);
    EXPECT_EQ(c->volume(), 0.0);
    clf::PEAttributes cylinderRows;
    c->peAttributes(cylinderRows);
    const clf::PEAttrib* height = cylinderRows.find(QStringLiteral("The height"));
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->helpText(), QStringLiteral("The height of this Cylinder"));
    ASSERT_NE(cylinderRows.find(QStringLiteral("The centroid")), nullptr);
    EXPECT_TRUE(cylinderRows.find(QStringLiteral("The centroid"))->showAsItem());
}

TEST_F(SolidShapes, CylinderMeasuresAndTransform)
{
    auto* c = solid<clf::Cylinder>();
    c->setCentre(point(1, 2, 3));
    c->setRadius(2);
    c->setHeight(10);
    expectBox(c->boundingBox(), {-1, 0, 1}, {3, 4, 5});
    EXPECT_EQ(c->centroid(), geometry::Point(1, 2, 3));
    const geometry::Point a(0, 0, 0);
    const geometry::Point b(1, 2, 3);
    // Even with centre, radius and height set, a cylinder answers -1 to both questions, so -1 must
    // not be read as outside.
    EXPECT_EQ(c->positionToPoint(b), -1);
    EXPECT_EQ(c->positionToSegment(&a, &b), -1);
    // The radius takes the mean of the factors, 2 * (1 + 1 + 4) / 3 = 4, the height follows the z
    // factor, 10 * 4 = 40, and the centre's z goes from 3 to 12.
    c->scale(1, 1, 4);
    EXPECT_DOUBLE_EQ(c->radius(), 4.0);
    EXPECT_DOUBLE_EQ(c->height(), 40.0);
    EXPECT_DOUBLE_EQ(c->centre()->z(), 12.0);
}

// ---- the hexahedron

class Hexahedra : public SolidShapes {
protected:
    clf::Hexahedron* cube()
    {
        auto* made = dynamic_cast<clf::Hexahedron*>(clf::Prototype::createByClassName(QStringLiteral("clf::Hexahedron")));
        // ASSERT_NE works only in functions returning void, so a failed creation is recorded here
        // and the null pointer is passed on.
        EXPECT_NE(made, nullptr);
        part.addShape(made);
        return made;
    }
};

TEST_F(Hexahedra, MadeByNameItIsTheUnitCube)
{
    clf::Hexahedron* h = cube();
    // Corners 0 to 3 lie on the +y face and 4 to 7 on the -y face, with corner i + 4 straight
    // below corner i. Faces and grid directions depend on this order.
    const geometry::Point expected[8] = {{0.5, 0.5, -0.5},  {0.5, 0.5, 0.5},   {-0.5, 0.5, 0.5},  {-0.5, 0.5, -0.5},
                                         {0.5, -0.5, -0.5}, {0.5, -0.5, 0.5}, {-0.5, -0.5, 0.5}, {-0.5, -0.5, -0.5}};
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(h->corner(i), nullptr);
        EXPECT_EQ(*static_cast<geometry::Point*>(h->corner(i)), expected[i]) << i;
        EXPECT_EQ(entriesOf(h->corner(i), h), 1);
    }
    EXPECT_EQ(h->centroid(), geometry::Point(0, 0, 0));
    // A hexahedron does not compute its volume and reports the undefined value 1e30, even for the
    // unit cube.
    EXPECT_EQ(h->volume(), 1e30);
    EXPECT_EQ(h->numPoints(), 8);
    EXPECT_EQ(h->numEdges(), 12);

    // Points close to a face do not count as inside: 0.498 is 0.002 from the face and passes,
    // 0.4995 is 0.0005 from it and fails. The margin lies between the two.
    const struct {
        double x;
        bool inside;
    } rows[] = {{0, true}, {0.498, true}, {0.4995, false}, {0.5, false}, {0.6, false}};
    for (const auto& row : rows)
        EXPECT_EQ(h->isInternal(geometry::Point(row.x, 0, 0)), row.inside) << row.x;

    // A trapezium +y face weighs its triangles by area (areas 0.5 and 1 at
    // x 1/2 and 1/6): x 5/18 for the face, half that for the solid.
    h->corner(0)->setX(1.5);
    // The -y face is unchanged with its centroid at x 0, so the solid gets (5/18 + 0) / 2 = 5/36.
    EXPECT_NEAR(h->centroid().x(), 5.0 / 36.0, 1e-12);
}

TEST_F(Hexahedra, GridNodesInsideInTheirOrder)
{
    clf::Hexahedron* h = cube();
    clf::NodeList quarter;
    h->createInternalPoints(quarter, geometry::Vector(0.25, 0.25, 0.25), false);
    // A step of 0.25 cuts the unit edge into four pieces with three inner positions, hence 3 * 3 *
    // 3 = 27 nodes. They start one step inward from corner 2 at (-0.5, 0.5, 0.5), with x rising
    // and y and z falling.
    ASSERT_EQ(quarter.size(), 27u);
    EXPECT_DOUBLE_EQ(quarter[0]->x(), -0.25);
    EXPECT_DOUBLE_EQ(quarter[0]->y(), 0.25);
    EXPECT_DOUBLE_EQ(quarter[0]->z(), 0.25);
    EXPECT_DOUBLE_EQ(quarter[1]->z(), 0.0) << "z fastest";
    EXPECT_DOUBLE_EQ(quarter[3]->x(), 0.0) << "then x";
    EXPECT_DOUBLE_EQ(quarter[9]->y(), 0.0) << "then y";

    clf::NodeList coarse;
    h->createInternalPoints(coarse, geometry::Vector(0.3, 0.3, 0.3), false);
    // 1 / 0.3 leaves three whole steps and so two inner positions per direction: x at -0.2 and
    // 0.1, y and z at 0.2 and -0.1. A third x at 0.4 would still lie in the cube but is not made.
    ASSERT_EQ(coarse.size(), 8u);
    for (clf::Node* node : coarse) {
        EXPECT_TRUE(std::fabs(node->x() + 0.2) < 1e-12 || std::fabs(node->x() - 0.1) < 1e-12) << node->x();
        EXPECT_TRUE(std::fabs(node->y() - 0.2) < 1e-12 || std::fabs(node->y() + 0.1) < 1e-12) << node->y();
        EXPECT_TRUE(std::fabs(node->z() - 0.2) < 1e-12 || std::fabs(node->z() + 0.1) < 1e-12) << node->z();
    }
    clf::NodeList all;
    h->createAllInternalPoints(all, geometry::Vector(0.3, 0.3, 0.3));
    // The eight grid nodes and as many again as the cube has corners.
    EXPECT_EQ(all.size(), 16u);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One unusable component is enough to get no nodes, though y and z are fine. The step 1e-300
    // is positive and finite but would ask for about 1e300 positions, more than an integer can
    // count.
    for (double step : {0.0, -0.25, nan, inf, 1e-300}) {
        clf::NodeList none;
        h->createInternalPoints(none, geometry::Vector(step, 0.25, 0.25), false);
        EXPECT_TRUE(none.empty()) << step;
    }

    // Coincident corners: no face normal, nothing inside, a centroid all the same.
    for (int i = 0; i < 8; ++i)
        h->corner(i)->setCoordinates(0, 0, 0);
    EXPECT_FALSE(h->isInternal(geometry::Point(0, 0, 0)));
    EXPECT_EQ(h->centroid(), geometry::Point(0, 0, 0));
    clf::NodeList flat;
    h->createInternalPoints(flat, geometry::Vector(0.25, 0.25, 0.25), false);
    EXPECT_TRUE(flat.empty());
}

TEST_F(Hexahedra, DeletionTakesTheCornersNoOtherShapeUses)
{
    clf::Hexahedron* h = cube();
    clf::Point* third = h->corner(3);
    std::vector<int> keys;
    for (int i = 0; i < 8; ++i)
        keys.push_back(h->corner(i)->key());
    auto* line = new clf::StraightLine(third, point(4, 4));
    part.addShape(line);
    h->deleteObject();
    // The line still observes corner 3, so that one stays; the other seven had the hexahedron as
    // their sole observer.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(clf::List::instance().find(keys[i]) != nullptr, i == 3) << i;
    EXPECT_EQ(third->observers()->count(), 1);
}

TEST_F(Hexahedra, FileKeepsItsOwnCornersAndThePartsPoints)
{
    // Made by name: its corners are in no part, so it writes them itself.
    clf::Hexahedron* h = cube();
    h->setBox(1, 1, 1, 2, 2, 2);
    QDomDocument document;
    const QDomElement own = write(document, *h);
    EXPECT_EQ(own.tagName(), QStringLiteral("clf_Hexahedron"));
    EXPECT_EQ(own.elementsByTagName("clf_Point").count(), 8);

    // On points of the file's part, one named for two corners.
    QString onPart;
    for (int i = 0; i < 8; ++i)
        onPart += QStringLiteral("<clf_Point k='%1' x='%2'/>").arg(101 + i).arg(i);
    onPart += "<clf_Hexahedron";
    // The limit of 6 makes corners 6 and 7 both name key 107 and leaves the point with key 108
    // unused.
    for (int i = 0; i < 8; ++i)
        onPart += QStringLiteral(" p%1='%2'").arg(i).arg(101 + std::min(i, 6));
    onPart += "><clf_Solid><clf_Shape/></clf_Solid></clf_Hexahedron>";

    const std::vector<clf::Object*> made = read("<root>" + saved(own) + onPart + "</root>");
    // The first hexahedron, the eight points and the second hexahedron. Points nested in an
    // element are not returned separately, which is why corner i of the second is found at made[1
    // + i].
    ASSERT_EQ(made.size(), 10u);
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));
    auto* back = dynamic_cast<clf::Hexahedron*>(made[0]);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(*static_cast<geometry::Point*>(back->corner(i)), *static_cast<geometry::Point*>(h->corner(i))) << i;
        EXPECT_EQ(entriesOf(back->corner(i), back), 1);
    }
    EXPECT_EQ(back->xmlChildren()->count(), 8);
    auto* shared = dynamic_cast<clf::Hexahedron*>(made[9]);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shared->corner(i), made[1 + std::min(i, 6)]) << i;
        EXPECT_EQ(entriesOf(shared->corner(i), shared), 1);
    }
    // Relies on the loop above having filed the points in the part; corners that are in no part
    // are written by the hexahedron itself.
    shared->prepareWriteAll();
    EXPECT_EQ(shared->xmlChildren()->count(), 0) << "the part writes its points";
    // The factory corners of both went: three hexahedra, eight own and eight
    // read corners, and the part's eight points stay.
    EXPECT_EQ(registered().size(), 3u + 8u + 8u + 8u);

    // Deleting the second takes the part's points it alone used, the one named twice once.
    shared->deleteObject();
    // Left are two hexahedra, the eight corners of each, and the point with key 108, which no
    // corner named.
    EXPECT_EQ(registered().size(), 2u + 8u + 8u + 1u);
}

} // namespace
