/*
 * Checks the circle of the shape model: its measures, the inside test, how it observes its centre,
 * and how it is written to XML and read back. The helpers of the fixture file each new point and
 * circle in a part that lives for one test, so most tests work with plain pointers. The two
 * reading tests get objects that are not filed in that part and hold them in smart pointers
 * instead. Registration as an observer of the centre is the thread through many checks, since it
 * decides whether the centre goes when the circle is deleted.
 */
#include "ShapeTestSupport.h"

#include "clfbase/Variant.h"
#include "shape/Circle.h"
#include "shape/Part.h"

#include <cmath>
#include <memory>

using namespace shapetest;

namespace {

class ModelCircle : public ShapeTest {
protected:
    // The part is made after the base fixture is set up and dropped before it is taken down, so it
    // lives wholly within it.
    void SetUp() override
    {
        ShapeTest::SetUp();
        part = std::make_unique<clf::Part>();
    }
    void TearDown() override
    {
        part.reset();
        ShapeTest::TearDown();
    }
    clf::Point* point(double x, double y, double z = 0.0)
    {
        auto* made = new clf::Point(x, y, z);
        part->addShape(made);
        return made;
    }
    // A null centre skips setCentre, which gives the circle without centre that the first test
    // needs.
    clf::Circle* circle(clf::Point* centre, double radius)
    {
        auto* made = new clf::Circle;
        part->addShape(made);
        made->setRadius(radius);
        if (centre)
            made->setCentre(centre);
        return made;
    }
    std::unique_ptr<clf::Part> part;
};

TEST_F(ModelCircle, NewCircleAndItsMeasures)
{
    clf::Circle* empty = circle(nullptr, 0.0);
    EXPECT_EQ(empty->centre(), nullptr);
    EXPECT_EQ(empty->area(), 0.0);
    EXPECT_EQ(empty->numPoints(), 1);
    EXPECT_EQ(empty->numLines(), 0);
    EXPECT_TRUE(empty->is2d());
    EXPECT_FALSE(empty->circleFlag());
    // Without centre: nothing to observe, an undefined centroid, nothing inside, the empty box.
    empty->addObserver();
    empty->eraseObserver();
    EXPECT_EQ(empty->centroid(), geometry::Point(1e30, 1e30, 1e30));
    EXPECT_FALSE(empty->isInternal(geometry::origin));
    EXPECT_TRUE(empty->boundingBox().isEmpty());
    empty->deleteObject();
    EXPECT_EQ(part->facets()->count(), 0);

    clf::Circle* two = circle(point(3, 4), 2.0);
    EXPECT_NEAR(two->area(), 4 * M_PI, 1e-12);
    // Centre (3, 4) and radius 2 give x from 3 - 2 = 1 to 3 + 2 = 5, and y from 4 - 2 = 2 to 4 + 2
    // = 6.
    const clf::BoundingBox box = two->boundingBox();
    EXPECT_EQ(box.minX(), 1.0);
    EXPECT_EQ(box.maxX(), 5.0);
    EXPECT_EQ(box.minY(), 2.0);
    EXPECT_EQ(box.maxY(), 6.0);
    EXPECT_EQ(two->centroid(), geometry::Point(3, 4, 0));
    // The answer is -1 even for the circle's own centre, and null segment ends are accepted.
    EXPECT_EQ(two->positionToPoint(3.0, 4.0, 0.0), -1);
    EXPECT_EQ(two->positionToSegment(nullptr, nullptr), -1);
}

TEST_F(ModelCircle, InsideMeansNearerThanTheRadiusByTheTolerance)
{
    clf::Circle* unit = circle(point(0, 0), 1.0);
    // The last row lies only 0.0000005 inside the radius, which is within the tolerance and so
    // counts as outside. The second row is off the plane of the circle and still inside.
    const struct {
        geometry::Point p;
        bool inside;
    } rows[] = {{{0.5, 0, 0}, true}, {{0, 0, 0.5}, true}, {{1, 0, 0}, false}, {{0.9999995, 0, 0}, false}};
    for (const auto& row : rows)
        EXPECT_EQ(unit->isInternal(row.p), row.inside) << row.p.x() << " " << row.p.z();
}

TEST_F(ModelCircle, TransformationsChangeNothing)
{
    clf::Point* centre = point(1, 1);
    clf::Circle* c = circle(centre, 2.0);
    c->translate(1, 2, 3);
    c->scale(2.0);
    c->rotate(0, 0, 1);
    // The centre point is not moved along, and scaling by 2 does not turn the radius 2 into 4.
    EXPECT_EQ(*centre, geometry::Point(1, 1, 0));
    EXPECT_EQ(c->radius(), 2.0);
}

TEST_F(ModelCircle, ObservesItsCentreOnceAndMovesToAnother)
{
    clf::Point* first = point(0, 0);
    clf::Point* second = point(5, 0);
    clf::Circle* c = circle(first, 1.0);
    // Setting the same centre again must not register the circle a second time, or the count below
    // would be 2.
    c->setCentre(first);
    EXPECT_EQ(first->observers()->count(), 1);
    c->setCentre(second);
    EXPECT_FALSE(first->hasObservers()) << "the old centre is left";
    EXPECT_EQ(second->observers()->count(), 1);
    c->eraseObserver();
    EXPECT_FALSE(second->hasObservers());
    // Puts back the registration erased just above, so that the circle observes its centre again
    // when it is deleted.
    c->addObserver();

    // Deleting it asks the centre to go as well.
    c->deleteObject();
    // An index of -1 means the part no longer holds the point. The first centre stays, as the
    // circle left it when it moved to the second.
    EXPECT_EQ(part->points()->indexOf(second), -1);
    EXPECT_GE(part->points()->indexOf(first), 0);
}

TEST_F(ModelCircle, WritesRadiusAndCentreAndReadsThemBack)
{
    clf::Point* centre = point(1, 2);
    clf::Circle* c = circle(centre, 0.5);
    QDomDocument document;
    const QDomElement element = write(document, *c);
    EXPECT_EQ(element.tagName(), "clf_Circle");
    EXPECT_EQ(element.attribute("rad"), "0.5");
    EXPECT_EQ(element.attribute("cent"), QString::number(centre->key()));
    EXPECT_EQ(element.firstChildElement().tagName(), "clf_Facet");
    EXPECT_FALSE(element.hasAttribute("thk")) << "at its default";
    EXPECT_FALSE(element.hasAttribute("thkF"));
    c->setThickness(clf::Variant(100.0));
    c->setThicknessFactor(2.0);
    QDomDocument thicker;
    const QDomElement changed = write(thicker, *c);
    EXPECT_EQ(changed.attribute("thk"), "100");
    EXPECT_EQ(changed.attribute("thkF"), "2");

    QDomDocument file;
    QDomElement root = file.createElement("root");
    file.appendChild(root);
    // Both elements were made in another document, so they have to be imported before they can be
    // appended here. The centre goes in first, which makes it made[0] and the circle made[1].
    root.appendChild(file.importNode(centre->writeXml(document, QDomElement(), false), true));
    root.appendChild(file.importNode(element, true));
    const std::vector<clf::Object*> made = read(file.toString());
    ASSERT_EQ(made.size(), 2u);
    std::unique_ptr<clf::Object> readCircle(made[1]);
    std::unique_ptr<clf::Object> readCentre(made[0]);
    auto* copy = dynamic_cast<clf::Circle*>(readCircle.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->radius(), 0.5);
    ASSERT_EQ(copy->centre(), readCentre.get());
    EXPECT_EQ(copy->centre()->observers()->count(), 1) << "setter and reading register it once";
    copy->eraseObserver();
    EXPECT_FALSE(copy->centre()->hasObservers());
    copy->addObserver();
    // A centre that no part holds and nothing else uses goes with the circle.
    readCentre.release();
    // The smart pointer has let go of the centre by now, so deleting the circle is what deletes
    // it, and it is not deleted twice.
    readCircle.reset();
}

TEST_F(ModelCircle, CentreKeyNamingNothingOrAnotherClassReadsAsNoCentre)
{
    // Key 999 is not in the text at all, while 50 belongs to the part. In both cases the circle
    // itself must still be read.
    for (const char* key : {"999", "50"}) {
        const std::vector<clf::Object*> made = read(
            QString("<root><clf_Part k=\"50\"/><clf_Circle rad=\"1\" cent=\"%1\"><clf_Facet/></clf_Circle></root>")
                .arg(key));
        ASSERT_EQ(made.size(), 2u);
        std::unique_ptr<clf::Object> first(made[0]);
        std::unique_ptr<clf::Object> second(made[1]);
        auto* c = dynamic_cast<clf::Circle*>(second.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->centre(), nullptr) << key;
    }
}

} // namespace
