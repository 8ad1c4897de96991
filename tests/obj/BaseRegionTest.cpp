/*
 * Exercises the shared behaviour of regions: resolution, filled flag, point containment, crossing
 * check, member list and saved element. TestRegion supplies the overrides the base needs, and
 * SquareFacet gives it a shape with a known inside. Shapes go in through add() with a flag that
 * marks them included or excluded, and containsPoint() and check() answer by that flag. A region
 * destroyed while it still lists an included shape deletes it, so tests that reuse their shapes
 * call clearMembers() before the region goes.
 */
#include "ObjFixture.h"

#include "shape/BaseRegion.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"

#include <limits>
#include <stdexcept>

namespace {

using clf::BaseRegion;

// The concrete region's four operations, as little as the base needs.
class TestRegion : public BaseRegion
{
public:
    using BaseRegion::BaseRegion;
    int numPoints() const override { return 0; }
    bool createInternalPoints() override
    {
        // Makes no points; the flag alone gives reset() something to clear.
        setFilled(true);
        return true;
    }
    void clearPoints() override {}
    clf::ConcaveHandler* concaveHandler() override { return nullptr; }
};

// A facet stand-in: inside strictly within (0, 0)-(2, 2), no position codes.
class SquareFacet : public clf::Shape
{
public:
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(0, 0, 0, 2, 2, 0); }
    geometry::Point centroid() const override { return geometry::Point(1, 1, 0); }
    int numPoints() const override { return 4; }
    bool isPoint() const override { return false; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return true; }
    bool isSolid() const override { return false; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
    bool isInternal(const geometry::Point& p) const override
    {
        // z plays no part here: (1, 1, 0) is inside, and (3, 1, 0) fails on x < 2.
        return p.x() > 0 && p.x() < 2 && p.y() > 0 && p.y() < 2;
    }
};

bool regionAlive(int key)
{
    // Asks by key, not by pointer, so the question can still be put after the object has been
    // deleted.
    return clf::List::instance().find(key) != nullptr;
}

TEST_F(ObjTest, RegionResolutionAndReset)
{
    // The two constructors start from different resolutions: 1 when a zone is passed, even a null
    // one, and 0 when no argument is given.
    TestRegion forZone(nullptr);
    EXPECT_EQ(forZone.resolution().x(), 1.0);
    EXPECT_EQ(forZone.resolution().z(), 1.0);
    TestRegion byName;
    EXPECT_EQ(byName.resolution().y(), 0.0);
    EXPECT_EQ(byName.zone(), nullptr);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        double kept;
    };
    // A negative value or a NaN is refused and leaves the constructor's 1.0, while 0 is accepted.
    // NaN needs its own case because ordering comparisons with it are false, so a plain "value <
    // 0" test would let it in.
    for (const Case& c : {Case{-0.5, 1.0}, Case{nan, 1.0}, Case{0.0, 0.0}, Case{0.25, 0.25}}) {
        TestRegion region(nullptr);
        region.setResX(c.value);
        region.setResY(c.value);
        region.setResZ(c.value);
        EXPECT_EQ(region.resX(), c.kept) << c.value;
        EXPECT_EQ(region.resY(), c.kept) << c.value;
        EXPECT_EQ(region.resZ(), c.kept) << c.value;
    }

    // setResolution() takes the vector as it comes: -0.4 stays, although setResZ() refused -0.5
    // above.
    forZone.setResolution(geometry::Vector(0.2, 0.3, -0.4));
    EXPECT_EQ(forZone.resZ(), -0.4);
    forZone.createInternalPoints();
    EXPECT_TRUE(forZone.isFilled());
    forZone.reset();
    EXPECT_FALSE(forZone.isFilled());
    EXPECT_EQ(forZone.resX(), 1.0);
    EXPECT_EQ(forZone.resY(), 1.0);
    EXPECT_EQ(forZone.resZ(), 1.0);

    EXPECT_EQ(BaseRegion::spacingScaleFactor(), 1.0);
    // The factor is static and so shared by regions. It goes back to 1.0 at the end, or later
    // tests in the same process would start from 0.5.
    BaseRegion::setSpacingScaleFactor(0.5);
    EXPECT_EQ(BaseRegion::spacingScaleFactor(), 0.5);
    BaseRegion::setSpacingScaleFactor(1.0);
}

TEST_F(ObjTest, RegionContainment)
{
    // first and twin are separate objects at the same place, so one case can include a point there
    // and exclude another.
    auto* first = new clf::Point(0, 0, 0);
    auto* second = new clf::Point(1, 0, 0);
    auto* twin = new clf::Point(0, 0, 0);
    auto* facet = new SquareFacet;
    struct Case {
        const char* what;
        std::vector<BaseRegion::Member> members;
        geometry::Point at;
        const clf::Shape* shape;
        bool inside;
    };
    // With a shape given, the answer comes from that shape and the members do not count. Without
    // one, the point is compared with the member points by position: 1e-7 away still matches,
    // halfway between two points does not, and a facet in the list does not help. An excluded
    // point at the place wins over an included one, even when the included one was added first.
    const Case cases[] = {
        {"empty", {}, {0, 0, 0}, nullptr, false},
        {"facet alone, no shape given", {{facet, true}}, {1, 1, 0}, nullptr, false},
        {"facet given", {{facet, true}}, {1, 1, 0}, facet, true},
        {"facet given, outside", {{facet, true}}, {3, 1, 0}, facet, false},
        {"shape given, list ignored", {{first, true}}, {1, 1, 0}, facet, true},
        {"at the first point", {{first, true}, {second, true}}, {0, 0, 0}, nullptr, true},
        {"at the second point within tolerance", {{first, true}, {second, true}}, {1 + 1e-7, 0, 0}, nullptr, true},
        {"between the points", {{first, true}, {second, true}}, {0.5, 0, 0}, nullptr, false},
        {"excluded point there", {{twin, true}, {first, false}}, {0, 0, 0}, nullptr, false},
        {"excluded point elsewhere", {{twin, true}, {second, false}}, {0, 0, 0}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRegion region(nullptr);
        for (const BaseRegion::Member& member : c.members)
            region.add(member.object, member.included);
        // Both overloads run on the same data, so they cannot drift apart.
        EXPECT_EQ(region.containsPoint(c.at, c.shape), c.inside);
        EXPECT_EQ(region.containsPoint(c.at.x(), c.at.y(), c.at.z(), c.shape), c.inside);
        // The shapes serve the later cases too, so the region must let go of them before its
        // destructor runs.
        region.clearMembers();
    }
    for (clf::Object* object : std::initializer_list<clf::Object*>{first, second, twin, facet})
        delete object;
}

TEST_F(ObjTest, RegionCrossingCheckWritesItsLineEveryCall)
{
    // The line releases its end points when it goes.
    auto* line = new clf::StraightLine(new clf::Point(0, 0, 0), new clf::Point(2, 0, 0));
    // These refer to points that the line owns, so they are valid only until the line is deleted
    // at the end.
    const geometry::Point& a = *line->firstPoint();
    const geometry::Point& b = *line->lastPoint();
    auto* onSegment = new clf::Point(1, 0, 0);
    auto* offSegment = new clf::Point(1, 5, 0);
    // Made while a file is read: the file would supply its end points.
    reading = true;
    clf::StraightLine noEnds;
    reading = false;
    struct Case {
        const char* what;
        std::vector<BaseRegion::Member> members;
        bool skip;
        bool byLine;
        const clf::Line* line;
        bool answer;
    };
    // Only an excluded point on the segment makes the answer false. (1, 0, 0) lies on the stretch
    // from (0, 0, 0) to (2, 0, 0), while (1, 5, 0) is 5 away from it. Skipping, a null line and a
    // line without end points answer true even though the excluded point is listed.
    const Case cases[] = {
        {"skip", {{onSegment, false}}, true, false, nullptr, true},
        {"empty list", {}, false, false, nullptr, true},
        {"excluded point on the segment", {{onSegment, false}}, false, false, nullptr, false},
        {"included point on the segment", {{onSegment, true}}, false, false, nullptr, true},
        {"excluded point off the segment", {{offSegment, false}}, false, false, nullptr, true},
        {"by the line's end points", {{onSegment, false}}, false, true, line, false},
        {"line without end points", {{onSegment, false}}, false, true, &noEnds, true},
        {"no line", {{onSegment, false}}, false, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRegion region(nullptr);
        for (const BaseRegion::Member& member : c.members)
            region.add(member.object, member.included);
        // Captured separately for each call, because the line has to appear even when the check is
        // skipped or has no line to work on.
        testing::internal::CaptureStdout();
        const bool answer = c.byLine ? region.check(c.line, c.skip) : region.check(a, b, c.skip);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(answer, c.answer);
        // rfind with position 0 can match only at the very start, which makes it a "starts with"
        // test. The source line number that follows in the output is left open.
        EXPECT_EQ(output.rfind("clf::Error: This function does not work yet!! in function clf::BaseRegion::check in line ",
                               0),
                  0u)
            << output;
        region.clearMembers();
    }
    delete onSegment;
    delete offSegment;
    delete line;
}

TEST_F(ObjTest, RegionMembersAndTheirRelease)
{
    auto* kept = new clf::Point(0, 0, 0);
    const int keptKey = kept->key();
    int releasedKey = 0;
    {
        // The inner scope makes the region's destructor run before the two checks on the keys
        // below.
        TestRegion region(nullptr);
        auto* released = new clf::Point(1, 0, 0);
        releasedKey = released->key();
        region.add(released, true);
        region.add(kept, false);
        EXPECT_EQ(region.numShapes(), 2);
        EXPECT_EQ(region.shape(0), released);
        EXPECT_FALSE(region.members().at(1).included);
        // Two members give the valid indexes 0 and 1, so both 2 and -1 have to throw.
        EXPECT_THROW(region.shape(2), std::out_of_range);
        EXPECT_THROW(region.shape(-1), std::out_of_range);
        // Clearing forgets the shapes without deleting them: kept survives to the end, and
        // released can be added a second time. Being listed again, released then goes with the
        // region.
        region.clearMembers();
        EXPECT_EQ(region.numShapes(), 0);
        region.add(released, true);
    }
    EXPECT_FALSE(regionAlive(releasedKey));
    EXPECT_TRUE(regionAlive(keptKey));
    delete kept;
}

TEST_F(ObjTest, RegionElementHoldsTheResolutionOnly)
{
    TestRegion region(nullptr);
    region.setResolution(geometry::Vector(0.5, 0.25, 0));
    // Not deleted here, since the region still lists it and releases it.
    auto* member = new clf::Point(0, 0, 0);
    region.add(member, true);
    QDomDocument document;
    const QDomElement element = write(region, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_BaseRegion"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Object"));
    // The base element is the sole child, so the member point is not written.
    EXPECT_TRUE(element.firstChildElement().nextSiblingElement().isNull());
    EXPECT_EQ(element.attributes().count(), 4);
    EXPECT_EQ(element.attribute(QStringLiteral("ResX")), QStringLiteral("0.5"));
    EXPECT_EQ(element.attribute(QStringLiteral("ResZ")), QStringLiteral("0"));
    EXPECT_EQ(element.attribute(QStringLiteral("isFilled")), QStringLiteral("false"));

    struct Case {
        const char* attributes;
        double x, y;
        bool filled;
    };
    // Values read from an element meet the same refusal as in the setters: "-1" and "nan" leave
    // the 1 that the constructor set, as does an absent attribute.
    for (const Case& c : {Case{"ResX=\"0.5\" ResY=\"2\" isFilled=\"true\"", 0.5, 2, true},
                          Case{"ResX=\"-1\" ResY=\"nan\"", 1, 1, false}, Case{"", 1, 1, false}}) {
        SCOPED_TRACE(c.attributes);
        QDomDocument text;
        TestRegion copy(nullptr);
        readInto(copy, parse(text, QStringLiteral("<clf_BaseRegion %1><clf_Object/></clf_BaseRegion>")
                                       .arg(QLatin1String(c.attributes))));
        EXPECT_EQ(copy.resX(), c.x);
        EXPECT_EQ(copy.resY(), c.y);
        EXPECT_EQ(copy.isFilled(), c.filled);
        EXPECT_EQ(copy.numShapes(), 0);
    }
}

} // namespace
