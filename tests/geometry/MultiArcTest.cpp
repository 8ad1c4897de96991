/*
 * Checks how a chain of circular arcs is built from vertices, a start tangent and a start index,
 * and how it is then measured, moved, copied, offset, divided and split. Many tests use the half
 * circle of radius 1 about (1, 0, 0), whose results can be followed by hand; the S-bend and the
 * wave add changes of side. Failures are checked by the message that thrownMessage returns, so
 * rewording a message breaks a test. Points handed out in result lists are deleted by the test,
 * while those from vertices() never are.
 */
#include "clfbase/Exception.h"
#include "geometry/MultiArc.h"
#include "geometry/SingleArc.h"
#include "geometry/StraightLine.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using geometry::MultiArc;
using geometry::Point;
using geometry::SingleArc;
using geometry::Vector;
using geometryTest::near;
using geometryTest::thrownMessage;

namespace {

const double multiArcPi = M_PI;
const double degree = multiArcPi / 180.0;

// Two clockwise quarter arcs of radius 1 about (1, 0, 0), built backwards and
// forwards from the top.
MultiArc halfCircleChain()
{
    return MultiArc({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, Vector(1, 0, 0), 1);
}

// An anticlockwise quarter about (0, 1, 0) followed by a clockwise quarter
// about (2, 1, 0).
MultiArc sBend()
{
    // The tangent (1, 0, 0) holds at vertex 0, which puts the first centre straight above it. At
    // (1, 1, 0) the tangent has turned to (0, 1, 0), so the second centre lies level with that
    // vertex.
    return MultiArc({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, Vector(1, 0, 0), 0);
}

// The points in such a list are the caller's to delete. Clearing it afterwards leaves no dangling
// pointers, so a test can pass the same list to its next call.
void release(geometry::ParameterPointList& list)
{
    for (auto& entry : list)
        delete entry.second;
    list.clear();
}

} // namespace

TEST(MultiArc, ChainThroughThreePointsFromTheTop)
{
    const MultiArc chain = halfCircleChain();
    ASSERT_EQ(chain.count(), 2u);
    EXPECT_EQ(chain.numPoints(), 3u);
    EXPECT_EQ(chain.startIndex(), 1u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(chain.arc(i)->radius(), 1.0, 1e-12);
        EXPECT_TRUE(near(*chain.arc(i)->centre(), Point(1, 0, 0)));
        EXPECT_TRUE(chain.arc(i)->sharesPoints());
    }
    // The arcs share the chain's vertices.
    EXPECT_EQ(chain.arc(0)->lastPoint(), chain.arc(1)->firstPoint());
    // Compares addresses and not coordinates: a separate point at the same place would not follow
    // when the vertex moves.
    EXPECT_EQ(chain.arc(0)->firstPoint(), chain.firstPoint());
    EXPECT_NEAR(chain.length(), multiArcPi, 1e-12);
    EXPECT_NEAR(chain.rise(), 1.0, 1e-12);
    EXPECT_NEAR(chain.chord(), 2.0, 1e-12);
    EXPECT_TRUE(near(chain.firstTangent(), Vector(0, 1, 0)));
    EXPECT_TRUE(near(chain.lastTangent(), Vector(0, -1, 0)));
    EXPECT_TRUE(near(*chain.midPoint(), Point(1, 1, 0)));
    EXPECT_TRUE(chain.isCurve());
    EXPECT_TRUE(chain.isPolyLine());
}

TEST(MultiArc, SetPointsStartsAtTheLastHighestPoint)
{
    struct Case {
        std::vector<double> ys;
        std::size_t index;
        // The expected return value, false when several points share the greatest y. For {0, 2, 2,
        // 0} points 1 and 2 tie, so index 2 comes back with false.
        bool untied;
    };
    const Case cases[] = {
        {{0, 1, 0}, 1, true}, {{0, 2, 2, 0}, 2, false}, {{3, 1, 2}, 0, true}, {{5}, 0, true}, {{1, 1}, 1, false}};
    for (const Case& c : cases) {
        std::vector<Point> points;
        for (std::size_t i = 0; i < c.ys.size(); ++i)
            points.emplace_back(static_cast<double>(i), c.ys[i], 0.0);
        // No case has an index 99, so the check below shows that the index is written on a tie
        // too.
        std::size_t index = 99;
        EXPECT_EQ(MultiArc::highestPointIndex(points, index), c.untied);
        EXPECT_EQ(index, c.index);
    }

    // The chain shares the given points: they stay the caller's.
    std::vector<Point> own{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    MultiArc chain;
    // The chain keeps pointers into own, so own must outlive it and must not grow meanwhile, as
    // growing could move its elements.
    std::vector<Point*> given{&own[0], &own[1], &own[2]};
    chain.setPoints(given);
    EXPECT_EQ(chain.startIndex(), 1u);
    EXPECT_EQ(chain.count(), 2u);
    EXPECT_EQ(chain.firstPoint(), given[0]); // the given points became the vertices
    EXPECT_NEAR(chain.length(), multiArcPi, 1e-12);

    std::vector<Point> flat{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    MultiArc flatTop;
    // Points 1 and 2 tie at y = 2, and setPoints goes on from the later one instead of refusing
    // the tie.
    flatTop.setPoints({&flat[0], &flat[1], &flat[2], &flat[3]});
    EXPECT_EQ(flatTop.startIndex(), 2u);
}

TEST(MultiArc, BadChainInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(thrownMessage([] { MultiArc m({{0, 0, 0}, {1, 1, 0}}, Vector(1, 0, 0), 2); }), "invalid point index ");
    EXPECT_EQ(thrownMessage([] { MultiArc m({{0, 0, 0}}, Vector(1, 0, 0), 0); }), "Number of Points less than 2");
    EXPECT_EQ(thrownMessage([] { MultiArc m({}, Vector(1, 0, 0), 0); }), "Number of Points less than 2");
    // A NaN coordinate has no message of its own; it shows up as an invalid tangent.
    EXPECT_EQ(thrownMessage([&] { MultiArc m({{0, 0, 0}, {nan, 1, 0}, {2, 0, 0}}, Vector(1, 0, 0), 0); }),
              "invalid tangent vector ");
    const MultiArc chain = halfCircleChain();
    EXPECT_EQ(thrownMessage([&] { chain.arc(2); }), "Line number invalid");

    MultiArc m;
    // The unique_ptr objects own the points throughout, so a setPoints that throws must neither
    // delete them nor hold on to them. The last check finds the chain still without vertices.
    auto kept = std::make_unique<Point>(0, 0, 0);
    EXPECT_EQ(thrownMessage([&] { m.setPoints({kept.get(), nullptr}); }), " NULL Input Point");
    auto shared = std::make_unique<Point>(1, 1, 0);
    EXPECT_EQ(thrownMessage([&] { m.setPoints({shared.get(), shared.get()}); }), "last and first are equal ");
    EXPECT_EQ(m.numPoints(), 0u);
}

TEST(MultiArc, CollinearPointsAlongTheTangentMakeNoArc)
{
    // Between points in line with the tangent there is no arc of finite radius. Code must
    // therefore not take count() + 1 for numPoints(), nor ask for arc(0) without looking at
    // count() first.
    const MultiArc line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, Vector(1, 0, 0), 0);
    EXPECT_EQ(line.numPoints(), 3u);
    EXPECT_EQ(line.count(), 0u);
    EXPECT_EQ(thrownMessage([&] { line.arc(0); }), "Line number invalid");
}

TEST(MultiArc, TransformsMoveAPassedOverVertexOnceToo)
{
    // (1, 0) lies along the start tangent and starts no arc; the first arc runs
    // from (0, 0) to (2, 1) about (0, 2.5), the second from (2, 1) to (3, 3).
    const std::vector<Point> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 3, 0}};
    MultiArc chain(points, Vector(1, 0, 0), 0);
    ASSERT_EQ(chain.numPoints(), 4u);
    ASSERT_EQ(chain.count(), 2u);
    const double secondRadius = chain.arc(1)->radius();
    const Vector shift(10, -1, 2);
    // Moving only the ends of arcs would leave (1, 0, 0) behind, and moving them arc by arc would
    // shift the joint (2, 1, 0) twice, since two arcs share it.
    chain.translate(shift);
    chain.rotate(Point(10, -1, 2), geometry::unitZ, multiArcPi / 2);
    chain.scale(Point(10, -1, 2), 2.0);
    const std::vector<Point*> v = chain.vertices();
    // Vertex 2, (2, 1, 0), is shifted to (12, 0, 2), turned about (10, -1, 2) to (9, 1, 2) and
    // then doubled away from that point to (8, 3, 2).
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Turned a quarter about z and doubled about the shifted origin.
        const Point expected(10 - 2 * points[i].y(), -1 + 2 * points[i].x(), 2);
        EXPECT_TRUE(near(*v[i], expected)) << "vertex " << i;
    }
    // A centre is no vertex but has to follow as well: (0, 2.5) gives x = 10 - 2 * 2.5 = 5 and y =
    // -1, and the radius 2.5 becomes 5.
    EXPECT_TRUE(near(*chain.arc(0)->centre(), Point(5, -1, 2)));
    EXPECT_NEAR(chain.arc(0)->radius(), 5.0, 1e-9);
    EXPECT_NEAR(chain.arc(1)->radius(), 2 * secondRadius, 1e-9);
    EXPECT_EQ(chain.arc(0)->lastPoint(), chain.arc(1)->firstPoint());
}

TEST(MultiArc, CopiesKeepVerticesThatEndNoArc)
{
    // (1, 0) starts no arc, and (2, -1) lies along the last arc's end tangent.
    const std::vector<Point> points{{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, -1, 0}};
    const MultiArc source(points, Vector(1, 0, 0), 1);
    ASSERT_EQ(source.numPoints(), 4u);
    ASSERT_EQ(source.count(), 2u);
    // Six vertices against the source's four, so the assignment has to drop two while it keeps the
    // first vertex object at its address.
    MultiArc assigned({{5, 5, 0}, {6, 6, 0}, {7, 5, 0}, {8, 4, 0}, {9, 5, 0}, {10, 6, 0}}, Vector(1, 0, 0), 1);
    Point* const keptVertex = assigned.vertices().front();
    assigned = source;
    EXPECT_EQ(assigned.vertices().front(), keptVertex);
    const MultiArc copied(source);
    const MultiArc fromPointer(&source);
    for (const MultiArc* chain : std::vector<const MultiArc*>{&copied, &fromPointer, &assigned}) {
        ASSERT_EQ(chain->numPoints(), 4u);
        ASSERT_EQ(chain->count(), 2u);
        const std::vector<Point*> v = chain->vertices();
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(near(*v[i], points[i])) << "vertex " << i;
        // The chain ends at its last vertex, but its last arc ends one vertex earlier. The piece
        // between them adds nothing to the length, which stays at the two quarters' pi.
        EXPECT_EQ(chain->lastPoint(), v[3]);
        EXPECT_EQ(chain->arc(0)->firstPoint(), v[0]);
        EXPECT_EQ(chain->arc(1)->lastPoint(), v[2]);
        EXPECT_NEAR(chain->length(), multiArcPi, 1e-12);
    }
}

TEST(MultiArc, RemovingAnInnerArcDeletesOnlyItsOwnEnd)
{
    // (1, 0) starts no arc: the arcs run (0, 0)-(2, 1), (2, 1)-(3, 3), (3, 3)-(3, 5).
    MultiArc chain({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 3, 0}, {3, 5, 0}}, Vector(1, 0, 0), 0);
    ASSERT_EQ(chain.count(), 3u);
    // The point (2, 1, 0) ends arc 0 and also starts the arc to be removed. Deleting it with that
    // arc would leave arc 0 pointing at freed memory.
    Point* const joint = chain.arc(0)->lastPoint();
    // As while a file is read: the re-attached arc is not checked.
    geometry::lineDefinitionCheck = false;
    // Arc 1 goes together with its end (3, 3, 0), and the arc after it is attached to the joint,
    // so it now runs from (2, 1, 0) to (3, 5, 0).
    chain.removeSegment(1, true);
    // The flag is global, so it has to be true again before later tests build or change lines.
    geometry::lineDefinitionCheck = true;
    const std::vector<Point*> v = chain.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(near(*v[2], Point(2, 1, 0)));
    EXPECT_TRUE(near(*v[3], Point(3, 5, 0)));
    EXPECT_EQ(chain.arc(0)->lastPoint(), joint);
    EXPECT_EQ(chain.arc(1)->firstPoint(), joint);
}

TEST(MultiArc, SpanAndRiseRescaleTheProfile)
{
    MultiArc chain = halfCircleChain();
    // The chain spans 2 and rises 1, so both directions are scaled by 2 from the first vertex, and
    // (1, 1, 0) becomes (2, 2, 0).
    chain.setSpanAndRise(4, 2);
    const std::vector<Point*> v = chain.vertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_TRUE(near(*v[0], Point(0, 0, 0)));
    EXPECT_TRUE(near(*v[1], Point(2, 2, 0)));
    EXPECT_TRUE(near(*v[2], Point(4, 0, 0)));
    EXPECT_NEAR(chain.rise(), 2.0, 1e-12);

    // Three points along the tangent make no arc, so there is no rise to scale from.
    MultiArc flat({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, Vector(1, 0, 0), 1);
    EXPECT_EQ(thrownMessage([&] { flat.setSpanAndRise(4, 2); }), "Invalid MultiArc");
}

TEST(MultiArc, AssignTakesOnlyDefinedMultiArcs)
{
    MultiArc chain = halfCircleChain();
    const SingleArc arc(Point(1, 0, 0), Point(-1, 0, 0), Point(0, 1, 0));
    chain.assign(arc);
    EXPECT_NEAR(chain.length(), multiArcPi, 1e-12);
    const MultiArc empty;
    // Both ways of copying refuse an empty chain, each with its own message, and leave the target
    // as it was, as the length below shows.
    EXPECT_EQ(thrownMessage([&] { chain.assign(empty); }), "Invalid MultiArc");
    EXPECT_EQ(thrownMessage([&] { chain = empty; }), "Invalid assigning MultiArc");
    EXPECT_NEAR(chain.length(), multiArcPi, 1e-12);
    // A middle point installed by its owner is the one kept up to date.
    Point owned;
    // Installing the point fills it at once, and midPoint() then returns the caller's address. It
    // is a local variable here, so the chain must not delete it.
    chain.setMidPoint(&owned);
    EXPECT_EQ(chain.midPoint(), &owned);
    EXPECT_TRUE(near(owned, Point(1, 1, 0)));
    // The cast gives the null a type, so that the constructor taking a pointer is the one called.
    EXPECT_EQ(thrownMessage([&] { MultiArc m(static_cast<const MultiArc*>(nullptr)); }), "Null input PolyLine");
}

TEST(MultiArc, DivisionAndParameters)
{
    const MultiArc chain = halfCircleChain();
    geometry::ParameterPointList divided;
    // Three points mean two equal steps along the length, so point i lies at position i / 2.
    chain.dividePoints(3, divided);
    ASSERT_EQ(divided.size(), 3u);
    const Point expected[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(divided[i].first, 0.5 * i);
        EXPECT_TRUE(near(*divided[i].second, expected[i]));
    }
    release(divided);
    EXPECT_EQ(thrownMessage([&] { chain.dividePoints(1, divided); }), "number of Points division less than 2");
    EXPECT_EQ(thrownMessage([&] { MultiArc().dividePoints(3, divided); }), "The Line is invalid");
    EXPECT_TRUE(divided.empty());

    std::vector<Point*> points;
    // The two lists are merged, sorted and rid of near duplicates: of 0.5 and 0.5 + 1e-8 only 0.5
    // is left. Each remaining value has its own point, which the caller deletes.
    EXPECT_EQ(chain.pointsAtParameters(points, {1, 0.5}, {0.5 + 1e-8, 0}), (std::vector<double>{0, 0.5, 1}));
    EXPECT_TRUE(near(*points[1], Point(1, 1, 0)));
    for (Point* p : points)
        delete p;
}

TEST(MultiArc, OffsetInPlaceKeepsCentres)
{
    MultiArc chain = halfCircleChain();
    // Every vertex moves along its radius: (0, 0, 0) lies 1 to the left of the centre and ends 1.5
    // to the left, at (-0.5, 0, 0). The angles stay, so the length grows by 1.5 like the radius.
    chain.offsetInPlace(0.5);
    const std::vector<Point*> v = chain.vertices();
    EXPECT_TRUE(near(*v[0], Point(-0.5, 0, 0)));
    EXPECT_TRUE(near(*v[1], Point(1, 1.5, 0)));
    EXPECT_TRUE(near(*v[2], Point(2.5, 0, 0)));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(chain.arc(i)->radius(), 1.5, 1e-12);
        EXPECT_TRUE(near(*chain.arc(i)->centre(), Point(1, 0, 0)));
        EXPECT_NEAR(chain.arc(i)->angle(), multiArcPi / 2, 1e-12);
    }
    EXPECT_NEAR(chain.length(), 1.5 * multiArcPi, 1e-12);

    MultiArc empty;
    EXPECT_EQ(thrownMessage([&] { empty.offsetInPlace(1); }), "Invalid MultiArc");
    // A curve returned by offset belongs to the caller, so the delete would free it if the call
    // did not throw.
    EXPECT_EQ(thrownMessage([&] { delete empty.offset(1); }), "Invalid MultiArc");
}

TEST(MultiArc, OffsetOfAnSBendStaysOnOneSide)
{
    MultiArc chain = sBend();
    ASSERT_EQ(chain.count(), 2u);
    EXPECT_TRUE(near(*chain.arc(0)->centre(), Point(0, 1, 0)));
    EXPECT_TRUE(near(*chain.arc(1)->centre(), Point(2, 1, 0)));
    // The first arc grows to 1.25 and the second shrinks to 0.75. Both then put the joint at x =
    // 1.25, as 0 + 1.25 and as 2 - 0.75, so the chain stays connected.
    chain.offsetInPlace(0.25);
    const std::vector<Point*> v = chain.vertices();
    EXPECT_TRUE(near(*v[0], Point(0, -0.25, 0)));
    EXPECT_TRUE(near(*v[1], Point(1.25, 1, 0)));
    EXPECT_TRUE(near(*v[2], Point(2, 1.75, 0)));
    EXPECT_NEAR(chain.arc(0)->radius(), 1.25, 1e-12);
    EXPECT_NEAR(chain.arc(1)->radius(), 0.75, 1e-12);
}

// A wave of six quarter circles about (1, 0), (1, 0), (3, 0), (3, 0), (5, 0),
// (5, 0): the curve changes side twice, so a band of depth 0.5 above it has
// radius 1.5 about the outer centres and 0.5 about (3, 0).
MultiArc wave()
{
    return MultiArc({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}, {4, 0, 0}, {5, 1, 0}, {6, 0, 0}}, Vector(1, 0, 0), 1);
}

const double waveOffsetRadius[] = {1.5, 1.5, 0.5, 0.5, 1.5, 1.5};

TEST(MultiArc, OffsetOfAWaveStaysOnOneSideAtEveryChangeOfSide)
{
    MultiArc chain = wave();
    ASSERT_EQ(chain.count(), 6u);
    const Point centres[] = {{1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3, 0, 0}, {5, 0, 0}, {5, 0, 0}};
    for (std::size_t i = 0; i < 6; ++i)
        ASSERT_TRUE(near(*chain.arc(i)->centre(), centres[i]));

    // 25 samples make 24 steps over six equal arcs, so the joints are sampled too. Sample 8 falls
    // on (2, 0, 0), whose offset (2.5, 0, 0) is 1.5 from (1, 0, 0) and 0.5 from (3, 0, 0), so the
    // check holds for either arc that segmentAt may report.
    const int n = 25;
    std::vector<Point> out;
    chain.offsetPoints(n, out, 0.5);
    ASSERT_EQ(out.size(), std::size_t(n));
    geometry::ParameterPointList withPositions;
    chain.offsetPointsWithDistance(n, withPositions, 0.5);
    ASSERT_EQ(withPositions.size(), std::size_t(n));
    // The ends are raised or turned on purpose; every other sample lies on
    // the band's edge.
    for (int k = 1; k + 1 < n; ++k) {
        double local = 0.0;
        const int j = chain.segmentAt(static_cast<double>(k) / (n - 1), local);
        const Point& c = *chain.arc(j)->centre();
        EXPECT_NEAR(out[k].distance(c), waveOffsetRadius[j], 1e-9) << "sample " << k;
        EXPECT_NEAR(withPositions[k].second->distance(c), waveOffsetRadius[j], 1e-9) << "sample " << k;
        EXPECT_LE(withPositions[k - 1].first, withPositions[k].first);
    }
    // The positions are fractions of the band's own length.
    EXPECT_NEAR(withPositions.back().first, 1.0, 1e-9);
    release(withPositions);

    chain.offsetInPlace(0.5);
    // The crests move away from their centres, from y = 1 to 1.5, while the trough moves towards
    // its own, from y = -1 to -0.5.
    const Point moved[] = {{-0.5, 0, 0}, {1, 1.5, 0}, {2.5, 0, 0}, {3, -0.5, 0}, {3.5, 0, 0}, {5, 1.5, 0}, {6.5, 0, 0}};
    const std::vector<Point*> v = chain.vertices();
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(near(*v[i], moved[i])) << "vertex " << i;
    // Two arcs meet at each inner vertex, so both ends of an arc are measured from its own centre;
    // a joint placed for one neighbour only would fail for the other.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(chain.arc(i)->firstPoint()->distance(centres[i]), waveOffsetRadius[i], 1e-12);
        EXPECT_NEAR(chain.arc(i)->lastPoint()->distance(centres[i]), waveOffsetRadius[i], 1e-12);
    }
}

TEST(MultiArc, OffsetPointsRaiseEndsThatAreNotBelowTheCurve)
{
    const MultiArc chain = halfCircleChain();
    std::vector<Point> out{Point(7, 7, 7)};
    // New points are appended, so the one already in the list stays and the results start at index
    // 1. The plain offset of the first end, (-0.5, 0, 0), is level with that end; it keeps its x
    // and is raised to y = 5.
    chain.offsetPoints(3, out, 0.5);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(near(out[0], Point(7, 7, 7)));
    EXPECT_TRUE(near(out[1], Point(-0.5, 5.0, 0)));
    EXPECT_TRUE(near(out[2], Point(1, 1.5, 0)));
    EXPECT_TRUE(near(out[3], Point(2.5, 5.0, 0)));

    out.clear();
    chain.offsetPoints(5, out, 0.5);
    ASSERT_EQ(out.size(), 5u);
    // Sample 1 of 5 lies halfway along the first arc, so it is 1.5 / sqrt(2), about 1.061, from
    // the centre in both x and y. Inner samples are not raised.
    const double r = 1.5 / std::sqrt(2.0);
    EXPECT_TRUE(near(out[1], Point(1 - r, r, 0)));
    EXPECT_TRUE(near(out[3], Point(1 + r, r, 0)));

    for (int n : {1, 0, -3})
        EXPECT_EQ(thrownMessage([&] { chain.offsetPoints(n, out, 0.5); }), "number of Points division less than 2");
    EXPECT_EQ(thrownMessage([&] { MultiArc().offsetPoints(3, out, 0.5); }), "the MultiArc is invalid");
}

TEST(MultiArc, EnforceMinimumAngleTable)
{
    // An offset is measured from a curve point at the origin. A level one at the last end is
    // turned up to 2 degrees, and at the first end to 178 degrees. One that already points upwards
    // stays, even at 1 degree, so 2 degrees is the direction given to a turned offset and not a
    // lower limit for the others.
    struct Case {
        const char* name;
        bool atFirst;
        Point offset;
        Point expected;
    };
    const Case cases[] = {
        {"last along +x", false, {1, 0, 0}, {std::cos(2 * degree), std::sin(2 * degree), 0}},
        {"last straight up", false, {0, 1, 0}, {0, 1, 0}},
        {"last 1 degree up", false, {std::cos(degree), std::sin(degree), 0}, {std::cos(degree), std::sin(degree), 0}},
        {"first along +x", true, {1, 0, 0}, {std::cos(178 * degree), std::sin(178 * degree), 0}},
        {"first straight down", true, {0, -1, 0}, {std::cos(178 * degree), std::sin(178 * degree), 0}},
        {"first along -x", true, {-1, 0, 0}, {std::cos(178 * degree), std::sin(178 * degree), 0}},
        {"first straight up", true, {0, 1, 0}, {0, 1, 0}},
        {"on the curve", false, {0, 0, 3}, {0, 0, 3}},
    };
    const MultiArc chain = halfCircleChain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point q = c.offset;
        // The point is changed in place and keeps its distance from the curve point. In the last
        // case x and y do not differ from it, so there is no direction to turn and z stays 3.
        chain.enforceMinimumAngle(c.atFirst, Point(0, 0, 0), q);
        EXPECT_TRUE(near(q, c.expected));
    }
}

TEST(MultiArc, OffsetCrossingsStartWithAnEmptyList)
{
    const MultiArc chain = halfCircleChain();
    MultiArc band = halfCircleChain();
    band.offsetInPlace(0.5);

    geometry::ParameterPointList out;
    // Five division points leave three inner ones, at 0.25, 0.5 and 0.75. Their radial lines meet
    // the band of radius 1.5 at 135, 90 and 45 degrees about (1, 0, 0).
    EXPECT_EQ(chain.offsetCrossings(5, out, band), 3u);
    ASSERT_EQ(out.size(), 3u);
    const double r = 1.5 / std::sqrt(2.0);
    const Point expected[] = {{1 - r, r, 0}, {1, 1.5, 0}, {1 + r, r, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i].first, 0.25 * (i + 1), 1e-12);
        EXPECT_TRUE(near(*out[i].second, expected[i]));
    }
    release(out);

    // A crossing equal to the last entry is not repeated.
    out.emplace_back(0.1, new Point(1, 1.5, 0));
    // Entries are compared by point and not by position: the crossing at 0.5 is left out although
    // the entry says 0.1. The return value is the size of the list, so it is 1 with nothing added.
    EXPECT_EQ(chain.offsetCrossings(3, out, band), 1u);
    // Two division points leave no inner radial line.
    EXPECT_EQ(chain.offsetCrossings(2, out, band), 1u);
    release(out);
    EXPECT_EQ(chain.offsetCrossings(2, out, band), 0u);
    EXPECT_EQ(thrownMessage([&] { chain.offsetCrossings(1, out, band); }), "number of Points division less than 2");
    EXPECT_TRUE(out.empty());
}

TEST(MultiArc, RadiusCrossingsBetweenChains)
{
    const MultiArc chain = halfCircleChain();
    MultiArc band = halfCircleChain();
    band.offsetInPlace(0.5);
    Point p;
    double t = -1;
    // The band's first radius runs from (-0.5, 0, 0) to the centre (1, 0, 0) and meets the other
    // chain at its start, parameter 0. The last radius meets it at its end, parameter 1.
    EXPECT_TRUE(band.firstRadiusCrossing(chain, p, t));
    EXPECT_TRUE(near(p, Point(0, 0, 0)));
    EXPECT_NEAR(t, 0.0, 1e-12);
    EXPECT_TRUE(band.lastRadiusCrossing(chain, p, t));
    EXPECT_TRUE(near(p, Point(2, 0, 0)));
    EXPECT_NEAR(t, 1.0, 1e-12);

    const MultiArc empty;
    // An empty chain on either side fails with the same message as an arc index out of range.
    EXPECT_EQ(thrownMessage([&] { empty.firstRadiusCrossing(chain, p, t); }), "Line number invalid");
    EXPECT_EQ(thrownMessage([&] { chain.lastRadiusCrossing(empty, p, t); }), "Line number invalid");
}

TEST(MultiArc, CopiesAndAssignmentRebuildTheArcs)
{
    const MultiArc chain = halfCircleChain();
    const MultiArc copy(&chain);
    ASSERT_EQ(copy.count(), 2u);
    EXPECT_NE(copy.firstPoint(), chain.firstPoint());
    EXPECT_EQ(copy.arc(0)->lastPoint(), copy.arc(1)->firstPoint());
    EXPECT_TRUE(near(*copy.arc(1)->centre(), Point(1, 0, 0)));
    // A copy gets its arcs but not the start tangent they were built from, and its stored middle
    // point is at the origin. Directions have to be read from the arcs.
    EXPECT_TRUE(near(copy.startTangent(), Vector(0, 0, 0)));
    EXPECT_TRUE(near(*copy.storedMidPoint(), Point(0, 0, 0)));

    MultiArc target = sBend();
    Point* vertex = target.vertices()[1];
    target = chain;
    EXPECT_EQ(target.vertices()[1], vertex); // the vertex objects survive
    EXPECT_TRUE(near(*vertex, Point(1, 1, 0)));
    // Before the assignment this centre was at (0, 1, 0), so the arcs are made anew around the
    // kept vertices.
    EXPECT_TRUE(near(*target.arc(0)->centre(), Point(1, 0, 0)));
    EXPECT_NEAR(target.length(), multiArcPi, 1e-12);
}

TEST(MultiArc, OffsetCurveIsANewConcentricChain)
{
    const MultiArc chain = halfCircleChain();
    // The result is a new object owned by the caller and typed as the base class, so the cast
    // below also checks that an arc chain comes back.
    std::unique_ptr<geometry::Curve> curve(chain.offset(0.5));
    auto* band = dynamic_cast<MultiArc*>(curve.get());
    ASSERT_NE(band, nullptr);
    EXPECT_NEAR(band->length(), 1.5 * multiArcPi, 1e-12);
    EXPECT_TRUE(near(*band->firstPoint(), Point(-0.5, 0, 0)));
    EXPECT_NEAR(band->arc(1)->radius(), 1.5, 1e-12);
    EXPECT_TRUE(near(*chain.firstPoint(), Point(0, 0, 0))); // the source stays
}

TEST(MultiArc, OffsetPointsWithTheirPositions)
{
    const MultiArc chain = halfCircleChain();
    geometry::ParameterPointList out;
    chain.offsetPointsWithDistance(3, out, 0.5);
    ASSERT_EQ(out.size(), 3u);
    // Where offsetPoints lifts the ends to y = 5, this method turns them as enforceMinimumAngle
    // does: the first offset (-0.5, 0, 0) goes to 178 degrees, about (-0.4997, 0.0174, 0), and
    // keeps its length.
    const double c = 0.5 * std::cos(2 * degree);
    const double s = 0.5 * std::sin(2 * degree);
    const double positions[] = {0, 0.5, 1};
    const Point expected[] = {{-c, s, 0}, {1, 1.5, 0}, {2 + c, s, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i].first, positions[i], 1e-12);
        EXPECT_TRUE(near(*out[i].second, expected[i]));
    }
    release(out);
    EXPECT_EQ(thrownMessage([&] { chain.offsetPointsWithDistance(0, out, 0.5); }),
              "number of Points division less than 2");
    EXPECT_EQ(thrownMessage([&] { MultiArc().offsetPointsWithDistance(3, out, 0.5); }), "the MultiArc is invalid");
    EXPECT_TRUE(out.empty());

    std::vector<Point*> points;
    // Each of the two counts has to be at least 2, and a refused call leaves the list empty.
    for (const auto& counts : {std::pair<int, int>{1, 5}, {0, 5}, {3, 1}, {3, -2}})
        EXPECT_EQ(thrownMessage([&] { chain.divisionPointsWithOffset(points, counts.first, counts.second, 0.5); }),
                  "number of Points division less than 2");
    EXPECT_TRUE(points.empty());
    // Five points come back, as many as the second count, and they lie on the chain itself at
    // radius 1, not on the band at 1.5.
    chain.divisionPointsWithOffset(points, 2, 5, 0.5);
    ASSERT_EQ(points.size(), 5u);
    const double r = 1 / std::sqrt(2.0);
    const Point division[] = {{0, 0, 0}, {1 - r, r, 0}, {1, 1, 0}, {1 + r, r, 0}, {2, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(near(*points[i], division[i]));
        delete points[i];
    }
}

TEST(MultiArc, SplitWithinAnArc)
{
    const MultiArc chain = halfCircleChain();
    const double r = 1 / std::sqrt(2.0);
    const Point cut(1 - r, r, 0);
    MultiArc first;
    MultiArc second;
    // The cut halves the first arc, so pi / 4 goes to the first part, and the other pi / 4 with
    // the whole second quarter goes to the second.
    EXPECT_TRUE(chain.splitAt(cut, &first, &second));
    ASSERT_EQ(first.count(), 1u);
    ASSERT_EQ(second.count(), 2u);
    EXPECT_TRUE(near(*first.lastPoint(), cut));
    EXPECT_TRUE(near(*second.firstPoint(), cut));
    EXPECT_NEAR(first.length(), multiArcPi / 4, 1e-12);
    EXPECT_NEAR(second.length(), 3 * multiArcPi / 4, 1e-12);
    MultiArc only;
    // A part that is not wanted may be null. A point off the chain gives false and no exception.
    EXPECT_TRUE(chain.splitAt(cut, &only, nullptr));
    EXPECT_EQ(only.count(), 1u);
    EXPECT_FALSE(chain.splitAt(Point(5, 5, 0), &only, nullptr));
}

TEST(MultiArc, SplitPartsEndAtTheCutAlsoPastVerticesThatEndNoArc)
{
    // (1, 0) starts no arc and the last point lies along the last arc's end tangent.
    std::vector<Point> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 3, 0}};
    // A chain through the first four points supplies the end tangent, and the fifth point is
    // placed along it so that it adds a vertex but no arc.
    points.push_back(points.back() + MultiArc(points, Vector(1, 0, 0), 0).lastTangent());
    const MultiArc chain(points, Vector(1, 0, 0), 0);
    ASSERT_EQ(chain.count(), 2u);
    ASSERT_EQ(chain.numPoints(), 5u);
    struct Case { std::size_t arcIndex; std::size_t firstVertices; std::size_t secondVertices; };
    // Cutting arc 1 gives (0, 0), (1, 0), (2, 1) and the cut, four vertices, and then the cut, (3,
    // 3) and the last point, three.
    for (const Case& c : {Case{0, 3, 5}, Case{1, 4, 3}}) {
        const Point cut = chain.arc(c.arcIndex)->point(0.5);
        MultiArc first;
        MultiArc second;
        ASSERT_TRUE(chain.splitAt(cut, &first, &second)) << c.arcIndex;
        for (const MultiArc* part : std::vector<const MultiArc*>{&first, &second}) {
            EXPECT_EQ(part->firstPoint(), part->vertices().front());
            EXPECT_EQ(part->lastPoint(), part->vertices().back());
            EXPECT_EQ(part->firstPoint(), part->arc(0)->firstPoint());
        }
        EXPECT_EQ(first.numPoints(), c.firstVertices) << c.arcIndex;
        EXPECT_EQ(second.numPoints(), c.secondVertices) << c.arcIndex;
        EXPECT_TRUE(near(*first.lastPoint(), cut));
        EXPECT_TRUE(near(*second.firstPoint(), cut));
        EXPECT_NEAR(first.length() + second.length(), chain.length(), 1e-9);
    }
}

TEST(MultiArc, NumbersThatAreNotDefinedNeverCrash)
{
    // 1e308 is finite, but doubling or squaring it overflows to infinity, so it can pass a check
    // that stops the other three.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e308};
    for (double v : bad) {
        SCOPED_TRACE(v);
        // Only clf::Exception counts as a proper refusal; an exception of another type leaves the
        // test body and fails the test. A normal return is accepted whatever its result.
        auto attempt = [](auto&& action) {
            try {
                action();
            } catch (const clf::Exception&) {
            }
        };
        MultiArc chain = halfCircleChain();
        std::vector<Point> points;
        geometry::ParameterPointList pairs;
        std::vector<Point*> owned;
        attempt([&] { chain.offsetPoints(5, points, v); });
        attempt([&] { chain.offsetPointsWithDistance(5, pairs, v); });
        attempt([&] { chain.divisionPointsWithOffset(owned, 3, 4, v); });
        attempt([&] { chain.pointsAtParameters(owned, {v, 0.5}, {v}); });
        attempt([&] { chain.setSpanAndRise(v, 1); });
        attempt([&] { delete chain.offset(v); });
        attempt([&] { chain.offsetCrossings(4, pairs, halfCircleChain()); });
        // The order matters: from here on the chain may hold undefined coordinates, and the offset
        // and crossing calls are repeated on it in that state.
        attempt([&] { chain.offsetInPlace(v); });
        attempt([&] { delete chain.offset(v); });
        attempt([&] { chain.offsetCrossings(4, pairs, halfCircleChain()); });
        attempt([&] { MultiArc m({{0, 0, 0}, {v, v, 0}, {2, 0, 0}}, Vector(1, 0, 0), 1); });
        attempt([&] { MultiArc m({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, Vector(v, 0, 0), 1); });
        SingleArc arc(Point(1, 0, 0), Point(-1, 0, 0), Point(0, 1, 0));
        Point p1, p2;
        double t = 0;
        attempt([&] { arc.point(v); });
        attempt([&] { delete arc.subLine(v, 0.5); });
        attempt([&] { arc.parameterOf(Point(v, 0, 0), t); });
        attempt([&] { arc.intersectLine(geometry::StraightLine(Point(v, 0, 0), Point(0, 1, 0)), p1, p2); });
        attempt([&] { SingleArc other(Point(v, 0, 0), Point(0, 0, 0), 1.0, Point(0, 1, 0)); });
        attempt([&] { arc.setRadius(v); });
        attempt([&] { arc.setAngle(v); });
        attempt([&] { delete arc.offset(v); });
        // The lists collect the results of several calls, so they are freed once, after the last
        // attempt, whatever they hold by then.
        for (auto& entry : pairs)
            delete entry.second;
        for (Point* p : owned)
            delete p;
    }
}
