/*
 * Draws a model cylinder as a Coin cylinder node behind a translation and a rotation. build
 * creates the nodes once and sets the built mark first, since the update it calls enters build
 * again. update copies centre, radius and height from the model, and during a file read it leaves
 * the nodes as they are.
 */
#include "so/Cylinder.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Cylinder.h"
#include "shape/Point.h"
#include "shape/SolidCentre.h"
#include "so/SceneSettings.h"

#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

namespace so {

namespace {
// A measure the model cannot give (no number, negative) draws nothing.
float drawnCylinderMeasure(double value)
{
    return clf::isDrawableMeasure(value) ? static_cast<float>(value) : 0.0f;
}
} // namespace

Cylinder::Cylinder(clf::Cylinder* cylinder) : Drawn<Shape>(cylinder)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    setName(clf::String(QStringLiteral("solid")));
    applyColor();
    build();
    if (!sceneSettings().viewSolids())
        hide();
    init();
}

Cylinder::~Cylinder()
{
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

clf::Cylinder* Cylinder::cylinder() const
{
    return dynamic_cast<clf::Cylinder*>(object());
}

void Cylinder::build()
{
    if (isBuilt())
        return;
    setBuilt();
    translation_ = new SoTranslation;
    rotation_ = new SoRotation;
    // Coin's cylinder stands along y; this turn about x brings its axis practically onto z.
    rotation_->rotation.setValue(SbVec3f(1, 0, 0), turn);
    cylinder_ = new SoCylinder;
    markPickable(cylinder_);
    // The order matters: the transform nearest the shape acts first, so the cylinder turns about
    // its own centre and is then moved. With the rotation first, a centre at (0, 4, 0) would be
    // drawn near (0, 0, 4).
    separator_->addChild(translation_);
    separator_->addChild(rotation_);
    separator_->addChild(cylinder_);
    update();
}

void Cylinder::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    clf::Cylinder* model = cylinder();
    if (!model)
        return;
    // Without a centre the last position stays, while radius and height are still refreshed.
    if (clf::Point* centre = model->centre())
        translation_->translation.setValue(static_cast<float>(centre->x()), static_cast<float>(centre->y()),
                                           static_cast<float>(centre->z()));
    cylinder_->radius = drawnCylinderMeasure(model->radius());
    cylinder_->height = drawnCylinderMeasure(model->height());
}

} // namespace so
