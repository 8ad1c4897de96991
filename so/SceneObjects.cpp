#include "so/SceneObjects.h"

#include "kernelObj/KernelHooks.h"
#include "obj/StructuralHooks.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"
#include "so/ConstructionLine.h"
#include "so/Line.h"
#include "so/LoadCase.h"
#include "so/Point.h"
#include "so/Support.h"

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
        return nullptr;
    };
    clf::structuralHooks().createSupportSceneObject = [](clf::BaseSupport* support) -> Base* {
        return new Support(support);
    };
    clf::structuralHooks().createLoadCaseSceneObject = [](clf::LoadCase* loadCase) -> Base* {
        return new LoadCase(loadCase);
    };
}

} // namespace so
