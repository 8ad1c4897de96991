// Finding the rigid solids of a mechanism from its active discontinuities,
// and placing them from the ground.
#include "SolidGraph.h"

#include "clfbase/Numeric.h"
#include "geometry/Coordinate.h"
#include "shape/Point.h"

#include <cmath>
#include <functional>

namespace {

using solidtest::errorLines;
using solidtest::Graph;
using solidtest::Motions;

// One drawing with the counts expected after Graph::build(). Solids are faces with positive area
// and grounds are the remaining faces, as Graph::faces() separates them. Segments are counted
// after lines have been split at crossings and junctions.
struct TopologyCase {
    const char* name;
    std::function<void(Graph&)> draw;
    int segments;
    int crossings;
    int solids;
    int grounds;
    int unpaired; // segments reported without two solids
};

// Each drawing is built with standard output captured, so the errors met while tracing and pairing
// can be counted beside the faces. The case name is attached to the expectations because the loop
// runs them all in one test.
TEST(LineContactList, TracesFacesOfLineGraphs)
{
    const TopologyCase cases[] = {
        {"square", [](Graph& g) { g.square(0, 0, 1); }, 4, 0, 1, 1, 0},
        {"square with diagonals",
         [](Graph& g) {
             g.square(0, 0, 2);
             // Both diagonals are cut at (1, 1), giving 4 sides + 2 × 2 halves = 8 segments around
             // four triangles.
             g.line(0, 0, 2, 2);
             g.line(2, 0, 0, 2);
         },
         8, 1, 4, 1, 0},
        // Both ends of the middle line lie on sides: only the sides are split,
        // at the existing end points.
        {"T junctions",
         [](Graph& g) {
             g.square(0, 0, 2);
             // Bottom and top become two segments each; with the two whole sides and the middle
             // line that makes 4 + 2 + 1 = 7.
             g.line(1, 0, 1, 2);
         },
         7, 0, 2, 1, 0},
        // A branch with a free end is pruned back to the square's corner.
        {"dangling branch",
         [](Graph& g) {
             g.square(0, 0, 1);
             // The two branch lines still count as segments, so 4 + 2 = 6, but neither separates
             // two faces and both are reported as unpaired.
             g.line(1, 1, 2, 2);
             g.line(2, 2, 3, 2);
         },
         6, 0, 1, 1, 2},
        {"two groups",
         [](Graph& g) {
             g.square(0, 0, 1);
             // The squares do not touch, so each group has its own outer face and the list holds
             // two grounds instead of one shared one.
             g.square(5, 5, 1);
         },
         8, 0, 2, 2, 0},
    };
    for (const TopologyCase& c : cases) {
        Graph graph;
        c.draw(graph);
        QStringList errors;
        errors = errorLines([&] { graph.build(); });
        const dlo::LineContactList& list = *graph.list;
        EXPECT_EQ(static_cast<int>(list.segments().size()), c.segments) << c.name;
        EXPECT_EQ(static_cast<int>(list.crossings().size()), c.crossings) << c.name;
        EXPECT_EQ(static_cast<int>(graph.faces(true).size()), c.solids) << c.name;
        EXPECT_EQ(static_cast<int>(graph.faces(false).size()), c.grounds) << c.name;
        EXPECT_EQ(errors.count(QStringLiteral("LINE CONTACT MUST CONTAIN TWO SOLIDS")), c.unpaired) << c.name;
        // Comparing the total as well as the count of the pairing message means that an error of
        // another kind fails the case too.
        EXPECT_EQ(errors.size(), c.unpaired) << c.name << ": " << errors.join(QStringLiteral("; ")).toStdString();
        int paired = 0;
        for (const clf::LineContact* segment : list.segments())
            if (segment->firstSolid() && segment->secondSolid()) {
                ++paired;
                // A segment with the same face on both sides would separate nothing, so a pair
                // must be two different solids.
                EXPECT_NE(segment->firstSolid(), segment->secondSolid()) << c.name;
                EXPECT_TRUE(dynamic_cast<dlo::LineContact*>(segment->sourceLine())) << c.name;
            }
        EXPECT_EQ(paired, c.segments - c.unpaired) << c.name;
        for (const dlo::Solid* ground : graph.faces(false)) {
            EXPECT_TRUE(ground->isReversed()) << c.name;
            // Only build() has run at this point, so the ground must count as placed before
            // propagateDisplacements() is called; placing the solids starts from it.
            EXPECT_TRUE(ground->transformationKnown()) << c.name;
            EXPECT_EQ(ground->zone(), nullptr) << c.name;
        }
        for (const dlo::Solid* solid : graph.faces(true))
            EXPECT_FALSE(solid->isReversed()) << c.name;
        // Every vertex left bounds at least two segments.
        for (geometry::Point* vertex : list.vertices())
            EXPECT_GE(list.recordsAt(vertex).size(), 2u) << c.name;
    }
}

TEST(LineContactList, SquareGivesAnAnticlockwiseSolidInsideAClockwiseGround)
{
    Graph graph;
    graph.square(0, 0, 2);
    graph.build();
    // An assertion that stops the test, since front() on an empty vector is undefined.
    ASSERT_EQ(graph.faces(true).size(), 1u);
    dlo::Solid* solid = graph.faces(true).front();
    dlo::Solid* ground = graph.faces(false).front();
    EXPECT_DOUBLE_EQ(solid->area(), 4.0);
    // The ground runs round the same 2 × 2 outline in the opposite direction, so its signed area
    // is -4. Graph::faces() relies on this sign to tell solids from grounds.
    EXPECT_DOUBLE_EQ(ground->area(), -4.0);
    EXPECT_EQ(solid->numPoints(), 4);
    EXPECT_EQ(solid->numberOfContacts(), 4);
    EXPECT_EQ(ground->numberOfContacts(), 4);
    for (const clf::LineContact* segment : graph.list->segments()) {
        // Which of the two faces is stored first is left open; callers must not read solid or
        // ground from the position.
        const bool solidFirst = segment->firstSolid() == solid && segment->secondSolid() == ground;
        const bool groundFirst = segment->firstSolid() == ground && segment->secondSolid() == solid;
        EXPECT_TRUE(solidFirst || groundFirst);
    }
    // Each contact of the solid lies on one of its faces.
    for (const dlo::Solid::SolidContact& record : *solid->contacts()) {
        EXPECT_NE(record.startVertex, nullptr);
        EXPECT_NE(record.endVertex, nullptr);
    }
}

TEST(LineContactList, CrossingDiagonalsMeetInOneNewCentreVertex)
{
    Graph graph;
    graph.square(0, 0, 2);
    graph.line(0, 0, 2, 2);
    graph.line(2, 0, 0, 2);
    graph.build();
    ASSERT_EQ(graph.list->crossings().size(), 1u);
    const geometry::Point* centre = graph.list->crossings().front();
    EXPECT_DOUBLE_EQ(centre->x(), 1.0);
    EXPECT_DOUBLE_EQ(centre->y(), 1.0);
    // Each diagonal contributes its two halves, so four segments meet at the centre.
    EXPECT_EQ(graph.list->recordsAt(centre).size(), 4u);
    // Corners shared by two sides and a diagonal are one vertex each, though
    // every line brought its own point objects.
    EXPECT_EQ(graph.list->vertices().size(), 5u);
    for (const dlo::Solid* triangle : graph.faces(true)) {
        EXPECT_EQ(triangle->numPoints(), 3);
        // The square of area 4 is shared by four equal triangles.
        EXPECT_DOUBLE_EQ(triangle->area(), 1.0);
    }
}

// Overlapping discontinuities leave ties in the angle order and faces the
// trace may not close: every step still ends, reporting what it met.
TEST(LineContactList, OverlappingLinesEndEveryStep)
{
    // Three kinds of overlap: a side drawn twice, a line covering half of the bottom side and
    // running on round a box outside the square, and a doubled side together with a doubled
    // diagonal.
    const std::function<void(Graph&)> drawings[] = {
        [](Graph& g) {
            g.square(0, 0, 1);
            g.line(0, 0, 1, 0);
        },
        [](Graph& g) {
            g.square(0, 0, 2);
            g.line(1, 0, 3, 0);
            g.line(3, 0, 3, 1);
            g.line(3, 1, 2, 1);
        },
        [](Graph& g) {
            g.square(0, 0, 2);
            g.line(0, 0, 2, 0);
            g.line(0, 0, 2, 2);
            g.line(0, 0, 2, 2);
        },
    };
    for (const auto& draw : drawings) {
        Graph graph;
        draw(graph);
        // The returned error lines are dropped, because their number and wording are not fixed for
        // such drawings. What matters is that each call returns, including the reports for faces
        // that may be malformed.
        errorLines([&] {
            graph.build();
            graph.list->propagateDisplacements();
            graph.list->removeCollinearVertices();
            graph.list->displayDeformation(1.0);
            for (dlo::Solid* face : graph.list->polygons()) {
                QStringList lists[8];
                QString texts[5];
                face->getReportData(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                                    texts[0], texts[1], texts[2], texts[3], texts[4]);
                face->csvReport();
            }
        });
        // Faces that placing could not reach must also end up marked as known, or later steps
        // would still see them as waiting.
        for (const dlo::Solid* face : graph.list->polygons())
            EXPECT_TRUE(face->transformationKnown());
    }
}

TEST(LineContactList, LinesOfLengthZeroBoundNothing)
{
    Graph graph;
    graph.square(0, 0, 1);
    // Start and end coincide inside the square. The line must add no segment, split no face and
    // raise no error, so the counts stay those of a plain square.
    graph.line(0.5, 0.5, 0.5, 0.5);
    const QStringList errors = errorLines([&] { graph.build(); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(graph.list->segments().size(), 4u);
    EXPECT_EQ(graph.faces(true).size(), 1u);
}

// The bottom side is drawn as two lines meeting at (1, offset). Removing that vertex changes the
// solid's outline, but the two contacts below it must still be found on the longer face that
// results.
TEST(LineContactList, NearlyCollinearOutlineVerticesGoAndTheirContactsStayOnTheMergedFace)
{
    struct Case {
        double offset; // of the middle vertex of the bottom side; cross term = 2 × offset
        int vertices;
    };
    // The cross terms are 0, 8e-9, 2e-8 and 2e-3. The first two vertices go and the last two stay,
    // which places the limit between 8e-9 and 2e-8.
    for (const Case c : {Case{0.0, 4}, Case{4e-9, 4}, Case{1e-8, 5}, Case{1e-3, 5}}) {
        Graph graph;
        graph.line(0, 0, 1, c.offset);
        graph.line(1, c.offset, 2, 0);
        graph.line(2, 0, 2, 2);
        graph.line(2, 2, 0, 2);
        graph.line(0, 2, 0, 0);
        graph.build();
        graph.list->propagateDisplacements();
        dlo::Solid* solid = graph.faces(true).front();
        // Tracing itself keeps the middle vertex, even at offset 0; dropping it is left to
        // removeCollinearVertices().
        EXPECT_EQ(solid->numPoints(), 5) << c.offset;
        graph.list->removeCollinearVertices();
        EXPECT_EQ(solid->numPoints(), c.vertices) << c.offset;
        if (c.vertices == 4) {
            int bottom = 0;
            // The index of the first vertex is not assumed, so the bottom face is searched for by
            // its geometry. The modulo makes the last edge run from vertex 3 back to vertex 0.
            for (int i = 0; i < 4; ++i) {
                dlo::Solid::FaceStresses face;
                solid->edgeStresses(face, i, (i + 1) % 4, false);
                // The length alone would match the other sides too, as they also measure 2; both
                // ends near y = 0 single out the bottom one.
                if (face.length > 1.9 && std::fabs(face.startY) < 1e-6 && std::fabs(face.endY) < 1e-6)
                    bottom = static_cast<int>(face.segments.size());
            }
            EXPECT_EQ(bottom, 2) << c.offset;
        }
    }
}

// The added solid gets vertices but no edges, so a walk from edge to edge cannot get round it. The
// walk must still end and leave the outline as it was.
TEST(LineContactList, AnOutlineWithAMissingEdgeEndsTheCollinearWalkUnchanged)
{
    Graph graph;
    graph.line(0, 0, 2, 0);
    graph.line(2, 0, 2, 2);
    graph.line(2, 2, 0, 2);
    graph.line(0, 2, 0, 0);
    graph.build();
    dlo::Solid* unclosed = graph.list->createSolid(nullptr, nullptr);
    // The vertex (1, 0) lies exactly between its neighbours, so it would be a candidate for
    // removal if the outline were complete.
    const double corners[][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
    for (const auto& corner : corners)
        unclosed->addVertex(geometry::Point(corner[0], corner[1], 0.0));
    // These two checks guard the setup: the solid has to look like a bounded face, and it has to
    // have fewer lines than points.
    ASSERT_GT(unclosed->area(), 0.0);
    ASSERT_LT(unclosed->numLines(), unclosed->numPoints());
    graph.list->removeCollinearVertices();
    EXPECT_EQ(unclosed->numPoints(), 5);
}

// ---- placing

clf::Transformation mapped(const clf::Transformation& t)
{
    // Expected motion of a solid for a segment's motion t: x and y change places and the three
    // rotations change sign. For (1, 2, 3, 0.1, 0.2, 0.3) this gives (2, 1, 3, -0.1, -0.2, -0.3).
    return clf::Transformation(t.y(), t.x(), t.z(), -t.rx(), -t.ry(), -t.rz());
}

// The same mapping applied to the sum of both motions, as expected for a solid placed from the
// ground. With t = (1, 2, 3, 0.1, 0.2, 0.3) and d = (10, 20, 30, 1, 2, 3) the result is (22, 11,
// 33, -1.1, -2.2, -3.3).
clf::Transformation mapped(const clf::Transformation& t, const clf::Transformation& d)
{
    return clf::Transformation(t.y() + d.y(), t.x() + d.x(), t.z() + d.z(), -t.rx() - d.rx(), -t.ry() - d.ry(),
                               -t.rz() - d.rz());
}

// Compares component by component within a few units in the last place, so the order of the
// additions in mapped() does not matter much.
void expectSame(const clf::Transformation& actual, const clf::Transformation& expected, const char* what)
{
    EXPECT_DOUBLE_EQ(actual.x(), expected.x()) << what;
    EXPECT_DOUBLE_EQ(actual.y(), expected.y()) << what;
    EXPECT_DOUBLE_EQ(actual.z(), expected.z()) << what;
    EXPECT_DOUBLE_EQ(actual.rx(), expected.rx()) << what;
    EXPECT_DOUBLE_EQ(actual.ry(), expected.ry()) << what;
    EXPECT_DOUBLE_EQ(actual.rz(), expected.rz()) << what;
}

TEST(LineContactList, ASolidOnTheGroundTakesBothMotionsOfItsFirstSegment)
{
    const clf::Transformation t1(1, 2, 3, 0.1, 0.2, 0.3);
    const clf::Transformation d1(10, 20, 30, 1, 2, 3);
    // A value unlike t1 and d1, so that a motion taken from any of the other three sides would
    // show in the result.
    const clf::Transformation other(7, 7, 7, 7, 7, 7);
    Graph graph;
    graph.line(0, 0, 1, 0, {&t1, &d1, nullptr});
    graph.line(1, 0, 1, 1, {&other, &other, nullptr});
    graph.line(1, 1, 0, 1, {&other, &other, nullptr});
    graph.line(0, 1, 0, 0, {&other, &other, nullptr});
    graph.build();
    graph.list->propagateDisplacements();
    dlo::Solid* solid = graph.faces(true).front();
    EXPECT_TRUE(solid->transformationKnown());
    expectSame(solid->transformation(), mapped(t1, d1), "from the ground");
    // The frame of the segment it was placed through, and its own copy.
    const clf::LineContact* first = graph.list->segments().front();
    ASSERT_NE(first->frame(), nullptr);
    ASSERT_NE(solid->axisFrame(), nullptr);
    // The solid's frame must be a separate object, so that moving one does not move the other.
    EXPECT_NE(solid->axisFrame(), first->frame());
    EXPECT_EQ(first->frameShared(), 0);
    // The frame sits at the middle of the segment from (0, 0) to (1, 0), with its y axis along the
    // segment. The direction of that axis is not fixed, hence the absolute value below.
    EXPECT_DOUBLE_EQ(first->frame()->origin().x(), 0.5);
    EXPECT_DOUBLE_EQ(first->frame()->origin().y(), 0.0);
    EXPECT_DOUBLE_EQ(std::fabs(first->frame()->yAxis().x()), 1.0);
    EXPECT_DOUBLE_EQ(first->frame()->zAxis().z(), 1.0);
}

TEST(LineContactList, ASolidReachedFromAnotherSolidTakesTheSegmentsOwnMotionOnly)
{
    const clf::Transformation inner(1, 2, 3, 0.1, 0.2, 0.3);
    const clf::Transformation relative(10, 20, 30, 1, 2, 3);
    const clf::Transformation other(0.5, 0.5, 0.5, 0.5, 0.5, 0.5);
    Graph graph;
    // The inner square's sides come first, so the first pass reaches only the
    // four outer pieces and the second pass the inner square through them.
    graph.square(1, 1, 1, {&inner, &relative, nullptr});
    // These four lines join the corners of the two squares and cut the ring between them into four
    // trapezoids, which touch the ground through the outer sides.
    graph.line(0, 0, 1, 1, {&other, &other, nullptr});
    graph.line(3, 0, 2, 1, {&other, &other, nullptr});
    graph.line(3, 3, 2, 2, {&other, &other, nullptr});
    graph.line(0, 3, 1, 2, {&other, &other, nullptr});
    graph.square(0, 0, 3, {&other, &other, nullptr});
    graph.build();
    ASSERT_EQ(graph.faces(true).size(), 5u);
    graph.list->propagateDisplacements();
    const dlo::Solid* centre = nullptr;
    // The trapezoids have area (3 + 1) / 2 × 1 = 2, so an area of 1 identifies the inner square.
    for (const dlo::Solid* solid : graph.faces(true))
        if (std::fabs(solid->area() - 1.0) < 1e-9)
            centre = solid;
    ASSERT_NE(centre, nullptr);
    // Neither the relative motion nor that of the neighbouring piece is added: x is 2, where a
    // placement from the ground would give 2 + 20 = 22.
    expectSame(centre->transformation(), mapped(inner), "from a solid");
    for (const dlo::Solid* solid : graph.faces(true))
        if (solid != centre)
            expectSame(solid->transformation(), mapped(other, other), "outer piece");
    // The segment it was reached through carries a frame riding on the
    // reference solid.
    int riding = 0;
    // The inner square has four sides but is placed through one of them, and pieces placed from
    // the ground do not share a frame, so exactly one segment qualifies.
    for (const clf::LineContact* segment : graph.list->segments())
        if (segment->frameShared())
            ++riding;
    EXPECT_EQ(riding, 1);
}

TEST(LineContactList, TheStartVertexWrapsToTheLastWhenTheSegmentJoinsItToVertexZero)
{
    Graph graph;
    graph.square(0, 0, 1);
    graph.build();
    dlo::Solid* solid = graph.faces(true).front();
    const int n = solid->numPoints();
    for (clf::LineContact* segment : graph.list->segments()) {
        // Points are compared by value, since each line end is its own object and a corner of the
        // solid need not be the same one.
        const bool hasFirst = *segment->firstPoint() == *solid->point(0) || *segment->lastPoint() == *solid->point(0);
        const bool hasLast =
            *segment->firstPoint() == *solid->point(n - 1) || *segment->lastPoint() == *solid->point(n - 1);
        // The result is left on the solid itself, so each call replaces the pair of vertices found
        // for the previous segment.
        graph.list->findStartPoint(segment, solid);
        // The closing side of the square joins vertices 3 and 0. Taking the lower index as the
        // start would give 0 and 3, against the order of the outline; the start must be 3 and the
        // end 0.
        if (hasFirst && hasLast) {
            EXPECT_EQ(solid->pointIdentifierStart(), solid->point(n - 1));
            EXPECT_EQ(solid->pointIdentifierEnd(), solid->point(0));
        } else if (hasFirst) {
            EXPECT_EQ(solid->pointIdentifierStart(), solid->point(0));
            EXPECT_EQ(solid->pointIdentifierEnd(), solid->point(1));
        }
    }
}

// Faults mended: the passes end when one places nothing, and a solid whose
// frames cannot be built is still placed, unmoved by the deformed view.
TEST(LineContactList, PlacingEndsForSolidsThatCannotBeReached)
{
    Graph graph;
    graph.square(0, 0, 1);
    graph.build(false); // no ground: nothing can be reached
    QStringList errors = errorLines([&] { graph.list->propagateDisplacements(); });
    EXPECT_EQ(errors.size(), 2);
    for (const dlo::Solid* face : graph.list->polygons()) {
        // Both faces, the outer one included, end as known with a default transformation.
        EXPECT_TRUE(face->transformationKnown());
        expectSame(face->transformation(), clf::Transformation(), "unreached");
    }
    // The ground now counts as placed, so the deformed view reaches the
    // solid, which has no motion to show.
    dlo::Solid* solid = graph.faces(true).front();
    const double x = solid->point(0)->x();
    errors = errorLines([&] { graph.list->displayDeformation(1.0); });
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_DOUBLE_EQ(solid->point(0)->x(), x);
}

TEST(LineContactList, ASolidWithoutAxisVerticesIsPlacedWithoutFrames)
{
    const clf::Transformation t(1, 2, 0, 0, 0, 0.1);
    Graph graph;
    graph.square(0, 0, 1, {&t, &t, nullptr});
    graph.build();
    dlo::Solid* solid = graph.faces(true).front();
    // Its outline no longer meets any segment.
    solid->translate(5.0, 5.0, 0.0);
    // The search for the start vertex fails first and building the frame fails after it, which
    // gives two messages in this order.
    const QStringList errors = errorLines([&] { graph.list->propagateDisplacements(); });
    ASSERT_EQ(errors.size(), 2) << errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(errors[0], QStringLiteral("pointIdentifierStart or pointIdentifierEnd not set!"));
    // The leading space belongs to the message: errorLines() cuts off only the 12 characters of
    // the prefix.
    EXPECT_EQ(errors[1], QStringLiteral(" NULL Input Point"));
    EXPECT_TRUE(solid->transformationKnown());
    EXPECT_EQ(solid->axisFrame(), nullptr);
    for (const clf::LineContact* segment : graph.list->segments())
        EXPECT_EQ(segment->frame(), nullptr);
    // Motion and frame are independent: the solid still gets (4, 2, 0, 0, 0, -0.2), although it
    // has no frame to show it with.
    expectSame(solid->transformation(), mapped(t, t), "still takes its motion");
    const double x = solid->point(0)->x();
    graph.list->displayDeformation(1.0);
    EXPECT_DOUBLE_EQ(solid->point(0)->x(), x);
}

TEST(LineContactList, TheDeformedViewReturnsToTheOutlineAtScaleZero)
{
    const clf::Transformation t(0.05, 0.1, 0, 0, 0, 0.02);
    Graph graph;
    graph.square(0, 0, 2, {&t, &t, nullptr});
    graph.build();
    graph.list->propagateDisplacements();
    dlo::Solid* solid = graph.faces(true).front();
    // Coordinates are copied because displayDeformation() moves the solid's own points, so
    // pointers kept here would follow the movement.
    std::vector<geometry::Point> start;
    for (int i = 0; i < solid->numPoints(); ++i)
        start.emplace_back(solid->point(i)->x(), solid->point(i)->y(), solid->point(i)->z());
    graph.list->displayDeformation(1.0);
    double moved = 0.0;
    // The largest distance is used, since a rotation can leave a single vertex almost where it
    // was.
    for (int i = 0; i < solid->numPoints(); ++i)
        moved = std::max(moved, solid->point(i)->distance(start[static_cast<std::size_t>(i)]));
    EXPECT_GT(moved, 0.01);
    // The scale is measured from the undeformed outline and not added to the view before it, so
    // zero has to undo the earlier call.
    graph.list->displayDeformation(0.0);
    for (int i = 0; i < solid->numPoints(); ++i)
        EXPECT_NEAR(solid->point(i)->distance(start[static_cast<std::size_t>(i)]), 0.0, 1e-9) << i;
}

TEST(LineContactList, PlacingRotatesSolidsAboutA1A3A2AndFramesAboutA1A2A3)
{
    Graph graph;
    graph.square(0, 0, 1);
    graph.build();
    dlo::Solid* solid = graph.faces(true).front();
    geometry::Coordinate frame;
    // The first rotation is zero, so the difference between the two orders comes down to whether
    // the third or the second angle is applied first.
    const clf::Transformation turn(0, 0, 0, 0.0, clf::pi / 2.0, clf::pi / 2.0);
    // A copy taken before moveSolid() changes the vertex; both expected positions and the frame
    // below start from it.
    const geometry::Point vertex(solid->point(1)->x(), solid->point(1)->y(), solid->point(1)->z());

    // Expected for solids: the turn about the z axis first, then the one about the y axis.
    geometry::Point solidOrder(vertex);
    solidOrder.rotateAbout(frame.origin(), frame.zAxis(), clf::pi / 2.0);
    solidOrder.rotateAbout(frame.origin(), frame.yAxis(), clf::pi / 2.0);
    // Expected for frames: the y axis first, then the z axis.
    geometry::Point frameOrder(vertex);
    frameOrder.rotateAbout(frame.origin(), frame.yAxis(), clf::pi / 2.0);
    frameOrder.rotateAbout(frame.origin(), frame.zAxis(), clf::pi / 2.0);
    ASSERT_GT(solidOrder.distance(frameOrder), 0.5); // the orders differ

    graph.list->moveSolid(&frame, solid, turn, 0.0);
    EXPECT_NEAR(solid->point(1)->distance(solidOrder), 0.0, 1e-12);

    geometry::Coordinate moved;
    // With its origin on the old vertex, the frame can be checked against the same starting point
    // as the solid.
    moved.setOrigin(vertex);
    graph.list->moveShape(&frame, &moved, turn, 0.0);
    EXPECT_NEAR(moved.origin().distance(frameOrder), 0.0, 1e-12);
}

} // namespace
