/*
 * Collects boxes grown by a margin and reports overlapping pairs through a callback. Boxes with
 * finite sides go through a sweep in order of their left sides; the others are held apart and
 * paired by plain loops afterwards. A box's index is its place in the order of adding, and a false
 * answer from visit ends either stage.
 */
#include "geometry/BoxSweep.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace geometry {

void BoxSweep::add(double minX, double minY, double maxX, double maxY, double margin)
{
    // Taken before min and max, which would pass over a side that is no number.
    const bool finite = std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY)
                        && std::isfinite(margin);
    const Box box{std::min(minX, maxX) - margin, std::min(minY, maxY) - margin, std::max(minX, maxX) + margin,
                  std::max(minY, maxY) + margin, finite};
    boxes_.push_back(box);
}

bool BoxSweep::forEachPair(const std::function<bool(int, int)>& visit) const
{
    const int n = count();
    std::vector<int> order;
    std::vector<int> unbounded;
    for (int i = 0; i < n; ++i)
        (boxes_[i].finite ? order : unbounded).push_back(i);
    // Equal left sides fall back to the index, which makes the order total. A side that is no
    // number would break it, so such boxes stay out.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return boxes_[a].minX < boxes_[b].minX || (boxes_[a].minX == boxes_[b].minX && a < b);
    });
    std::vector<int> active;
    for (const int next : order) {
        const Box& box = boxes_[next];
        // Boxes ending left of this one end left of every later one too.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](int other) { return boxes_[other].maxX < box.minX; }),
                     active.end());
        for (const int other : active) {
            const Box& met = boxes_[other];
            if (met.minY <= box.maxY && box.minY <= met.maxY && !visit(std::min(other, next), std::max(other, next)))
                return false;
        }
        active.push_back(next);
    }
    // Two unbounded boxes meet only in the turn of the higher index: with 1 and 2 unbounded out of
    // three, 1 visits (0, 1), then 2 visits (0, 2) and (1, 2).
    for (const int odd : unbounded)
        for (int other = 0; other < n; ++other)
            if (other != odd && (boxes_[other].finite || other < odd)
                && !visit(std::min(odd, other), std::max(odd, other)))
                return false;
    return true;
}

} // namespace geometry
