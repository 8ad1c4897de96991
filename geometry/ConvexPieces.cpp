#include "geometry/ConvexPieces.h"

#include "geometry/DrawingPrecision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace geometry {

namespace {

struct Plan
{
    double x;
    double y;
};
using Loop = std::vector<Plan>;

// A turn whose sine is below this counts as running straight on.
constexpr double straightSine = 1e-9;

double cross(const Plan& o, const Plan& a, const Plan& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double distance(const Plan& a, const Plan& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The sine of the turn at b on the way from a to c: above 0 turning left.
double turnSine(const Plan& a, const Plan& b, const Plan& c)
{
    const double lengths = distance(a, b) * distance(b, c);
    return lengths > 0.0 ? cross(a, b, c) / lengths : 0.0;
}

double signedArea(const Loop& loop)
{
    double sum = 0.0;
    for (std::size_t i = 0, n = loop.size(); i < n; ++i)
        sum += loop[i].x * loop[(i + 1) % n].y - loop[(i + 1) % n].x * loop[i].y;
    return 0.5 * sum;
}

// Without repeated corners and corners where the loop runs straight on;
// empty when fewer than three are left or the loop turns back on itself.
Loop cleaned(Loop loop)
{
    bool changed = true;
    while (changed && loop.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < loop.size() && loop.size() >= 3; ++i) {
            const std::size_t n = loop.size();
            const Plan& a = loop[(i + n - 1) % n];
            const Plan& b = loop[i];
            const Plan& c = loop[(i + 1) % n];
            const bool repeated = distance(a, b) == 0.0;
            const bool straight = std::fabs(turnSine(a, b, c)) <= straightSine &&
                                  (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) > 0.0;
            if (!repeated && !straight)
                continue;
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    if (loop.size() < 3)
        return {};
    for (std::size_t i = 0, n = loop.size(); i < n; ++i)
        if (std::fabs(turnSine(loop[(i + n - 1) % n], loop[i], loop[(i + 1) % n])) <= straightSine)
            return {}; // a spike: the loop turns back along itself
    return loop;
}

// The first corner of an anticlockwise loop that turns right, or n.
std::size_t reflexCorner(const Loop& loop)
{
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i)
        if (turnSine(loop[(i + n - 1) % n], loop[i], loop[(i + 1) % n]) < -straightSine)
            return i;
    return n;
}

// Where the ray from corner i along (ux, uy) first meets an edge not at i.
struct Hit
{
    double length = std::numeric_limits<double>::infinity();
    std::size_t edge = 0; // from corner edge to edge + 1
    double share = 0.0;   // along that edge
};

Hit castFrom(const Loop& loop, std::size_t i, double ux, double uy)
{
    const std::size_t n = loop.size();
    const Plan& v = loop[i];
    Hit hit;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = (k + 1) % n;
        if (k == i || next == i)
            continue;
        const Plan& a = loop[k];
        const double ex = loop[next].x - a.x;
        const double ey = loop[next].y - a.y;
        const double denominator = ux * ey - uy * ex;
        if (std::fabs(denominator) <= straightSine * std::hypot(ex, ey))
            continue; // parallel: its ends are met by the neighbouring edges
        const double wx = a.x - v.x;
        const double wy = a.y - v.y;
        const double t = (wx * ey - wy * ex) / denominator;
        const double s = (wx * uy - wy * ux) / denominator;
        if (t > 0.0 && s >= -1e-12 && s <= 1.0 + 1e-12 && t < hit.length) {
            hit.length = t;
            hit.edge = k;
            hit.share = std::min(std::max(s, 0.0), 1.0);
        }
    }
    return hit;
}

// The corners from first to last, walking forward round the loop.
Loop walk(const Loop& loop, std::size_t first, std::size_t last)
{
    Loop part;
    for (std::size_t k = first;; k = (k + 1) % loop.size()) {
        part.push_back(loop[k]);
        if (k == last)
            break;
    }
    return part;
}

} // namespace

ConvexPieces::ConvexPieces(const std::vector<Point>& outline)
{
    Loop loop;
    loop.reserve(outline.size());
    for (const Point& p : outline) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return;
        loop.push_back({p.x(), p.y()});
    }
    loop = cleaned(std::move(loop));
    if (loop.empty())
        return;
    if (signedArea(loop) < 0.0)
        std::reverse(loop.begin(), loop.end());
    // Cuts as long as each other within the drawing's precision tie: an L
    // whose two cuts are equal as drawn cut its first leg at one corner with
    // exact corners and at the other with corners moved by 1e-10 m, so its
    // legs' grids, nodes and programme differed.
    double xLeast = std::numeric_limits<double>::infinity();
    double yLeast = xLeast;
    double xMost = -xLeast;
    double yMost = -xLeast;
    for (const Plan& p : loop) {
        xLeast = std::min(xLeast, p.x);
        xMost = std::max(xMost, p.x);
        yLeast = std::min(yLeast, p.y);
        yMost = std::max(yMost, p.y);
    }
    const double extent = std::max(xMost - xLeast, yMost - yLeast);
    const double tie = drawingPrecision * extent;

    // Each cut takes one reflex corner away and makes none: a simple outline
    // is done within as many cuts as it has corners.
    std::vector<Loop> open{loop};
    std::vector<Loop> done;
    std::size_t cuts = 0;
    const std::size_t mostCuts = loop.size() + 1;
    while (!open.empty()) {
        Loop piece = std::move(open.back());
        open.pop_back();
        const std::size_t n = piece.size();
        const std::size_t i = reflexCorner(piece);
        if (i == n) {
            done.push_back(std::move(piece));
            continue;
        }
        if (++cuts > mostCuts)
            return;
        const Plan& v = piece[i];
        const Plan& before = piece[(i + n - 1) % n];
        const Plan& after = piece[(i + 1) % n];
        const double toBefore = distance(before, v);
        const double toAfter = distance(after, v);
        const Hit onward = castFrom(piece, i, (v.x - before.x) / toBefore, (v.y - before.y) / toBefore);
        const Hit back = castFrom(piece, i, (v.x - after.x) / toAfter, (v.y - after.y) / toAfter);
        const auto split = [&](const Hit& cut, Loop& first, Loop& second) {
            const std::size_t k = cut.edge;
            const std::size_t next = (k + 1) % n;
            if (cut.share <= 1e-9 || cut.share >= 1.0 - 1e-9) {
                // At a corner: the two pieces share it.
                const std::size_t corner = cut.share <= 1e-9 ? k : next;
                first = walk(piece, i, corner);
                second = walk(piece, corner, i);
            } else {
                const Plan& a = piece[k];
                const Plan& b = piece[next];
                const Plan met{a.x + cut.share * (b.x - a.x), a.y + cut.share * (b.y - a.y)};
                first = walk(piece, i, k);
                first.push_back(met);
                second = walk(piece, next, i);
                second.insert(second.begin(), met);
            }
        };
        if (!std::isfinite(onward.length) && !std::isfinite(back.length))
            return;
        Loop first;
        Loop second;
        if (std::fabs(onward.length - back.length) <= tie) {
            // Cuts alike in length: the one that leaves the more even pieces,
            // whichever way round the outline runs (a mirror image makes the
            // other cut onward).
            Loop otherFirst;
            Loop otherSecond;
            split(onward, first, second);
            split(back, otherFirst, otherSecond);
            const double onwardLeast = std::min(signedArea(first), signedArea(second));
            const double backLeast = std::min(signedArea(otherFirst), signedArea(otherSecond));
            if (backLeast > onwardLeast + tie * extent) {
                first = std::move(otherFirst);
                second = std::move(otherSecond);
            }
        } else {
            const Hit& cut = onward.length < back.length ? onward : back;
            if (!std::isfinite(cut.length))
                return;
            split(cut, first, second);
        }
        first = cleaned(std::move(first));
        second = cleaned(std::move(second));
        if (first.empty() || second.empty() || !(signedArea(first) > 0.0) || !(signedArea(second) > 0.0))
            return;
        open.push_back(std::move(first));
        open.push_back(std::move(second));
    }
    pieces_.reserve(done.size());
    for (const Loop& piece : done) {
        std::vector<Point> corners;
        corners.reserve(piece.size());
        for (const Plan& p : piece)
            corners.emplace_back(p.x, p.y, 0.0);
        pieces_.push_back(std::move(corners));
    }
}

} // namespace geometry
