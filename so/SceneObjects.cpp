#include "so/SceneObjects.h"

#include "kernelObj/KernelHooks.h"
#include "shape/ConstructionLine.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Point.h"
#include "shape/SingleArc.h"
#include "shape/StraightLine.h"
#include "so/ConstructionLine.h"
#include "so/CurveLine.h"
#include "so/Line.h"
#include "so/MultiArc.h"
#include "so/Point.h"
#include "so/SingleArc.h"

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
        if (auto* arc = dynamic_cast<clf::SingleArc*>(shape))
            return new SingleArc(arc);
        if (auto* chain = dynamic_cast<clf::MultiArc*>(shape))
            return new MultiArc(chain);
        if (auto* curve = dynamic_cast<clf::CurveLine*>(shape))
            return new CurveLine(curve);
        return nullptr;
    };
}

} // namespace so
