#include "so/Hexahedron.h"

#include "kernelObj/KernelHooks.h"
#include "so/SceneSettings.h"

namespace so {

Hexahedron::Hexahedron(clf::Object* hexahedron) : EdgedSolid<Shape>(hexahedron)
{
    setName(clf::String(QStringLiteral("solid")));
    applyColor();
    build();
    if (!sceneSettings().viewSolids())
        hide();
    init();
}

void Hexahedron::build()
{
    if (isBuilt())
        return;
    buildNodes(boxFaces());
    update();
}

void Hexahedron::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    const std::vector<geometry::Point> points = corners();
    if (points.size() == 8)
        setPoints(points);
}

} // namespace so
