/*
 * Shows an arrow as a single point in its colour 1; a copy fills its own nodes at once.
 */
#include "so/Arrow.h"

namespace so {

Arrow::Arrow() : nodes_(SceneNodes::Kind::points) {}

Arrow::Arrow(const Arrow& other) : Annotation(other), nodes_(SceneNodes::Kind::points)
{
    update();
}

void Arrow::update()
{
    nodes_.setColor(color(1));
    nodes_.setPoints({point()});
}

} // namespace so
