#include "ult/SlabFrame.h"

#include "ult/Project.h"

#include "clfbase/BoundingBox.h"
#include "kernelObj/List.h"
#include "shape/Point.h"

#include <cmath>
#include <utility>
#include <vector>

namespace ult {

namespace {

// The registered model points: vertices, the points of loads placed by
// position, and whatever points the solve made.
std::vector<std::pair<int, clf::Point*>> modelPoints()
{
    std::vector<std::pair<int, clf::Point*>> points;
    for (const auto& [key, object] : clf::List::instance().entries())
        if (auto* point = dynamic_cast<clf::Point*>(object))
            points.emplace_back(key, point);
    return points;
}

} // namespace

double SlabFrame::baseOf(double low, double high)
{
    if (!std::isfinite(low) || !std::isfinite(high) || high < low)
        return 0.0;
    const double size = high - low;
    // Within its own size of the origin, a box's coordinates carry no more
    // rounding than its size does.
    if (low > 0.0 && low >= size)
        return low;
    if (high < 0.0 && -high >= size)
        return low;
    return 0.0;
}

SlabFrame::SlabFrame(Project& project)
    : project_(project)
{
    const clf::BoundingBox box = project.outlineBox();
    if (!box.isValid() || box.isEmpty())
        return;
    baseX_ = baseOf(box.minX(), box.maxX());
    baseY_ = baseOf(box.minY(), box.maxY());
    if (!isMoved())
        return;
    for (const auto& [key, point] : modelPoints()) {
        const double x = point->x();
        const double y = point->y();
        const double movedX = x - baseX_;
        const double movedY = y - baseY_;
        placed_[key] = Placed{point, x, y, movedX, movedY};
        point->setCoordinates(movedX, movedY, point->z());
        point->update();
    }
    project.updateBoundingBox();
}

SlabFrame::~SlabFrame()
{
    // Reached also while an exception (memory run out) leaves the solve: a
    // second one here would end the program.
    try {
        restore();
    } catch (...) {
    }
}

void SlabFrame::restore()
{
    if (!isMoved())
        return;
    for (const auto& [key, point] : modelPoints()) {
        double x = point->x() + baseX_;
        double y = point->y() + baseY_;
        const auto found = placed_.find(key);
        if (found != placed_.end() && found->second.point == point) {
            // Left where the move put it: its own coordinates, to the bit.
            if (point->x() == found->second.movedX)
                x = found->second.x;
            if (point->y() == found->second.movedY)
                y = found->second.y;
        }
        point->setCoordinates(x, y, point->z());
        point->update();
    }
    placed_.clear();
    baseX_ = 0.0;
    baseY_ = 0.0;
    project_.updateBoundingBox();
}

} // namespace ult
