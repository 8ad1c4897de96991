/*
 * Checks the curve line, which is a straight piece with two points and an arc with three, where
 * the middle point gives the direction of the tangents at both ends. Most tests build on one
 * quarter circle of radius 1 about the origin, so the expected values can be worked out by hand.
 * Values that do not exist, such as the radius of a straight piece, are expected as 1e30. The
 * later tests turn to the points themselves: who holds them, who observes them, and when they go
 * with the line. The helpers file points and lines in a part that is made anew for each test.
 */
#include "ShapeTestSupport.h"

#include "att/PEAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/Variant.h"
#include "shape/CurveLine.h"
#include "shape/Part.h"

#include <cmath>
#include <memory>

using namespace shapetest;

namespace {

// The quarter circle about the origin from F = (1, 0, 0) to L = (0, 1, 0),
// whose tangent at L runs towards M = (1, 1, 0); the points belong to a part.
class ModelCurveLine : public ShapeTest {
protected:
    // The part has to exist before the points are made, because point() files them in it.
    void SetUp() override
    {
        ShapeTest::SetUp();
        part = std::make_unique<clf::Part>();
        f = point(1, 0, 0);
        m = point(1, 1, 0);
        l = point(0, 1, 0);
    }
    void TearDown() override
    {
        part.reset();
        ShapeTest::TearDown();
    }
    clf::Point* point(double x, double y, double z)
    {
        auto* made = new clf::Point(x, y, z);
        part->addShape(made);
        return made;
    }
    // Without c the line is a straight piece from a to b. With it, b is the middle point and c the
    // last.
    clf::CurveLine* line(clf::Point* a, clf::Point* b, clf::Point* c = nullptr)
    {
        auto* made = new clf::CurveLine(a, b, c);
        part->addShape(made);
        return made;
    }
    std::unique_ptr<clf::Part> part;
    clf::Point* f = nullptr;
    clf::Point* m = nullptr;
    clf::Point* l = nullptr;
};

TEST_F(ModelCurveLine, TwoPointsAreNoArc)
{
    clf::CurveLine* segment = line(f, l);
    EXPECT_EQ(segment->degree(), 1);
    // Two points give degree 1 and a chord, but the line does not count as defined.
    EXPECT_FALSE(segment->isDefined());
    for (double value : {segment->radius(), segment->theta(), segment->length(), segment->findX(0.5),
                         segment->findY(0.5)})
        EXPECT_EQ(value, 1e30);
    EXPECT_EQ(segment->centroid(), geometry::Point(1e30, 1e30, 1e30));
    EXPECT_EQ(segment->tangent(0), geometry::Vector(1e30, 1e30, 1e30));
    // The point tested is the middle of the chord, and the answer for a straight piece is 0.
    EXPECT_EQ(segment->positionToPoint(0.5, 0.5, 0.0), 0);
    EXPECT_NEAR(segment->chordLength(), std::sqrt(2.0), 1e-12);
}

TEST_F(ModelCurveLine, ThreePointsGiveTheArcTangentAtTheLastPoint)
{
    clf::CurveLine* arc = line(f, m, l);
    EXPECT_EQ(arc->degree(), 2);
    EXPECT_EQ(arc->centroid(), geometry::origin);
    EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
    EXPECT_NEAR(arc->chordLength(), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(arc->theta(), M_PI / 2, 1e-12);
    // The length is radius times angle, here 1 times a quarter turn.
    EXPECT_NEAR(arc->length(), M_PI / 2, 1e-12);
    // On the unit circle 0.6 goes with the root of 1 - 0.36, which is 0.8. For this arc findY
    // gives the positive root and findX the negative one.
    EXPECT_NEAR(arc->findY(0.6), 0.8, 1e-12);
    EXPECT_NEAR(arc->findX(0.6), -0.8, 1e-12);
    EXPECT_EQ(arc->findX(2.0), 1e30) << "beyond the circle";
    EXPECT_EQ(arc->findY(-3.0), 1e30);
    // The tangents follow the middle point: from F to M is (0, 1, 0), and from L to M is (1, 0,
    // 0). The middle point itself has no tangent.
    EXPECT_EQ(arc->tangent(0), geometry::Vector(0, 1, 0));
    EXPECT_EQ(arc->tangent(2), geometry::Vector(1, 0, 0));
    EXPECT_EQ(arc->tangent(1), geometry::Vector(1e30, 1e30, 1e30));
    // The first point lies on the arc, at distance 1 from the centre, and gives 2. The second is
    // the middle of the chord and gives 1.
    EXPECT_EQ(arc->positionToPoint(std::sqrt(0.5), std::sqrt(0.5), 0.0), 2);
    EXPECT_EQ(arc->positionToPoint(0.5, 0.5, 0.0), 1);
    const clf::BoundingBox box = arc->boundingBox();
    EXPECT_EQ(box.maxX(), 1.0);
    EXPECT_EQ(box.maxY(), 1.0);
    // The centre is kept: moving the points does not move it.
    arc->translate(geometry::Vector(5, 0, 0));
    EXPECT_EQ(*arc->firstPoint(), geometry::Point(6, 0, 0));
    EXPECT_EQ(arc->centroid(), geometry::origin);
}

TEST_F(ModelCurveLine, TangentParallelToTheChordOrVerticalTangents)
{
    // Vertical tangent at L: the centre is found all the same.
    clf::CurveLine* vertical = line(point(0, 1, 0), point(1, 1, 0), point(1, 0, 0));
    // The centre is where the normal at L meets the perpendicular bisector of the chord. Here the
    // normal is y = 0 and the bisector is y = x, so they meet at the origin although the tangent
    // has no finite slope.
    EXPECT_EQ(vertical->tangent(2), geometry::Vector(0, 1, 0));
    EXPECT_EQ(vertical->centroid(), geometry::origin);
    EXPECT_NEAR(vertical->radius(), 1.0, 1e-12);
    // Collinear points: no arc, and nothing kept.
    clf::CurveLine* straight = line(point(0, 0, 0), point(1, 0, 0), point(2, 0, 0));
    // With the tangent along the chord, the normal at x = 2 and the bisector at x = 1 are parallel
    // and never meet, so there is no centre.
    EXPECT_EQ(straight->centroid(), geometry::Point(1e30, 1e30, 1e30));
    for (double value : {straight->radius(), straight->theta(), straight->length(), straight->findY(1.0)})
        EXPECT_EQ(value, 1e30);
}

TEST_F(ModelCurveLine, OffsetCopyIsConcentricOnPointsOfTheTarget)
{
    clf::CurveLine* arc = line(f, m, l);
    auto* target = new clf::CurveLine;
    part->addShape(target);
    // Copied twice: the second copy replaces the first, in the target's own container.
    ASSERT_TRUE(arc->copyGeometryTo(target, 0.5));
    ASSERT_TRUE(arc->copyGeometryTo(target, 0.5));
    ASSERT_EQ(target->numPoints(), 3);
    // Three points and not six: the second copy must not add to those of the first.
    ASSERT_EQ(target->pointContainer()->count(), 3);
    EXPECT_EQ(target->pointContainer()->name(), "points");
    EXPECT_EQ(target->pointContainer()->at(0), target->firstPoint());
    // The copied points belong to the target and are not shared with the arc.
    EXPECT_EQ(target->firstPoint()->parent(), target);
    EXPECT_EQ(target->centroid(), geometry::origin);
    // The offset is added to the radius, 1 + 0.5 = 1.5, while the centre stays. The first point
    // moves out from (1, 0, 0) to (1.5, 0, 0).
    EXPECT_NEAR(target->radius(), 1.5, 1e-12);
    EXPECT_EQ(*target->firstPoint(), geometry::Point(1.5, 0, 0));
    EXPECT_EQ(target->firstPoint()->observers()->count(), 1);
    EXPECT_FALSE(line(f, l)->copyGeometryTo(target, 0.5)) << "a straight piece has no centre to offset about";
    // The refused copy leaves the target as it was.
    EXPECT_NEAR(target->radius(), 1.5, 1e-12);
}

TEST_F(ModelCurveLine, InsertingAndComparing)
{
    // Index 3 is the end of a line with three points and appends. Index 0 and index 4, which is
    // past the end, both fall back to position 1, so the first point stays first.
    const struct {
        unsigned index;
        int position;
    } rows[] = {{0, 1}, {1, 1}, {4, 1}, {3, 3}};
    for (const auto& row : rows) {
        clf::CurveLine* arc = line(f, m, l);
        clf::Point* extra = point(2, 2, 0);
        arc->insertPoint(extra, row.index);
        EXPECT_EQ(arc->point(static_cast<unsigned>(row.position)), extra) << row.index;
        EXPECT_EQ(extra->observers()->count(), 1);
        // Inserting the same point again must not register the line with it a second time.
        arc->insertPoint(extra, row.index);
        EXPECT_EQ(extra->observers()->count(), 1) << "observed once";
    }
    clf::CurveLine* forward = line(f, m, l);
    clf::CurveLine* backward = line(l, m, f);
    // Same coordinates but other point objects. Lines are equal when they use the same points, in
    // either direction, so this one is not equal to the first.
    clf::CurveLine* copy = line(point(1, 0, 0), point(1, 1, 0), point(0, 1, 0));
    EXPECT_TRUE(forward->isEqual(backward));
    EXPECT_FALSE(forward->isEqual(copy));
    EXPECT_FALSE(forward->isEqual(line(f, l)));
    EXPECT_EQ(forward->point(7u), f) << "an index beyond the last gives the first point";
}

TEST_F(ModelCurveLine, PropertyEditorTexts)
{
    clf::CurveLine* arc = line(f, m, l);
    clf::PEAttributes list;
    arc->peAttributes(list);
    // Names and help texts are compared as they stand, spelling and punctuation included, so a
    // change of wording in the class has to be made here as well.
    const struct {
        const char* name;
        const char* help;
        double value;
    } rows[] = {
        {"Points No,", "Points number in this PolyLine", 3},
        {"Order", "The orderof this PolyLine", 2},
        {"Cord", "The cord of this PolyLine", std::sqrt(2.0)},
        {"Radius", "The radius of this PolyLine", 1.0},
        {"The length", "The length of this Line", M_PI / 2},
    };
    for (const auto& row : rows) {
        clf::PEAttrib* descriptor = list.find(row.name);
        ASSERT_NE(descriptor, nullptr) << row.name;
        EXPECT_EQ(descriptor->helpText(), row.help);
        EXPECT_NEAR(descriptor->getVal(arc).toDouble(), row.value, 1e-12) << row.name;
    }
}

TEST_F(ModelCurveLine, SavedArcReadsBackAsTheSameArc)
{
    // Its points stand in its own container only.
    clf::CurveLine* arc = line(new clf::Point(1, 0, 0), new clf::Point(1, 1, 0), new clf::Point(0, 1, 0));
    // The points were never filed in the part, so the arc is their parent.
    EXPECT_EQ(arc->firstPoint()->parent(), arc);
    QDomDocument document;
    const QDomElement element = write(document, *arc);
    EXPECT_EQ(element.tagName(), "clf_CurveLine");
    EXPECT_EQ(element.firstChildElement().tagName(), "clf_Line");
    // The three points are saved inside the arc's own element. That is why reading gives back a
    // single object below, with the points already in it.
    EXPECT_EQ(element.firstChildElement("points_container").childNodes().count(), 3);
    const std::vector<clf::Object*> made = read(document.toString());
    ASSERT_EQ(made.size(), 1u);
    std::unique_ptr<clf::Object> owner(made.front());
    auto* copy = dynamic_cast<clf::CurveLine*>(owner.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->numPoints(), 3);
    // Radius and angle are checked on the copy to show that it is a working arc and not just three
    // points.
    EXPECT_NEAR(copy->radius(), 1.0, 1e-12);
    EXPECT_NEAR(copy->theta(), M_PI / 2, 1e-12);
    EXPECT_EQ(copy->firstPoint()->observers()->count(), 1);
}

TEST_F(ModelCurveLine, DeletionTakesItsPointsWhenNothingElseUsesThem)
{
    clf::CurveLine* arc = line(f, m, l);
    // The neighbour shares L with the arc, while F is used by the arc alone.
    clf::CurveLine* neighbour = line(l, point(3, 3, 0));
    arc->deleteObject();
    EXPECT_EQ(part->lines()->indexOf(arc), -1);
    EXPECT_EQ(part->points()->indexOf(f), -1) << "unused: deleted";
    EXPECT_GE(part->points()->indexOf(l), 0) << "still used by the neighbour";
    // The deleted arc must also have taken itself off the observers of L, which leaves only the
    // neighbour.
    EXPECT_EQ(l->observers()->count(), 1);
    EXPECT_EQ(l->observers()->at(0), neighbour);
}

TEST_F(ModelCurveLine, NullPointsAreRefused)
{
    EXPECT_THROW(clf::CurveLine(nullptr, f), clf::Exception);
    clf::CurveLine* arc = line(f, m, l);
    EXPECT_THROW(arc->setFirstPoint(nullptr), clf::Exception);
    // The arc still has its three points after the refused call.
    EXPECT_EQ(arc->numPoints(), 3);
}

} // namespace
