#include "GeometryTestSupport.h"

#include "geometry/MultiArc.h"
#include "geometry/SingleArc.h"

#include <memory>
#include <vector>

using namespace geometry;
using namespace geometryTest;

namespace {

// A chain built on a model's points lends them: rebuilding, copying and
// destroying it never delete or move them (AddressSanitizer sees a stray delete
// of these stack points).
TEST(SharedVertices, ChainOnLentPointsDeletesItsArcsOnly)
{
    std::vector<Point> own{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}};
    {
        MultiArc chain;
        EXPECT_FALSE(chain.sharesVertices());
        chain.setPoints({&own[0], &own[1], &own[2], &own[3]});
        EXPECT_TRUE(chain.sharesVertices());
        EXPECT_EQ(chain.count(), 3u);
        // Starting afresh on fewer of them: one chain, not two.
        chain.setPoints({&own[0], &own[1], &own[2]});
        EXPECT_EQ(chain.count(), 2u);
        EXPECT_EQ(chain.numPoints(), 3u);

        MultiArc copy(chain);
        EXPECT_FALSE(copy.sharesVertices());
        EXPECT_NE(copy.firstPoint(), &own[0]);
        std::unique_ptr<Curve> moved(chain.offset(0.5));
        EXPECT_TRUE(near(*static_cast<MultiArc*>(moved.get())->arc(0)->firstPoint(), Point(-0.5, 0, 0)));

        // Assigning another chain takes points of its own and leaves the lent ones where they are.
        MultiArc other({{5, 0, 0}, {6, 1, 0}, {7, 0, 0}}, Vector(1, 0, 0), 1);
        chain = other;
        EXPECT_FALSE(chain.sharesVertices());
        EXPECT_TRUE(near(*chain.firstPoint(), Point(5, 0, 0)));
    }
    EXPECT_TRUE(near(own[0], Point(0, 0, 0)));
    EXPECT_TRUE(near(own[1], Point(1, 1, 0)));
}

TEST(SharedVertices, RefusedPointListsLeaveTheChainAsItWas)
{
    std::vector<Point> own{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    MultiArc chain;
    chain.setPoints({&own[0], &own[1], &own[2]});
    const struct {
        const char* message;
        std::vector<Point*> points;
    } rows[] = {
        {"Number of Points less than 2", {&own[0]}},
        {" NULL Input Point", {&own[0], nullptr}},
        {"last and first are equal ", {&own[0], &own[1], &own[0]}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(thrownMessage([&] { chain.setPoints(row.points); }), row.message);
        EXPECT_EQ(chain.count(), 2u) << row.message;
        EXPECT_EQ(chain.firstPoint(), &own[0]);
    }
}

TEST(SharedCentre, ArcHoldsACentreItDoesNotOwn)
{
    Point first(0, 0, 0);
    Point last(2, 0, 0);
    Point middle(1, 1, 0);
    Point centre(7, 7, 7);
    {
        SingleArc arc;
        arc.setPointsSharingCentre(&last, &first, &middle, &centre);
        EXPECT_EQ(arc.centre(), &centre);
        EXPECT_FALSE(arc.ownsCentre());
        EXPECT_TRUE(near(centre, Point(1, 0, 0))) << "moved to the centre it computed";
        EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
    }
    // The arc is gone and the centre is still there.
    EXPECT_TRUE(near(centre, Point(1, 0, 0)));

    SingleArc arc;
    arc.setPointsSharingCentre(&last, &first, &middle, &centre);
    arc.setCentre(new Point(1, 0, 0)); // owned again; the lent centre is left alone
    EXPECT_TRUE(arc.ownsCentre());
    EXPECT_NE(arc.centre(), &centre);
    EXPECT_EQ(thrownMessage([&] { arc.setPointsSharingCentre(&last, &first, &middle, nullptr); }),
              " NULL Input Point");

    // Collinear points: no arc, and the lent centre is not taken.
    Point straight(1, 0, 0);
    SingleArc flat;
    flat.setPointsSharingCentre(&last, &first, &straight, &centre);
    EXPECT_NE(flat.centre(), &centre);
}

} // namespace
