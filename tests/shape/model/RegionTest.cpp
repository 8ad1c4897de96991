/*
 * Exercises regions built from polygons: how they estimate and create internal points, when they
 * count as filled, and which XML tag they carry. A test adds polygons with a flag that includes or
 * excludes each one, may set a resolution, then compares the fill result, the point count and the
 * filled flag, which have to agree. The spacing scale factor is static and shared by regions, so
 * the fixture sets it back after each test.
 */
#include "FacetTestSupport.h"

#include "clfbase/Exception.h"
#include "kernelObj/Prototype.h"
#include "shape/Region.h"

using namespace shapetest;

namespace {

class Regions : public FacetTest {
protected:
    void TearDown() override
    {
        // The factor outlives the region that used it. Left at 0.0, as one test sets it, it would
        // make a later fill throw.
        clf::BaseRegion::setSpacingScaleFactor(1.0);
        FacetTest::TearDown();
    }
    // A polygon of no part: the region that lists it deletes it.
    static clf::Polygon* loose(std::initializer_list<XY> corners)
    {
        auto* result = new clf::Polygon;
        for (const XY& c : corners)
            result->addVertex(geometry::Point(c.first, c.second, 0));
        // The corner lists don't repeat their first corner, so the outline is closed here.
        result->close();
        return result;
    }
    static clf::Polygon* rectangle(double w, double h) { return loose({{0, 0}, {w, 0}, {w, h}, {0, h}}); }
};

TEST_F(Regions, WithoutIncludedMembersTheFillIsEmptyButDone)
{
    clf::Region region(nullptr, QStringLiteral("clf_Region"));
    region.add(rectangle(2, 2), false);
    // An excluded member gives nothing to fill, which counts as success. A member without shape,
    // tested below, makes the same call answer false.
    EXPECT_TRUE(region.createInternalPoints(false));
    EXPECT_EQ(region.numPoints(), 0);
    EXPECT_TRUE(region.isFilled());
    EXPECT_EQ(region.numPotentialPoints(false), 0.0);
    EXPECT_EQ(region.concaveHandler(), nullptr);
}

TEST_F(Regions, EstimateIsTheAreaOverTheResolutionOfTheLastIncludedFacet)
{
    clf::Region region(nullptr, QStringLiteral("clf_Region"));
    region.add(rectangle(3, 4), true);
    region.setResolution(geometry::Vector(2, 3, 1));
    // The area is 3 * 4 = 12 and one cell covers 2 * 3 = 6, which gives 2.
    EXPECT_DOUBLE_EQ(region.numPotentialPoints(false), 2.0);
    const struct {
        double factor;
        // The factor acts squared, once per direction in the plane: 2 * 0.5 * 0.5 = 0.5 and 2 * 2
        // * 2 = 8.
        double estimate;
    } cases[] = {{0.5, 0.5}, {2.0, 8.0}, {1.0, 2.0}};
    for (const auto& c : cases) {
        clf::BaseRegion::setSpacingScaleFactor(c.factor);
        EXPECT_DOUBLE_EQ(region.numPotentialPoints(true), c.estimate) << c.factor;
        EXPECT_DOUBLE_EQ(region.numPotentialPoints(false), 2.0) << "unscaled";
    }

    // With a zero spacing there is no cell area to divide by; the expected answer is 1.0 together
    // with a printed message.
    region.setResolution(geometry::Vector(0, 3, 1));
    double estimate = 0;
    const std::string output = outputOf([&] { estimate = region.numPotentialPoints(false); });
    EXPECT_EQ(estimate, 1.0);
    EXPECT_NE(output.find("Number of potential nodes is wrong becasue the code to get the area is done for XY plane"),
              std::string::npos);
    // The search starts at index 1 to step over the message at the very start, so a hit would be a
    // second report.
    EXPECT_EQ(output.find("clf::Error", 1), std::string::npos) << "one line";

    clf::Region two(nullptr, QStringLiteral("clf_Region"));
    two.add(rectangle(3, 4), true);
    two.add(rectangle(5, 6), true);
    // Just the last member counts: 5 * 6 = 30, not 12 + 30 = 42.
    EXPECT_DOUBLE_EQ(two.numPotentialPoints(false), 30.0);
    two.add(new clf::Polygon, true);
    EXPECT_EQ(two.numPotentialPoints(false), 0.0) << "a member without box";
}

TEST_F(Regions, FillsShapeByShapeOrThroughTheConcaveHandler)
{
    clf::Region region(nullptr, QStringLiteral("clf_Region"));
    // An L shape with its inward corner at (1, 1). The region owns it; the pointer is kept to
    // compare handlers and test points.
    clf::Polygon* l = loose({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    region.add(l, true);
    region.setResolution(geometry::Vector(0.5, 0.5, 1));

    // No handler yet: the concave fill answers false and leaves the flag.
    EXPECT_FALSE(region.createConcavePoints());
    EXPECT_FALSE(region.isFilled());
    EXPECT_EQ(region.numPoints(), 0);

    region.updateConcaveHandlers();
    ASSERT_NE(region.concaveHandler(), nullptr);
    // The same pointer is expected, so the region shares its polygon's handler and makes no second
    // one.
    EXPECT_EQ(region.concaveHandler(), l->concaveHandler());
    EXPECT_TRUE(region.createConcavePoints());
    EXPECT_TRUE(region.isFilled());
    const int concave = region.numPoints();
    EXPECT_GT(concave, 0);
    // Points spread over the whole 2 by 2 box would fail here, since the square beyond (1, 1) is
    // outside the L.
    for (const clf::Node* node : *region.points())
        EXPECT_TRUE(l->containsPoint(geometry::Point(node->x(), node->y(), 0)));

    EXPECT_TRUE(region.createInternalPoints(false));
    // An equal count also shows that the second fill replaces the earlier points; appending would
    // double it.
    EXPECT_EQ(region.numPoints(), concave) << "the facet fills through its handler too";

    region.reset();
    EXPECT_EQ(region.resolution(), geometry::Vector(1, 1, 1));
    EXPECT_FALSE(region.isFilled());
    EXPECT_EQ(region.numPoints(), 0);

    clf::BaseRegion::setSpacingScaleFactor(0.0);
    try {
        region.createInternalPoints(false);
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& error) {
        EXPECT_STREQ(error.message(), "Divide By Zero");
    }
    EXPECT_EQ(region.numPoints(), 0);
}

TEST_F(Regions, AMemberWithoutShapeStopsTheFill)
{
    clf::Region region(nullptr, QStringLiteral("clf_Region"));
    region.add(new clf::Polygon, true);
    // The valid rectangle comes second and doesn't rescue the fill: one member without shape makes
    // the whole call fail.
    region.add(rectangle(1, 1), true);
    EXPECT_FALSE(region.createInternalPoints(false));
    EXPECT_FALSE(region.isFilled());
    EXPECT_EQ(region.concaveHandler(), nullptr);

    clf::Region empty(nullptr, QStringLiteral("clf_Region"));
    EXPECT_FALSE(empty.createConcavePoints());
    EXPECT_FALSE(empty.isFilled());
}

TEST_F(Regions, TagsOfMadeByNameZoneAndPrototype)
{
    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(QStringLiteral("clf::Region")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->xmlTag(), QStringLiteral("emptyRegion"));
    auto* byName = dynamic_cast<clf::Region*>(made.get());
    ASSERT_NE(byName, nullptr);
    // A region made by name starts with zero spacing, yet its fill succeeds because it has no
    // member to space points in.
    EXPECT_EQ(byName->resolution(), geometry::Vector(0, 0, 0));
    EXPECT_TRUE(byName->createInternalPoints(false)) << "as for an empty member list";
    EXPECT_FALSE(byName->showsKeyAttribute());

    clf::Region zoneRegion(nullptr, QStringLiteral("clf_Region"));
    EXPECT_EQ(zoneRegion.xmlTag(), QStringLiteral("clf_Region"));
    clf::Region prototype{clf::PrototypeTag{}};
    EXPECT_EQ(prototype.xmlTag(), QStringLiteral("clf_Region"));

    QDomDocument document;
    const QDomElement element = write(document, *byName);
    // The written element is named clf_Region although xmlTag() answers emptyRegion for this
    // object.
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_Region"));
}

} // namespace
