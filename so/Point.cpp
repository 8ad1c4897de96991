#include "so/Point.h"

#include "shape/Point.h"

namespace so {

Point::Point(clf::Point* point) : DrawnShape(point, SceneNodes::Kind::points), point_(point)
{
}

std::vector<geometry::Point> Point::drawnPoints() const
{
    if (!point_)
        return {};
    return {geometry::Point(point_->x(), point_->y(), point_->z())};
}

} // namespace so
