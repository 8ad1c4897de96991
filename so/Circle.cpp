#include "so/Circle.h"

#include "shape/Circle.h"
#include "shape/Point.h"

#include <cmath>

namespace so {

namespace {
constexpr int rimDivisions = 64;
} // namespace

Circle::Circle(clf::Circle* circle) : DrawnShape(SceneNodes::Kind::lines), circle_(circle)
{
    setModelObject(circle);
}

std::vector<geometry::Point> Circle::drawnPoints() const
{
    std::vector<geometry::Point> points;
    const clf::Point* centre = circle_ ? circle_->centre() : nullptr;
    if (!centre)
        return points;
    const double r = circle_->radius();
    // Closed: the last point repeats the first.
    for (int i = 0; i <= rimDivisions; ++i) {
        const double a = 2.0 * M_PI * (i % rimDivisions) / rimDivisions;
        points.emplace_back(centre->x() + r * std::cos(a), centre->y() + r * std::sin(a), centre->z());
    }
    return points;
}

} // namespace so
