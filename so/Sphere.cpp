/*
 * Shows a model sphere as a translation followed by a Coin sphere under one separator. The
 * constructor builds the nodes once, and update then copies centre and radius from the model into
 * them.
 */
#include "so/Sphere.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"
#include "shape/SolidCentre.h"
#include "shape/Sphere.h"
#include "so/SceneSettings.h"

#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTranslation.h>

namespace so {

namespace {
// A radius the model cannot give (no number, negative) draws nothing.
float drawnMeasure(double value)
{
    // Zero also replaces a radius that was drawable before, so a model turned invalid disappears
    // instead of keeping its old size.
    return clf::isDrawableMeasure(value) ? static_cast<float>(value) : 0.0f;
}
} // namespace

Sphere::Sphere(clf::Sphere* sphere) : Drawn<Shape>(sphere)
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

Sphere::~Sphere()
{
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

clf::Sphere* Sphere::sphere() const
{
    return dynamic_cast<clf::Sphere*>(object());
}

void Sphere::build()
{
    if (isBuilt())
        return;
    setBuilt();
    translation_ = new SoTranslation;
    sphere_ = new SoSphere;
    markPickable(sphere_);
    // Only the radius is filled in here; the position stays at the origin until update reads the
    // centre.
    if (clf::Sphere* model = sphere())
        sphere_->radius = drawnMeasure(model->radius());
    separator_->addChild(translation_);
    separator_->addChild(sphere_);
}

void Sphere::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    clf::Sphere* model = sphere();
    if (!model)
        return;
    // Without a centre the sphere keeps its last position, while the radius below is still
    // refreshed.
    if (clf::Point* centre = model->centre())
        translation_->translation.setValue(static_cast<float>(centre->x()), static_cast<float>(centre->y()),
                                           static_cast<float>(centre->z()));
    sphere_->radius = drawnMeasure(model->radius());
}

} // namespace so
