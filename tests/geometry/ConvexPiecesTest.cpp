#include "geometry/ConvexPieces.h"
#include "geometry/DrawingPrecision.h"
#include "geometry/Point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using geometry::ConvexPieces;
using geometry::Point;

namespace {

double area(const std::vector<Point>& loop)
{
    double sum = 0.0;
    for (std::size_t i = 0, n = loop.size(); i < n; ++i)
        sum += loop[i].x() * loop[(i + 1) % n].y() - loop[(i + 1) % n].x() * loop[i].y();
    return 0.5 * sum;
}

bool convex(const std::vector<Point>& loop)
{
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        const Point& a = loop[(i + n - 1) % n];
        const Point& b = loop[i];
        const Point& c = loop[(i + 1) % n];
        if ((b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x()) < 0.0)
            return false;
    }
    return true;
}

} // namespace

// A bent strip comes apart into its legs, each cut running across a leg; the
// pieces are convex, anticlockwise and cover the outline, whichever way it
// runs.
TEST(ConvexPieces, BentStripsComeApartIntoTheirLegs)
{
    const double r = std::sqrt(0.5);
    struct Case
    {
        const char* what;
        std::vector<Point> outline;
        std::size_t pieces;
        double longestCut; // no piece edge inside the outline is longer
    };
    const Case cases[] = {
        {"L", {{0, 0}, {100, 0}, {100, 1}, {1, 1}, {1, 100}, {0, 100}}, 2, 1.0},
        {"L clockwise", {{0, 100}, {1, 100}, {1, 1}, {100, 1}, {100, 0}, {0, 0}}, 2, 1.0},
        {"U", {{0, 0}, {50, 0}, {50, 80}, {49, 80}, {49, 1}, {1, 1}, {1, 80}, {0, 80}}, 3, 1.0},
        {"staircase", {{0, 0}, {100, 0}, {100, 99}, {199, 99}, {199, 100}, {99, 100}, {99, 1}, {0, 1}}, 3, 1.0},
        {"zig-zag at 45 degrees",
         {{0, 0}, {100 * r, 100 * r}, {200 * r, 0}, {200 * r, 2 * r}, {100 * r, 100 * r + 2 * r}, {0, 2 * r}},
         2,
         2.0},
        {"convex square", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}, 1, 0.0},
    };
    for (const Case& c : cases) {
        const ConvexPieces cut(c.outline);
        ASSERT_TRUE(cut.isValid()) << c.what;
        EXPECT_EQ(cut.pieces().size(), c.pieces) << c.what;
        double sum = 0.0;
        for (const std::vector<Point>& piece : cut.pieces()) {
            EXPECT_TRUE(convex(piece)) << c.what;
            EXPECT_GT(area(piece), 0.0) << c.what;
            sum += area(piece);
        }
        EXPECT_NEAR(sum, std::fabs(area(c.outline)), 1e-9 * sum) << c.what;
        // The legs' pieces are long: every piece but a corner's holds a leg.
        for (const std::vector<Point>& piece : cut.pieces())
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const Point& a = piece[i];
                const Point& b = piece[(i + 1) % piece.size()];
                bool onOutline = false;
                for (std::size_t k = 0; k < c.outline.size() && !onOutline; ++k) {
                    const Point& p = c.outline[k];
                    const Point& q = c.outline[(k + 1) % c.outline.size()];
                    const auto off = [&](const Point& x) {
                        return std::fabs((q.x() - p.x()) * (x.y() - p.y()) - (q.y() - p.y()) * (x.x() - p.x())) /
                               std::hypot(q.x() - p.x(), q.y() - p.y());
                    };
                    onOutline = off(a) < 1e-9 && off(b) < 1e-9;
                }
                if (!onOutline) {
                    EXPECT_LE(std::hypot(b.x() - a.x(), b.y() - a.y()), c.longestCut + 1e-9) << c.what;
                }
            }
    }
}

TEST(ConvexPieces, OutlinesThatCannotBeCutGiveNoPieces)
{
    const double nan = std::nan("");
    EXPECT_FALSE(ConvexPieces({{0, 0}, {1, 0}}).isValid());
    EXPECT_FALSE(ConvexPieces({{0, 0}, {1, 0}, {nan, 1}}).isValid());
    EXPECT_FALSE(ConvexPieces({{0, 0}, {1, 0}, {2, 0}}).isValid());
}

// An L whose two cuts at its inner corner are as long as drawn is cut at the
// same corner whatever digits below the drawing's precision its corners
// carry (moved by 1e-10 m): the legs' grids, nodes and programme
// followed the cut. A cut shorter by more than the precision is taken.
TEST(ConvexPieces, CutsAsLongWithinTheDrawingsPrecisionTie)
{
    const auto xLegBegins = [](double dx, double dy) {
        // The inner corner moved by (dx, dy): cuts of 1 + dx and 1 + dy.
        const ConvexPieces cut({{0, 0}, {1000, 0}, {1000, 1}, {1 + dx, 1 + dy}, {1, 1000}, {0, 1000}});
        EXPECT_TRUE(cut.isValid());
        // Where the leg along x begins: 0 where it holds the corner square.
        double begins = -1.0;
        for (const std::vector<Point>& piece : cut.pieces()) {
            double least = 1e9;
            double most = -1e9;
            for (const Point& p : piece) {
                least = std::min(least, p.x());
                most = std::max(most, p.x());
            }
            if (most > 999.0)
                begins = least;
        }
        return begins; // 0 or 1
    };
    const double exact = xLegBegins(0.0, 0.0);
    const double tie = geometry::drawingPrecision * 1000.0;
    for (const auto& moved : {std::pair<double, double>{2e-10, -1e-10}, {-3e-10, 2e-10}, {0.0, -0.9 * tie},
                              {0.45 * tie, -0.45 * tie}})
        EXPECT_EQ(xLegBegins(moved.first, moved.second), exact) << moved.first << ", " << moved.second;
    ASSERT_EQ(exact, 0.0);
    EXPECT_EQ(xLegBegins(0.0, 1.1 * tie), 0.0);
    EXPECT_NEAR(xLegBegins(0.0, -1.1 * tie), 1.0, 1e-9);
}

// An L of unequal legs is cut at its inner corner as its mirror image is: the
// two cuts there are as long, and the tie went to whichever ran onward from
// the corner as the outline runs, so the drawing and its mirror image had
// other pieces, grids and answers (81298.43481 against 81370.53803 for an L
// bent at 60 degrees). Tied cuts now leave the more even pieces: the corner
// goes to the shorter leg, unless the legs are as long within the precision.
TEST(ConvexPieces, AnLAndItsMirrorImageComeApartAlike)
{
    const auto areas = [](const std::vector<Point>& outline) {
        const ConvexPieces cut(outline);
        EXPECT_TRUE(cut.isValid());
        std::vector<double> result;
        for (const std::vector<Point>& piece : cut.pieces())
            result.push_back(area(piece));
        std::sort(result.begin(), result.end());
        return result;
    };
    const auto mirrored = [](std::vector<Point> outline) {
        for (Point& p : outline)
            p = Point(-p.x(), p.y(), 0.0);
        std::reverse(outline.begin(), outline.end());
        return outline;
    };
    const double pi = std::acos(-1.0);
    for (double degrees : {60.0, 90.0, 120.0}) {
        for (double second : {60.0, 100.0 - 2e-5, 100.0 + 2e-5}) {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees, legs of 100 and " << second);
            // The first leg along x, the second bent by the angle from it; width 1.
            const double c = std::cos(degrees * pi / 180.0);
            const double s = std::sin(degrees * pi / 180.0);
            // The inner corner lies 1 off each leg's outer side.
            const double inner = 1.0 / s;
            const Point innerCorner(inner + inner * c, 1.0, 0.0);
            const std::vector<Point> outline{
                {0, 0, 0},
                {100, 0, 0},
                {100, 1, 0},
                innerCorner,
                {innerCorner.x() + (second - inner) * c, 1.0 + (second - inner) * s, 0},
                {second * c, second * s, 0},
            };
            const std::vector<double> drawn = areas(outline);
            const std::vector<double> mirror = areas(mirrored(outline));
            ASSERT_EQ(drawn.size(), 2u);
            ASSERT_EQ(mirror.size(), 2u);
            for (std::size_t k = 0; k < 2; ++k)
                EXPECT_NEAR(drawn[k], mirror[k], 1e-9 * drawn[1]);
        }
    }
}
