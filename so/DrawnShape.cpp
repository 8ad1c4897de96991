#include "so/DrawnShape.h"

#include "kernelObj/KernelHooks.h"

#include <Inventor/nodes/SoSeparator.h>

namespace so {

DrawnShape::DrawnShape(clf::Object* object, SceneNodes::Kind kind) : Drawn<Shape>(object), nodes_(kind)
{
    addNode(nodes_.root());
    markPickable(nodes_.root());
    applyColor();
}

DrawnShape::~DrawnShape()
{
    removeNode(nodes_.root());
}

void DrawnShape::update()
{
    applyColor();
    // While a file is read the model is incomplete: the project redraws after.
    if (!clf::kernelHooks().isReadingFile())
        nodes_.setPoints(drawnPoints());
}

void DrawnShape::showColor(unsigned packed)
{
    Drawn<Shape>::showColor(packed);
    nodes_.setColor(clf::Color(packed));
}

} // namespace so
