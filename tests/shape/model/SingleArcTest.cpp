/*
 * Checks the model arc defined by two ends and a middle point: its child order, derived geometry,
 * observer entries, XML round trip, offset and property editing. An arc built from coordinates
 * works on its own copies, while setPoints() makes it use existing model points, observe its ends
 * and file a centre point in the part. An arc without points is a legal state that most operations
 * must survive, so several tests run on one. The argument orders differ: the constructor takes
 * first, last, middle, but setPoints() takes last, first, middle.
 */
#include "ShapeTestSupport.h"

#include "geometry/Line.h"
#include "att/PEAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/Variant.h"
#include "shape/Part.h"
#include "shape/MultiArc.h"
#include "shape/SingleArc.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace shapetest;

namespace {

class ModelSingleArc : public ShapeTest {
protected:
    void TearDown() override
    {
        // The flag is global and one test switches it off. Restoring it here covers a test that
        // ends before its own restore.
        geometry::lineDefinitionCheck = true;
        ShapeTest::TearDown();
    }
    // The half circle of radius 1 about (1, 0, 0) from the origin to (2, 0, 0).
    static std::unique_ptr<clf::SingleArc> halfCircle()
    {
        // The third point lies on the arc and picks the half: (1, 1, 0) selects the upper one,
        // where (1, -1, 0) would select the lower.
        return std::make_unique<clf::SingleArc>(geometry::Point(0, 0, 0), geometry::Point(2, 0, 0),
                                                geometry::Point(1, 1, 0));
    }
    static clf::Point* childPoint(clf::SingleArc& arc, int index)
    {
        // Index 0 is the last point, 1 the first and 2 the middle. The result is null if the child
        // is not a clf::Point.
        return dynamic_cast<clf::Point*>(arc.xmlChildren()->at(index));
    }
};

TEST_F(ModelSingleArc, DefaultArcHoldsThreePointsAtTheOriginAndIsUndefined)
{
    clf::SingleArc arc;
    ASSERT_EQ(arc.xmlChildren()->size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(*childPoint(arc, i), geometry::origin);
    // The three child points are mere placeholders: until real points are set, the arc answers
    // null for its ends.
    EXPECT_EQ(arc.firstPoint(), nullptr);
    EXPECT_EQ(arc.lastPoint(), nullptr);
    try {
        arc.midPoint();
        FAIL() << "an undefined arc has no middle";
    } catch (const clf::Exception& e) {
        EXPECT_STREQ(e.message(), "the SingleArc is invalid");
    }
    bool defined = false;
    const std::string output = outputOf([&] { defined = arc.isDefined(); });
    // The answer is true even for this arc, accompanied by a message, so it is the null
    // firstPoint() that reveals an undefined arc.
    EXPECT_TRUE(defined);
    EXPECT_NE(output.find("clf::SingleArc::isDefined"), std::string::npos) << output;
    EXPECT_FALSE(childPoint(arc, 0)->hasObservers());
}

TEST_F(ModelSingleArc, ThreePointConstructorWorksOnCopiesListedLastFirstMiddle)
{
    const auto arc = halfCircle();
    ASSERT_EQ(arc->xmlChildren()->size(), 3);
    EXPECT_EQ(*childPoint(*arc, 0), geometry::Point(2, 0, 0));
    EXPECT_EQ(*childPoint(*arc, 1), geometry::Point(0, 0, 0));
    EXPECT_EQ(*childPoint(*arc, 2), geometry::Point(1, 1, 0));
    const geometry::Line& linePart = *arc;
    // Seen as a geometry::Line the arc starts at child 0, its last point, so the base class and
    // the arc name opposite ends as first. Code holding a base reference must allow for the swap.
    EXPECT_EQ(linePart.firstPoint(), static_cast<geometry::Point*>(childPoint(*arc, 0)));
    EXPECT_EQ(arc->firstPoint(), childPoint(*arc, 1));
    EXPECT_EQ(arc->lastPoint(), childPoint(*arc, 0));
    EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
    // A half circle of radius 1 spans the angle pi, its chord is the diameter 2, and its middle
    // stands 1 above the chord.
    EXPECT_NEAR(arc->angle(), M_PI, 1e-12);
    EXPECT_NEAR(arc->chordLength(), 2.0, 1e-12);
    EXPECT_NEAR(arc->rise(), 1.0, 1e-12);
    EXPECT_EQ(arc->centrePoint(), nullptr) << "the centre of a constructed arc is no model point";
    const clf::BoundingBox box = arc->boundingBox();
    EXPECT_EQ(box.minX(), 0.0);
    EXPECT_EQ(box.maxX(), 2.0);
    // The box spans the end points and leaves out the bulge, which reaches y = 1.
    EXPECT_EQ(box.maxY(), 0.0);
    // Observes its ends once each, not its middle point.
    EXPECT_EQ(childPoint(*arc, 0)->observers()->count(), 1);
    EXPECT_EQ(childPoint(*arc, 1)->observers()->count(), 1);
    EXPECT_FALSE(childPoint(*arc, 2)->hasObservers());
    // Observing again adds no second entry, so the single eraseObserver() below is enough to empty
    // the list.
    arc->addObserver();
    EXPECT_EQ(childPoint(*arc, 0)->observers()->count(), 1);
    arc->eraseObserver();
    EXPECT_FALSE(childPoint(*arc, 0)->hasObservers());
}

TEST_F(ModelSingleArc, PointAndVectorTexts)
{
    // Twenty digits expose the double nearest to 0.1, while six digits round it back to 0.1. Whole
    // numbers are written without a decimal point.
    EXPECT_EQ(clf::SingleArc::pointText(geometry::Point(0.1, 2, 0), 20), "0.10000000000000000555,2,0");
    EXPECT_EQ(clf::SingleArc::pointText(geometry::Point(0, 0, 0.1), 6), "0,0,0.1");
    // An empty, missing or non-numeric field reads as 0 and keeps its place, so "1,,3" gives (1,
    // 0, 3). Fields after the third are ignored.
    const struct {
        const char* text;
        geometry::Point expected;
    } rows[] = {
        {"1,,3", {1, 0, 3}}, {"a,b,c", {0, 0, 0}}, {"1,2,3,4", {1, 2, 3}}, {"1,2", {1, 2, 0}}, {"", {0, 0, 0}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(clf::SingleArc::pointFromText(row.text), row.expected) << row.text;
    EXPECT_EQ(clf::SingleArc::vectorFromText("0,0,0.1"), geometry::Vector(0, 0, 0.1));
}

TEST_F(ModelSingleArc, OperationsAnArcDoesNotProvideReportAndAnswerNeutralValues)
{
    const auto arc = halfCircle();
    geometry::Point crossing;
    // An undefined arc serves as the other operand, which also shows that these calls don't need a
    // valid one.
    clf::SingleArc other;
    // Each row pairs a call with the function name its report must carry. A null message stands
    // for the common text filled in by the loop below.
    const struct {
        const char* function;
        std::function<void()> call;
        const char* message;
    } rows[] = {
        {"clf::SingleArc::transform", [&] { arc->transform(1, 0, 0, 1, 1, 1, 0, 0, 0); }, nullptr},
        {"clf::SingleArc::point", [&] { EXPECT_EQ(arc->point(0u), nullptr); }, nullptr},
        {"clf::SingleArc::theta", [&] { EXPECT_EQ(arc->theta(), 0.0); }, "Not implemented yet"},
        {"clf::SingleArc::tangent", [&] { EXPECT_EQ(arc->tangent(0), geometry::zeroVector); }, nullptr},
        {"clf::SingleArc::findX", [&] { EXPECT_EQ(arc->findX(0.5), 0.0); }, nullptr},
        {"clf::SingleArc::findY", [&] { EXPECT_EQ(arc->findY(0.5), 0.0); }, nullptr},
        {"clf::SingleArc::findZ", [&] { EXPECT_EQ(arc->findZ(0.5, 0.5), 0.0); }, nullptr},
        {"clf::SingleArc::cosX", [&] { EXPECT_EQ(arc->cosX(nullptr), 0.0); }, nullptr},
        {"clf::SingleArc::cosY", [&] { EXPECT_EQ(arc->cosY(nullptr), 0.0); }, nullptr},
        {"clf::SingleArc::cosZ", [&] { EXPECT_EQ(arc->cosZ(nullptr), 0.0); }, nullptr},
        {"clf::SingleArc::distance", [&] { EXPECT_EQ(arc->distance(1.0, 1.0, 1.0), 0.0); }, nullptr},
        {"clf::SingleArc::distance", [&] { EXPECT_EQ(arc->distance(0, 0, 0, 1, 1, 1), 0.0); }, nullptr},
        {"clf::SingleArc::parallel", [&] { EXPECT_FALSE(arc->parallel(0, 0, 0, 1, 1, 1)); }, nullptr},
        {"clf::SingleArc::overlap", [&] { EXPECT_FALSE(arc->overlap(other)); }, nullptr},
        {"clf::SingleArc::check", [&] { EXPECT_EQ(arc->check(other, crossing), 0); }, nullptr},
        {"clf::SingleArc::findContact", [&] { EXPECT_FALSE(arc->findContact(other, other)); }, nullptr},
    };
    for (const auto& row : rows) {
        // Output is captured per row, so a report from one call can't satisfy the check for
        // another.
        const std::string output = outputOf(row.call);
        const std::string message = row.message ? row.message : "This function is not implemented yet";
        EXPECT_NE(output.find("clf::Error: " + message + " in function " + row.function), std::string::npos)
            << output;
    }
    EXPECT_EQ(*arc->firstPoint(), geometry::Point(0, 0, 0)) << "transform moves nothing";
    EXPECT_FALSE(arc->copyGeometryTo(&other, 1.0));
    // The refused copy leaves its target as undefined as before.
    EXPECT_EQ(other.firstPoint(), nullptr);
}

TEST_F(ModelSingleArc, WrittenAndReadBackKeepsItsGeometry)
{
    const auto arc = halfCircle();
    QDomDocument document;
    const QDomElement element = write(document, *arc);
    EXPECT_EQ(element.tagName(), "clf_SingleArc");
    // The base class writes its part as the first child element, nested inside the arc's own.
    EXPECT_EQ(element.firstChildElement().tagName(), "clf_Curve");
    EXPECT_EQ(element.attribute("cPStr"), "1,0,0");
    // The arc turns clockwise seen from +z: from (-1, 0, 0) to (0, 1, 0) about the centre, whose
    // cross product is (0, 0, -1).
    EXPECT_EQ(element.attribute("pVec"), "0,0,-1");
    EXPECT_TRUE(element.hasAttribute("cMP"));

    // The check is off just while the arc is read and on again before the result is examined.
    geometry::lineDefinitionCheck = false;
    const std::vector<clf::Object*> made = read(document.toString());
    geometry::lineDefinitionCheck = true;
    ASSERT_EQ(made.size(), 1u);
    // read() hands back raw pointers that no part owns, so the test has to delete them.
    std::unique_ptr<clf::Object> owner(made.front());
    auto* copy = dynamic_cast<clf::SingleArc*>(owner.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->firstPoint(), nullptr);
    EXPECT_EQ(*copy->firstPoint(), geometry::Point(0, 0, 0));
    EXPECT_EQ(*copy->lastPoint(), geometry::Point(2, 0, 0));
    EXPECT_EQ(*copy->geometryArc()->centre(), geometry::Point(1, 0, 0));
    EXPECT_NEAR(copy->radius(), 1.0, 1e-12);
    EXPECT_NEAR(copy->angle(), M_PI, 1e-12);
    // Three and not six: the points read from the file take the place of those the default
    // constructor made.
    EXPECT_EQ(copy->xmlChildren()->size(), 3) << "the file's points replace the default ones";
    // Reading must not register the arc twice with its own end point.
    EXPECT_EQ(copy->firstPoint()->observers()->count(), 1);
}

TEST_F(ModelSingleArc, UndefinedArcWritesNoMiddleAndReadsBackUndefined)
{
    clf::SingleArc arc;
    QDomDocument document;
    const QDomElement element = write(document, arc);
    // An undefined arc has to be written without asking for its middle point, since midPoint()
    // throws in that state.
    EXPECT_FALSE(element.hasAttribute("cMP"));
    EXPECT_FALSE(element.hasAttribute("fP"));
    EXPECT_EQ(element.attribute("cPStr"), "");
    const std::vector<clf::Object*> made = read(document.toString());
    ASSERT_EQ(made.size(), 1u);
    std::unique_ptr<clf::Object> owner(made.front());
    auto* copy = dynamic_cast<clf::SingleArc*>(owner.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->firstPoint(), nullptr);
    EXPECT_THROW(copy->midPoint(), clf::Exception);
}

TEST_F(ModelSingleArc, KeysNamingNothingOrAnotherClassReadAsNoPoint)
{
    clf::Part part;
    auto* line = new clf::StraightLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0));
    part.addShape(line);
    // Key 50 belongs to the straight line, so fP and cMP find an object of the wrong class, while
    // 999 finds none. Both cases must end as a null point and not as a bad cast.
    const QString text = QStringLiteral(
                             "<root><clf_StraightLine><clf_Line k=\"50\"/></clf_StraightLine>"
                             "<clf_SingleArc cPStr=\"1,0,0\" fP=\"50\" lP=\"999\" cMP=\"50\">"
                             "<clf_Curve><clf_Line k=\"51\"/></clf_Curve></clf_SingleArc></root>");
    const std::vector<clf::Object*> made = read(text);
    ASSERT_EQ(made.size(), 2u);
    std::unique_ptr<clf::Object> first(made[0]);
    std::unique_ptr<clf::Object> second(made[1]);
    auto* arc = dynamic_cast<clf::SingleArc*>(second.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->firstPoint(), nullptr);
    EXPECT_EQ(arc->lastPoint(), nullptr);
    // The stored pointer is read directly because midPoint() would throw for an arc without ends.
    EXPECT_EQ(arc->geometryArc()->storedMidPoint(), nullptr);
}

TEST_F(ModelSingleArc, SetPointsFilesTheCentreInThePartAndObservesIt)
{
    clf::Part part;
    auto* first = new clf::Point(0, 0, 0);
    auto* last = new clf::Point(2, 0, 0);
    auto* middle = new clf::Point(1, 1, 0);
    for (clf::Point* point : {first, last, middle})
        part.addShape(point);
    auto* arc = new clf::SingleArc;
    // The arc is already in the part when its points are set, and the centre made for it is filed
    // in that same part.
    part.addShape(arc);
    // The order is last, first, middle, matching the child list but not the constructor.
    arc->setPoints(last, first, middle);
    clf::Point* centre = arc->centrePoint();
    ASSERT_NE(centre, nullptr);
    // (1, 0, 0) is at distance 1 from all three points.
    EXPECT_EQ(*centre, geometry::Point(1, 0, 0));
    EXPECT_EQ(centre->parent(), &part);
    EXPECT_GE(part.points()->indexOf(centre), 0);
    // Unlike the middle point, the centre is observed, so moving it can reach the arc.
    EXPECT_EQ(centre->observers()->count(), 1);
    EXPECT_EQ(first->observers()->count(), 1);
    EXPECT_EQ(arc->boundingBox().minY(), 0.0);

    // Taking other points leaves the observer lists of the old ones.
    auto* far = new clf::Point(10, 0, 0);
    auto* top = new clf::Point(11, 1, 0);
    auto* end = new clf::Point(12, 0, 0);
    for (clf::Point* point : {far, top, end})
        part.addShape(point);
    arc->setPoints(end, far, top);
    EXPECT_FALSE(first->hasObservers());
    // The old centre loses its observer but is still alive, since it is read here after the arc
    // has moved on to other points.
    EXPECT_FALSE(centre->hasObservers());
    EXPECT_EQ(far->observers()->count(), 1);
    // The part releases the arc, then the points, each once.
}

TEST_F(ModelSingleArc, DestroyedArcLeavesNoObserverEntry)
{
    clf::Part part;
    auto* first = new clf::Point(0, 0, 0);
    auto* last = new clf::Point(2, 0, 0);
    auto* middle = new clf::Point(1, 1, 0);
    for (clf::Point* point : {first, last, middle})
        part.addShape(point);
    {
        // The inner block destroys the arc while the part and the points live on, so their
        // observer lists can be examined afterwards.
        clf::SingleArc arc;
        arc.setPoints(last, first, middle);
        arc.addObserver();
        EXPECT_EQ(first->observers()->count(), 1);
    }
    // The destructor must remove the arc from both ends. An entry left behind would make the
    // translate() below notify a dead object.
    EXPECT_FALSE(first->hasObservers());
    EXPECT_FALSE(last->hasObservers());
    first->translate(geometry::Vector(1, 0, 0)); // no arc left to refresh
}

TEST_F(ModelSingleArc, OffsetGivesAConcentricArc)
{
    const auto arc = halfCircle();
    // The caller owns the new curve.
    std::unique_ptr<clf::Curve> offset(arc->offset(0.5));
    auto* moved = dynamic_cast<clf::SingleArc*>(offset.get());
    ASSERT_NE(moved, nullptr);
    // A positive distance moves the arc outward: 1 + 0.5 = 1.5 about the same centre.
    EXPECT_NEAR(moved->radius(), 1.5, 1e-9);
    EXPECT_EQ(*moved->geometryArc()->centre(), geometry::Point(1, 0, 0));
    EXPECT_EQ(*arc->firstPoint(), geometry::Point(0, 0, 0)) << "the offset is a new arc";
}

TEST_F(ModelSingleArc, PropertyEditorShowsAnArcAndEditsItsAngle)
{
    const auto arc = halfCircle();
    clf::PEAttributes list;
    arc->peAttributes(list);
    for (const char* name : {"First Point", "Last Point", "mid Point", "rise", "chord length", "angle",
                             "planVector", "startVector"})
        EXPECT_NE(list.find(name), nullptr) << name;
    EXPECT_NEAR(list.find("angle")->getVal(arc.get()).toDouble(), M_PI, 1e-12);
    list.find("angle")->setVal(arc.get(), clf::Variant(M_PI / 2));
    // The first point, centre and radius stay and the last point moves: a quarter turn clockwise
    // from (0, 0, 0) about (1, 0, 0) ends at (1, 1, 0).
    EXPECT_EQ(*arc->lastPoint(), geometry::Point(1, 1, 0));

    clf::SingleArc undefined;
    undefined.peAttributes(list);
    list.find("angle")->setVal(&undefined, clf::Variant(1.0)); // changes nothing, raises nothing
    // The missing middle point is shown as a value that converts to 0; the getter must not throw
    // as midPoint() does.
    EXPECT_EQ(list.find("mid Point")->getVal(&undefined).toInt(), 0);
}

} // namespace
