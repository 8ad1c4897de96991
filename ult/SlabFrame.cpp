#include "ult/SlabFrame.h"

#include "ult/Project.h"

#include "clfbase/BoundingBox.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/DrawingOffset.h"
#include "kernelObj/List.h"
#include "shape/Point.h"

#include <algorithm>
#include <cmath>

namespace ult {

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
    const double baseX = baseOf(box.minX(), box.maxX());
    const double baseY = baseOf(box.minY(), box.maxY());
    if (baseX == 0.0 && baseY == 0.0)
        return;

    // Everything the move needs is made before anything moves.
    const clf::List& list = clf::List::instance();
    std::vector<Placed> placed;
    placed.reserve(static_cast<std::size_t>(list.size()));
    list.forEachEntry([&](int key, clf::Object* object) {
        if (auto* point = dynamic_cast<clf::Point*>(object))
            placed.push_back(Placed{key, point, point->x(), point->y(), point->x() - baseX, point->y() - baseY});
    });
    placed_ = std::move(placed);

    // From here on nothing allocates until every point has moved.
    baseX_ = baseX;
    baseY_ = baseY;
    for (const Placed& entry : placed_)
        entry.point->setCoordinates(entry.movedX, entry.movedY, entry.point->z());
    clf::DrawingOffset::set(baseX_, baseY_);
    try {
        updateShapes();
    } catch (...) {
        // No scope is left to put the slab back: this one never was.
        putBack();
        try {
            updateShapes();
        } catch (...) {
        }
        throw;
    }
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
    putBack();
    updateShapes();
}

const SlabFrame::Placed* SlabFrame::placedAt(int key) const
{
    const auto found = std::lower_bound(placed_.begin(), placed_.end(), key,
                                        [](const Placed& entry, int wanted) { return entry.key < wanted; });
    return found != placed_.end() && found->key == key ? &*found : nullptr;
}

void SlabFrame::putBack() noexcept
{
    if (!isMoved())
        return;
    clf::List::instance().forEachEntry([this](int key, clf::Object* object) {
        auto* point = dynamic_cast<clf::Point*>(object);
        if (!point)
            return;
        double x = point->x() + baseX_;
        double y = point->y() + baseY_;
        const Placed* placed = placedAt(key);
        if (placed && placed->point == point) {
            // Left where the move put it: its own coordinates, to the bit.
            if (point->x() == placed->movedX)
                x = placed->x;
            if (point->y() == placed->movedY)
                y = placed->y;
        }
        point->setCoordinates(x, y, point->z());
    });
    project_.moveSolvePositions(baseX_, baseY_);
    baseX_ = 0.0;
    baseY_ = 0.0;
    clf::DrawingOffset::clear();
    placed_.clear();
}

void SlabFrame::updateShapes()
{
    // The view first: the points already lie where the offset says, and an
    // update that fails must not leave the view translated by a stale one.
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->setDrawingOffset(clf::DrawingOffset::x(), clf::DrawingOffset::y());
    // From a copy: an update may register objects.
    for (const auto& [key, object] : clf::List::instance().entries())
        if (auto* point = dynamic_cast<clf::Point*>(object))
            point->update();
    project_.updateBoundingBox();
}

} // namespace ult
