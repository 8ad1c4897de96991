// The slab's rigid solids: nearly collinear outline vertices measured
// against the solid's area, and one motion (translation, then the frame's
// first, second and third axis) whatever the pass.
#include "zelk/LineContactList.h"

#include "dlo/LineContact.h"
#include "dlo/Solid.h"

#include "clfbase/Numeric.h"
#include "geometry/Coordinate.h"
#include "geometry/Point.h"
#include "geometry/Transformation.h"
#include "geometry/Vector.h"
#include "shape/Point.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Corner = std::pair<double, double>;

// The product's list over the sides of closed outlines, traced and grounded;
// the faces it made (they have no container here) go before the list.
class Outlines {
public:
    // The steps run in a fixed order: sides become contacts, the list traces its faces from them,
    // and only then are solids assigned, verified and the outer ones fixed. Tests read areas and
    // vertex counts right after construction, so the whole sequence belongs here.
    explicit Outlines(std::initializer_list<std::vector<Corner>> outlines)
    {
        std::vector<dlo::LineContact*> lines;
        for (const std::vector<Corner>& corners : outlines)
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const Corner& a = corners[i];
                // The modulo closes the outline: with four corners, i = 3 pairs corner 3 with
                // corner 0.
                const Corner& b = corners[(i + 1) % corners.size()];
                // Both ends are made anew for each side, so two sides meeting at a corner hold
                // separate points with equal coordinates, and the tracing has to join them by
                // position.
                lines.push_back(new dlo::LineContact(point(a), point(b), nullptr, nullptr, nullptr, nullptr));
            }
        list = std::make_unique<zelk::LineContactList>(lines);
        list->findPolygonAntiClockWise(nullptr, nullptr);
        list->assignSolids();
        list->verifyLineContactSolids();
        list->fixOuterSolids();
    }
    // A test may have moved the list out. It then owns the faces as well, and the early return
    // keeps them from being deleted twice.
    ~Outlines()
    {
        if (!list)
            return;
        // Copied by value, so the loop does not walk the list's own vector while the faces are
        // being deleted.
        const std::vector<dlo::Solid*> faces = list->polygons();
        for (dlo::Solid* face : faces)
            delete face;
        // Members are destroyed in reverse order of declaration, which would take points_ before
        // the list. Resetting here lets the list go while the points its contacts were given still
        // exist.
        list.reset();
    }
    // The face traced anticlockwise, recognised by its positive area. It is the first such face in
    // list order, or null when there is none.
    dlo::Solid* solid() const
    {
        for (dlo::Solid* face : list->polygons())
            if (face->area() > 0.0)
                return face;
        return nullptr;
    }
    // The counterpart of solid(): the same boundary run clockwise from outside, so its area is
    // negative.
    dlo::Solid* ground() const
    {
        for (dlo::Solid* face : list->polygons())
            if (face->area() < 0.0)
                return face;
        return nullptr;
    }

    // Public so that tests can call the list directly or move it out; the destructor copes with an
    // empty pointer.
    std::unique_ptr<zelk::LineContactList> list;

private:
    geometry::Point* point(const Corner& corner)
    {
        points_.push_back(std::make_unique<geometry::Point>(corner.first, corner.second, 0.0));
        return points_.back().get();
    }
    // Each point has its own allocation, so the raw pointers given to the contacts stay valid when
    // this vector grows.
    std::vector<std::unique_ptr<geometry::Point>> points_;
};

// Takes x and y alone, which is enough for outlines lying in the plane z = 0.
std::vector<Corner> cornersOf(const dlo::Solid& solid)
{
    std::vector<Corner> corners;
    for (int i = 0; i < solid.numPoints(); ++i)
        corners.emplace_back(solid.point(i)->x(), solid.point(i)->y());
    return corners;
}

// Compares each coordinate within 1e-12, fine enough to tell the bump at y = 5e-7 from a point on
// the side.
bool holds(const std::vector<Corner>& corners, const Corner& corner)
{
    for (const Corner& c : corners)
        if (std::abs(c.first - corner.first) < 1e-12 && std::abs(c.second - corner.second) < 1e-12)
            return true;
    return false;
}

// The cases enclose the limit from both sides: a vertex whose twice-area is 5e-7 of the solid's
// area goes, one at 5e-5 stays. The small solid shows that the ratio decides, since its twice-area
// of 1e-8 is below that of the bump that goes.
TEST(ProductLineContactList, CollinearVerticesAreMeasuredAgainstTheSolidsArea)
{
    const struct {
        const char* name;
        std::vector<Corner> outline;
        int vertices;
        std::vector<Corner> removed;
    } cases[] = {
        {"straight bottom side, area 2", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 4, {{1, 0}}},
        // Twice-area 1e-4 against area 2: a ratio of 5e-5 stays.
        {"bump of twice-area 1e-4", {{0, 0}, {1, 5e-5}, {2, 0}, {2, 1}, {0, 1}}, 5, {}},
        // Twice-area 1e-6 against area 2 goes, though far above 1e-8.
        {"bump of twice-area 1e-6", {{0, 0}, {1, 5e-7}, {2, 0}, {2, 1}, {0, 1}}, 4, {{1, 5e-7}}},
        // A small solid: twice-area 1e-8 is a hundredth of its area, a real corner.
        {"small solid with a real corner", {{0, 0}, {5e-4, 1e-5}, {1e-3, 0}, {1e-3, 1e-3}, {0, 1e-3}}, 5, {}},
        {"four vertices, one collinear", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}, 3, {{1, 0}}},
        {"triangle", {{0, 0}, {2, 0}, {0, 1}}, 3, {}},
    };
    for (const auto& c : cases) {
        Outlines outlines{c.outline};
        dlo::Solid* solid = outlines.solid();
        dlo::Solid* ground = outlines.ground();
        ASSERT_NE(solid, nullptr) << c.name;
        ASSERT_NE(ground, nullptr) << c.name;
        // The tracing must keep the collinear vertices itself; otherwise the counts after the
        // removal would prove nothing about it.
        ASSERT_EQ(solid->numPoints(), static_cast<int>(c.outline.size())) << c.name;
        const int groundVertices = ground->numPoints();
        outlines.list->removeCollinearVertices();
        EXPECT_EQ(solid->numPoints(), c.vertices) << c.name;
        const std::vector<Corner> left = cornersOf(*solid);
        // Each corner of the outline has to be in exactly one place, still on the solid or among
        // the removed ones, so dropping the wrong vertex fails even when the count is right.
        for (const Corner& corner : c.outline)
            EXPECT_EQ(holds(left, corner), !holds(c.removed, corner)) << c.name << " (" << corner.first << ", "
                                                                      << corner.second << ")";
        // The ground runs clockwise: an area below 0 is never changed.
        EXPECT_EQ(ground->numPoints(), groundVertices) << c.name;
    }
}

TEST(ProductLineContactList, FlatAndOpenOutlinesEndTheWalkUnchanged)
{
    Outlines outlines{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
    // Listed beside the traced faces: a flat outline, which has no area to
    // measure against, and an outline whose last edge is missing, whose
    // vertices cannot be merged away.
    dlo::Solid* flat = outlines.list->createSolid(nullptr, nullptr);
    for (const Corner& corner : std::vector<Corner>{{0, 0}, {1, 0}, {2, 0}, {3, 0}})
        flat->addVertex(geometry::Point(corner.first, corner.second, 0.0));
    flat->close();
    // Exact comparison is fine: all four vertices have y = 0, so each term of the area is zero
    // without rounding.
    ASSERT_EQ(flat->area(), 0.0);
    dlo::Solid* unclosed = outlines.list->createSolid(nullptr, nullptr);
    for (const Corner& corner : std::vector<Corner>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}})
        unclosed->addVertex(geometry::Point(corner.first, corner.second, 0.0));
    // The area is positive although close() was not called, so this outline is not passed over for
    // its sign as the ground is. Its vertex (1, 0) is collinear and would be a candidate for
    // removal.
    ASSERT_GT(unclosed->area(), 0.0);
    ASSERT_LT(unclosed->numLines(), unclosed->numPoints());
    outlines.list->removeCollinearVertices();
    EXPECT_EQ(flat->numPoints(), 4);
    EXPECT_EQ(unclosed->numPoints(), 5);
    // The unclosed outline has a positive area too, so solid() finds the rectangle here because
    // the traced faces come before the created ones in the list.
    EXPECT_EQ(outlines.solid()->numPoints(), 4);
}

// ---- motion

geometry::Point cornerAt(const dlo::Solid& solid, int i)
{
    // A copy with all three coordinates, so a position read before a motion does not follow the
    // solid.
    return geometry::Point(solid.point(i)->x(), solid.point(i)->y(), solid.point(i)->z());
}

// The expected corners are worked out step by step beside the call. The row with three angles is
// the one that catches a changed order, as rotations about different axes do not commute.
TEST(ProductLineContactList, ASolidMovesByTranslationThenTheFramesAxesInOrderInEveryMode)
{
    // A frame whose first axis is the global y axis, through (1, 0.5, 0).
    const geometry::Coordinate frame(geometry::Vector(0, 1, 0), geometry::Vector(-1, 0, 0),
                                     geometry::Point(1, 0.5, 0));
    const geometry::Point origin = frame.origin();
    const struct {
        const char* name;
        clf::Transformation motion;
    } cases[] = {
        {"translation only", clf::Transformation(0.3, -0.2, 0.1, 0, 0, 0)},
        {"first angle only", clf::Transformation(0, 0, 0, clf::pi / 2.0, 0, 0)},
        {"everything", clf::Transformation(0.3, -0.2, 0.1, 0.2, clf::pi / 2.0, clf::pi / 2.0)},
    };
    for (const auto& c : cases)
        for (const double mode : {0.0, 1.0}) {
            // Built again for each mode, since moveSolid changes the solid in place and a second
            // motion would add to the first.
            Outlines outlines{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
            dlo::Solid* solid = outlines.solid();
            std::vector<geometry::Point> expected;
            for (int i = 0; i < solid->numPoints(); ++i) {
                geometry::Point p = cornerAt(*solid, i);
                // The translation is along the global axes, not the frame's: in the first row (0,
                // 0, 0) goes to (0.3, -0.2, 0.1), although the frame's first axis is global y.
                p = geometry::Point(p.x() + c.motion.x(), p.y() + c.motion.y(), p.z() + c.motion.z());
                // All three rotations use the axes and origin of the unmoved frame; neither the
                // translation nor an earlier angle carries them along.
                p.rotateAbout(origin, frame.xAxis(), c.motion.rx());
                p.rotateAbout(origin, frame.yAxis(), c.motion.ry());
                p.rotateAbout(origin, frame.zAxis(), c.motion.rz());
                expected.push_back(p);
            }
            geometry::Coordinate used(frame);
            outlines.list->moveSolid(&used, solid, c.motion, mode);
            for (int i = 0; i < solid->numPoints(); ++i)
                EXPECT_NEAR(cornerAt(*solid, i).distance(expected[static_cast<std::size_t>(i)]), 0.0, 1e-12)
                    << c.name << ", mode " << mode << ", vertex " << i;
        }
}

// Here the result is written out as numbers, so it does not lean on rotateAbout as the test above
// does. Corners have x = 0 or x = 2, both at distance 1 from the axis, hence |z| = 1 for all of
// them.
TEST(ProductLineContactList, TheFirstAngleAloneTurnsAboutTheFramesFirstAxisThroughItsOrigin)
{
    const geometry::Coordinate frame(geometry::Vector(0, 1, 0), geometry::Vector(-1, 0, 0),
                                     geometry::Point(1, 0.5, 0));
    Outlines outlines{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
    dlo::Solid* solid = outlines.solid();
    geometry::Coordinate used(frame);
    outlines.list->moveSolid(&used, solid, clf::Transformation(0, 0, 0, clf::pi / 2.0, 0, 0), 1.0);
    // About the line x = 1 (along y): x − 1 becomes ±z, y stays.
    for (int i = 0; i < solid->numPoints(); ++i) {
        const geometry::Point p = cornerAt(*solid, i);
        EXPECT_NEAR(p.x(), 1.0, 1e-12) << i;
        EXPECT_TRUE(std::abs(p.y()) < 1e-12 || std::abs(p.y() - 1.0) < 1e-12) << i;
        EXPECT_NEAR(std::abs(p.z()), 1.0, 1e-12) << i;
    }
}

TEST(ProductLineContactList, AFrameMovesTheSameWayAndNothingMovesWithoutOne)
{
    const geometry::Coordinate frame(geometry::Vector(0, 1, 0), geometry::Vector(-1, 0, 0),
                                     geometry::Point(1, 0.5, 0));
    Outlines outlines{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
    const struct {
        const char* name;
        clf::Transformation motion;
        geometry::Point origin; // of the moved frame, which starts at (2, 0.5, 0)
    } cases[] = {
        {"translation only", clf::Transformation(0.3, -0.2, 0.1, 0, 0, 0), geometry::Point(2.3, 0.3, 0.1)},
        // About the line x = 1 along y: (1, 0, 0) from the axis turns to (0, 0, −1).
        {"first angle only", clf::Transformation(0, 0, 0, clf::pi / 2.0, 0, 0), geometry::Point(1, 0.5, -1)},
    };
    for (const auto& c : cases)
        for (const double mode : {0.0, 1.0}) {
            // Set up again on each pass, because moveShape writes the result into this frame.
            geometry::Coordinate moved(geometry::Vector(1, 0, 0), geometry::Vector(0, 1, 0),
                                       geometry::Point(2, 0.5, 0));
            geometry::Coordinate used(frame);
            outlines.list->moveShape(&used, &moved, c.motion, mode);
            EXPECT_NEAR(moved.origin().distance(c.origin), 0.0, 1e-12) << c.name << ", mode " << mode;
            // Tells the two rows apart: a translation must leave the directions alone, while a
            // turn about y carries the first axis with it.
            if (c.motion.rx() == 0.0) {
                EXPECT_NEAR(moved.xAxis().x(), 1.0, 1e-12) << c.name;
                EXPECT_NEAR(moved.yAxis().y(), 1.0, 1e-12) << c.name;
            } else {
                // The first axis turned about y: (1, 0, 0) to (0, 0, −1); y stays.
                EXPECT_NEAR(moved.xAxis().z(), -1.0, 1e-12) << c.name;
                EXPECT_NEAR(moved.yAxis().y(), 1.0, 1e-12) << c.name;
            }
            // The frame the motion is measured in stays where it was.
            EXPECT_NEAR(used.origin().distance(frame.origin()), 0.0, 1e-15) << c.name;
        }
    geometry::Coordinate used(frame);
    const geometry::Point first = cornerAt(*outlines.solid(), 0);
    // The motion has no zero component, so any part of it applied by mistake would show. The frame
    // is passed first without a shape, then as the shape without a frame, and last a solid is
    // passed without a frame.
    outlines.list->moveShape(&used, nullptr, clf::Transformation(1, 1, 1, 1, 1, 1), 0.0);
    outlines.list->moveShape(nullptr, &used, clf::Transformation(1, 1, 1, 1, 1, 1), 0.0);
    outlines.list->moveSolid(nullptr, outlines.solid(), clf::Transformation(1, 1, 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(used.origin().distance(frame.origin()), 0.0, 1e-15);
    EXPECT_NEAR(cornerAt(*outlines.solid(), 0).distance(first), 0.0, 1e-15);
}

TEST(ProductLineContactList, GoingFirstLeavesTheSolidsTheirOutlines)
{
    const std::vector<Corner> rectangle{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    // The list type is spelled out because make_unique cannot deduce it from braces.
    auto outlines = std::make_unique<Outlines>(std::initializer_list<std::vector<Corner>>{rectangle});
    // These take over the faces, which must outlive the list in this test. Declared after
    // outlines, they are also destroyed before it and its points.
    std::vector<std::unique_ptr<dlo::Solid>> faces;
    for (dlo::Solid* face : outlines->list->polygons())
        faces.emplace_back(face);
    ASSERT_EQ(faces.size(), 2u);
    // Destroyed through the layer's type, as the zone holds it.
    std::unique_ptr<dlo::LineContactList> list(std::move(outlines->list));
    // The list goes while outlines still holds the points, the same order as in its destructor.
    list.reset();
    // Both faces, the solid and the ground around it, must have let go of the list and its
    // contacts yet keep the four vertices of the rectangle.
    for (const auto& face : faces) {
        EXPECT_EQ(face->lineContactList(), nullptr);
        EXPECT_EQ(face->contacts(), nullptr);
        EXPECT_EQ(face->numPoints(), 4);
    }
}

} // namespace
