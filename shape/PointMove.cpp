/*
 * Moves a registered point to a new plan position and back again, or makes a point when the key
 * finds none. The record keeps a key instead of a raw pointer, so redo and undo look the point up
 * afresh, and a point made by redo is keyed in the same way.
 */
#include "shape/PointMove.h"

#include "kernelObj/List.h"
#include "shape/Point.h"

namespace clf {

PointMove::PointMove(double newX, double newY) : newX_(newX), newY_(newY) {}

PointMove::PointMove(const Point* point)
    : oldX_(point->x()), oldY_(point->y()), newX_(point->x()), newY_(point->y()),
      key_(List::instance().keyOf(point))
{
}

Point* PointMove::point() const
{
    if (key_ == -1)
        return nullptr;
    return dynamic_cast<Point*>(List::instance().find(key_));
}

int PointMove::redo()
{
    if (Point* target = point()) {
        bool moved = false;
        // The comparison is exact; a point already in place is neither written nor updated.
        if (target->x() != newX_) {
            target->setX(newX_);
            moved = true;
        }
        if (target->y() != newY_) {
            target->setY(newY_);
            moved = true;
        }
        if (!moved)
            return 0;
        target->update();
        return 1;
    }
    // Replacing an earlier point of ours is safe: its key no longer finds it.
    madePoint_ = std::make_shared<Point>(newX_, newY_, 0.0);
    key_ = List::instance().keyOf(madePoint_.get());
    return 2;
}

void PointMove::undo()
{
    Point* target = point();
    if (!target)
        return;
    target->setX(oldX_);
    target->setY(oldY_);
    target->update();
}

} // namespace clf
