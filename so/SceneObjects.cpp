#include "so/SceneObjects.h"

#include "kernelObj/KernelHooks.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "shape/Triangle.h"
#include "so/ConstructionLine.h"
#include "so/DrawnFacet.h"
#include "so/Line.h"
#include "so/Point.h"

#include <Inventor/SoDB.h>

namespace so {

void installSceneObjectFactory()
{
    SoDB::init();
    clf::kernelHooks().createSceneObject = [](clf::Shape* shape) -> Base* {
        if (auto* construction = dynamic_cast<clf::ConstructionLine*>(shape))
            return new ConstructionLine(construction);
        if (auto* line = dynamic_cast<clf::StraightLine*>(shape))
            return new Line(line);
        if (auto* point = dynamic_cast<clf::Point*>(shape))
            return new Point(point);
        if (auto* triangle = dynamic_cast<clf::Triangle*>(shape))
            return new Triangle(triangle);
        if (auto* polygon = dynamic_cast<clf::Polygon*>(shape))
            return new Polygon(polygon);
        return nullptr;
    };
}

} // namespace so
