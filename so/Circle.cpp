/*
 * Shows a circle of the model as a cylinder turned to stand on the x-y plane's normal. The
 * constructor builds the nodes and hides them again if solids are switched off; update() copies
 * centre, radius and thickness from the model. build() and update() call each other, and the built
 * mark set at the start of build() ends the recursion.
 */
#include "so/Circle.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Circle.h"
#include "shape/Point.h"
#include "so/EdgedSolid.h"
#include "so/SceneSettings.h"

#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <cmath>

namespace so {

Circle::Circle(clf::Circle* circle) : Drawn<Facet>(circle)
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

Circle::~Circle()
{
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

clf::Circle* Circle::circle() const
{
    return dynamic_cast<clf::Circle*>(object());
}

void Circle::build()
{
    if (isBuilt())
        return;
    setBuilt();
    translation_ = new SoTranslation;
    rotation_ = new SoRotation;
    // Turns the cylinder's axis (y) onto z.
    rotation_->rotation.setValue(SbVec3f(1, 0, 0), static_cast<float>(M_PI / 2));
    cylinder_ = new SoCylinder;
    cylinder_->height = 1.0f;
    // Set here as well because update() returns early while a file is being read, and the radius
    // would then stay at the node's default.
    if (clf::Circle* model = circle())
        cylinder_->radius = static_cast<float>(model->radius());
    markPickable(cylinder_);
    separator_->addChild(translation_);
    separator_->addChild(rotation_);
    separator_->addChild(cylinder_);
    update();
}

void Circle::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    clf::Circle* model = circle();
    if (!model)
        return;
    // Without a centre the disc stays where it was last placed.
    if (clf::Point* centre = model->centre())
        translation_->translation.setValue(static_cast<float>(centre->x()), static_cast<float>(centre->y()),
                                           static_cast<float>(centre->z()));
    cylinder_->radius = static_cast<float>(model->radius());
    // The cylinder is centred on its origin, so half of the thickness lies on either side of the
    // centre point.
    cylinder_->height = static_cast<float>(slabThickness(*this));
}

} // namespace so
