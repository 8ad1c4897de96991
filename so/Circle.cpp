#include "so/Circle.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Circle.h"
#include "shape/Point.h"

#include <Inventor/nodes/SoSeparator.h>

#include <cmath>

namespace so {

namespace {
constexpr int rimDivisions = 64;
} // namespace

Circle::Circle(clf::Circle* circle) : Drawn<Facet>(circle), circle_(circle), nodes_(SceneNodes::Kind::lines)
{
    addNode(nodes_.root());
    markPickable(nodes_.root());
    applyColor();
}

void Circle::showColor(unsigned packed)
{
    Drawn<Facet>::showColor(packed);
    nodes_.setColor(clf::Color(packed));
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
    applyColor();
    // While a file is read the model is incomplete: the project redraws after.
    if (!clf::kernelHooks().isReadingFile())
        nodes_.setPoints(rim());
}

} // namespace so
