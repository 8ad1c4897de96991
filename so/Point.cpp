/*
 * Draws a model point in one of three modes by swapping nodes under one separator. build() makes
 * the nodes of all modes at once and starts as a dot; switchTo() takes out the nodes of the old
 * mode, stores the new one and attaches its nodes. update() then copies the model's position, and
 * for the solid modes the size, into the nodes of the current mode. While a file is being read
 * update() does nothing, so a point made then stays Unbuilt until a later call.
 */
#include "so/Point.h"

#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"
#include "so/SceneSettings.h"
#include "so/Support.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <cmath>

namespace so {

Point::Point(clf::Point* point) : Drawn<Shape>(point)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    // The first point makes the node and the others share it; the reference taken here is not
    // given back, so the node outlives the points.
    if (!complexity_) {
        complexity_ = new SoComplexity;
        complexity_->ref();
    }
    separator_->addChild(complexity_);
    radius_ = settings().pointDefaultRadius();
    height_ = sceneSettings().pointDefaultHeight();
    setName(clf::String(QStringLiteral("Point")));
    mode_ = Unbuilt;
    applyColor();
    update();
    if (!sceneSettings().viewPoints())
        hide();
    init();
}

Point::~Point()
{
    delete support_;
    separator_->removeAllChildren();
    // Nodes of modes not in use hang nowhere and live by the references taken in build(). A point
    // that was not built has null pointers here.
    for (SoNode* node : {static_cast<SoNode*>(pointSet_), static_cast<SoNode*>(translation_),
                         static_cast<SoNode*>(sphere_), static_cast<SoNode*>(rotation_),
                         static_cast<SoNode*>(cylinder_)})
        if (node)
            node->unref();
    removeNode(separator_);
    separator_->unref();
}

clf::Point* Point::point() const
{
    return dynamic_cast<clf::Point*>(object());
}

void Point::loadColors()
{
    setColor(sceneSettings().pointDefaultColor(), 1u);
    setColor(sceneSettings().pointSelectColor(), 2u);
}

void Point::build()
{
    if (isBuilt())
        return;
    vertexProperty_ = new SoVertexProperty;
    pointSet_ = new SoPointSet;
    translation_ = new SoTranslation;
    rotation_ = new SoRotation;
    sphere_ = new SoSphere;
    cylinder_ = new SoCylinder;
    auto* style = new SoDrawStyle;
    style->pointSize = 10;
    separator_->addChild(style);
    for (SoNode* node : {static_cast<SoNode*>(pointSet_), static_cast<SoNode*>(translation_),
                         static_cast<SoNode*>(rotation_), static_cast<SoNode*>(sphere_),
                         static_cast<SoNode*>(cylinder_)})
        node->ref();
    // Stands the cylinder along z.
    rotation_->rotation.setValue(SbVec3f(1, 0, 0), static_cast<float>(M_PI / 2));
    markPickable(pointSet_);
    markPickable(sphere_);
    markPickable(cylinder_);
    setBuilt();
    mode_ = Dot;
    separator_->addChild(pointSet_);
}

void Point::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    clf::Point* model = point();
    // Without a model the point is drawn at the origin.
    const geometry::Point at = model ? geometry::Point(model->x(), model->y(), model->z()) : geometry::Point();
    const auto x = static_cast<float>(at.x()), y = static_cast<float>(at.y()), z = static_cast<float>(at.z());
    if (mode_ == Sphere || mode_ == Cylinder) {
        translation_->translation.setValue(x, y, z);
        sphere_->radius = static_cast<float>(radius_);
        cylinder_->radius = static_cast<float>(radius_);
        cylinder_->height = static_cast<float>(height_);
        setDrawStyle(0);
    } else {
        vertexProperty_->vertex.set1Value(0, x, y, z);
        pointSet_->vertexProperty = vertexProperty_;
        setDrawStyle(2);
    }
    if (support_) {
        support_->point().setCoordinates(at.x(), at.y(), at.z());
        support_->update();
    }
}

void Point::hatch(clf::Object* support)
{
    delete support_;
    support_ = nullptr;
    // Without a support the point shows none.
    if (!support)
        return;
    support_ = new Support(support);
    support_->setPickTarget(this);
    if (clf::Point* model = point())
        support_->point().setCoordinates(model->x(), model->y(), model->z());
}

void Point::removeModeNodes()
{
    if (mode_ == Dot)
        separator_->removeChild(pointSet_);
    else if (mode_ == Sphere)
        removeSphereNodes();
    else if (mode_ == Cylinder)
        removeCylinderNodes();
}

void Point::switchTo(Mode mode)
{
    if (mode_ == mode)
        return;
    // On an unbuilt point this makes the nodes and enters Dot, so removeModeNodes() has a dot to
    // take out: Unbuilt to Sphere passes through Dot.
    build();
    removeModeNodes();
    mode_ = mode;
    attachModeNodes();
}

void Point::showAsDot()
{
    switchTo(Dot);
}

void Point::showAsSphere()
{
    switchTo(Sphere);
}

void Point::showAsCylinder()
{
    switchTo(Cylinder);
}

void Point::removeCylinderNodes()
{
    separator_->removeChild(translation_);
    separator_->removeChild(rotation_);
    separator_->removeChild(cylinder_);
}

void Point::removeSphereNodes()
{
    separator_->removeChild(translation_);
    separator_->removeChild(sphere_);
}

void Point::addCylinderNodes()
{
    // Inventor applies transforms in child order, so the translation must precede the rotation.
    // The other way round the offset would be turned too: a point at (0, 0, 5) would be drawn at
    // (0, -5, 0).
    separator_->addChild(translation_);
    separator_->addChild(rotation_);
    separator_->addChild(cylinder_);
}

void Point::attachModeNodes()
{
    build();
    if (mode_ == Dot)
        separator_->addChild(pointSet_);
    else if (mode_ == Cylinder)
        addCylinderNodes();
    else {
        separator_->addChild(translation_);
        separator_->addChild(sphere_);
    }
    update();
}

void Point::setSize(double radius)
{
    if (radius == radius_)
        return;
    if (radius_ != 0.0) {
        // The negated test also catches NaN. So 999 is kept, while 1000, -1 and NaN become 0, and
        // from then on a different radius is not stored but leads to the code below.
        if (!(radius >= 0.0 && radius < 1000.0))
            radius = 0.0;
        radius_ = radius;
        update();
        return;
    }
    if (mode_ == Dot)
        return;
    removeModeNodes();
    mode_ = Dot;
    attachModeNodes();
}

void Point::setHeight(double height)
{
    if (height == height_)
        return;
    // Just the cylinder has a height; in another mode the value waits here until a switch to
    // Cylinder runs update().
    height_ = height;
    update();
}

void Point::showAsNodeCylinder(double radius)
{
    // The mode goes first because setSize() has the last word on it: with a stored radius of 0, a
    // different radius turns the cylinder back into a dot.
    showAsCylinder();
    setSize(radius);
    setHeight(sceneSettings().pointDefaultHeight() * 1.2);
}

} // namespace so
