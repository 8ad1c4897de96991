#include "so/DrawnShape.h"

#include "kernelObj/KernelHooks.h"

namespace so {

void DrawnShape::update()
{
    nodes_.setColor(color(highlighted_ ? 2 : 1));
    // While a file is read the model is incomplete: the project redraws after.
    if (!clf::kernelHooks().isReadingFile())
        nodes_.setPoints(drawnPoints());
}

void DrawnShape::highlight()
{
    highlighted_ = true;
    update();
}

void DrawnShape::unhighlight()
{
    highlighted_ = false;
    update();
}

} // namespace so
