#include "so/Circle.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Circle.h"
#include "shape/Point.h"

#include <cmath>

namespace so {

namespace {
constexpr int rimDivisions = 64;
} // namespace

Circle::Circle(clf::Circle* circle) : circle_(circle), nodes_(SceneNodes::Kind::lines)
{
    setModelObject(circle);
}

std::vector<geometry::Point> Circle::rim() const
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

void Circle::update()
{
    nodes_.setColor(color(highlighted_ ? 2 : 1));
    // While a file is read the model is incomplete: the project redraws after.
    if (!clf::kernelHooks().isReadingFile())
        nodes_.setPoints(rim());
}

void Circle::highlight()
{
    highlighted_ = true;
    update();
}

void Circle::unhighlight()
{
    highlighted_ = false;
    update();
}

} // namespace so
