#include "so/DrawnArrow.h"

namespace so {

DrawnArrow::DrawnArrow() : nodes_(SceneNodes::Kind::points) {}

DrawnArrow::DrawnArrow(const DrawnArrow& other) : Arrow(other), nodes_(SceneNodes::Kind::points)
{
    update();
}

void DrawnArrow::update()
{
    nodes_.setColor(color(1));
    nodes_.setPoints({point()});
}

} // namespace so
