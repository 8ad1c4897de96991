/*
 * Draws a hexahedron by copying the model's eight corners into the box that the base class keeps.
 */
#include "so/Hexahedron.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Hexahedron.h"
#include "shape/Point.h"
#include "so/SceneSettings.h"

namespace so {

// During construction the virtual calls reach this class's build(), update() and corners(), even
// when a derived object is being made.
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
    // Sets the built flag, which stops update() from building again.
    buildNodes(boxFaces());
    update();
}

std::vector<geometry::Point> Hexahedron::corners() const
{
    std::vector<geometry::Point> points;
    auto* model = dynamic_cast<clf::Hexahedron*>(object());
    if (!model)
        return points;
    for (int i = 0; i < 8; ++i) {
        const clf::Point* corner = model->corner(i);
        if (!corner)
            return {};
        points.emplace_back(corner->x(), corner->y(), corner->z());
    }
    return points;
}

void Hexahedron::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    const std::vector<geometry::Point> points = corners();
    // With a corner missing the last complete box stays.
    if (points.size() == 8)
        setPoints(points);
}

} // namespace so
