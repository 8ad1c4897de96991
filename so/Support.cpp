/*
 * Draws a support as up to three cones that meet at its anchor point, one for each fixed
 * direction. Construction makes the nodes, registers with the current project and runs update,
 * which attaches the nodes once through build. update first brings the anchor to the centroid of
 * the supported shape, then places the symbol, and updateGeometry sizes the cones from the scene
 * settings and the fixed flags. The model is reached through object, which hides one no longer in
 * the object list.
 */
#include "so/Support.h"

#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/BaseSupport.h"
#include "shape/Shape.h"
#include "so/Project.h"
#include "so/SceneSettings.h"

#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <cmath>

namespace so {

Support::Support(clf::Object* support) : Drawn<Annotation>(support)
{
    finishConstruction();
}

Support::Support(const Support& other) : Drawn<Annotation>(other, CopyTag())
{
    finishConstruction();
}

// Shared by both constructors, so a copy gets nodes and a registration of its own. The nodes must
// exist before the root, the colours and update use them.
void Support::finishConstruction()
{
    makeNodes();
    addNode(separator_);
    if (Project* scene = Project::current())
        scene->addSupport(this);
    nameRoot(clf::String(QStringLiteral("Support")));
    applyColor();
    update();
    if (object())
        init();
}

Support::~Support()
{
    // The root's detach reads the model object: a released one is not read.
    if (!object())
        forgetObject();
    if (Project* scene = Project::current())
        scene->removeSupport(this);
    // Emptying separator_ can free the direction nodes, so their children are removed first.
    for (SoSeparator* direction : directions_)
        direction->removeAllChildren();
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

void Support::makeNodes()
{
    separator_ = new SoSeparator;
    separator_->ref();
    position_ = new SoTranslation;
    for (int i = 0; i < 3; ++i) {
        directions_[i] = new SoSeparator;
        for (SoRotation*& rotation : rotations_[i])
            rotation = new SoRotation;
        translations_[i] = new SoTranslation;
        cones_[i] = new SoCone;
        markPickable(cones_[i]);
    }
}

clf::Object* Support::object() const
{
    clf::Object* model = Annotation::object();
    // A key of 0 means the list does not hold the object, and callers then see no model. Without
    // an application the list is not asked.
    if (model && clf::kernelHooks().applicationExists && clf::List::instance().keyOf(model) == 0)
        return nullptr;
    return model;
}

clf::BaseSupport* Support::support() const
{
    return dynamic_cast<clf::BaseSupport*>(object());
}

void Support::build()
{
    if (isBuilt())
        return;
    separator_->addChild(position_);
    for (int i = 0; i < 3; ++i) {
        separator_->addChild(directions_[i]);
        // Rotations come before the translation, so the shift in updateGeometry runs along the
        // turned axis. The separator for each direction keeps its turns from the next one.
        for (SoRotation* rotation : rotations_[i])
            directions_[i]->addChild(rotation);
        directions_[i]->addChild(translations_[i]);
        directions_[i]->addChild(cones_[i]);
    }
    setBuilt();
}

void Support::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    // The minus turn about z takes +y to +x, and the plus turn about x takes +y to +z. The y cone
    // needs none.
    build();
    // A cone is built along +y: x turns a quarter about z, z a quarter about x.
    rotations_[0][2]->rotation.setValue(SbVec3f(0, 0, 1), static_cast<float>(-M_PI / 2));
    rotations_[2][0]->rotation.setValue(SbVec3f(1, 0, 0), static_cast<float>(M_PI / 2));
    // A support's own symbol stands where its shape is.
    if (clf::BaseSupport* model = support())
        if (clf::Shape* shape = model->shape()) {
            const geometry::Point at = shape->centroid();
            // A centroid that is not finite is ignored, and the symbol is drawn at its present
            // point.
            if (std::isfinite(at.x()) && std::isfinite(at.y()) && std::isfinite(at.z()) && !(at == point())) {
                point().setCoordinates(at.x(), at.y(), at.z());
                // The nodes are not touched on this path; an update that finds the point already
                // at the centroid places them.
                return;
            }
        }
    const geometry::Point& anchor = point();
    position_->translation.setValue(static_cast<float>(anchor.x()), static_cast<float>(anchor.y()),
                                    static_cast<float>(anchor.z()));
    updateGeometry();
}

void Support::updateGeometry()
{
    SceneSettings& values = sceneSettings();
    const auto height = static_cast<float>(values.supportConeHeight());
    const auto radius = static_cast<float>(values.supportConeRadius());
    clf::BaseSupport* model = support();
    const bool fixed[] = {model && model->isXFixed(), model && model->isYFixed(), model && model->isZFixed()};
    for (int i = 0; i < 3; ++i) {
        // A free direction, or a missing model, gets a cone of no size instead of losing its node,
        // so a later update can show it again.
        cones_[i]->height = fixed[i] ? height : 0.0f;
        cones_[i]->bottomRadius = fixed[i] ? radius : 0.0f;
        // Coin centres a cone on its middle, so half the height puts the tip on the anchor: height
        // 0.4 shifts by -0.2 and the base lies at -0.4.
        translations_[i]->translation.setValue(0.0f, -cones_[i]->height.getValue() / 2, 0.0f);
    }
}

void Support::setPickTarget(Shape* target)
{
    // Coin keeps the bare pointer, so the target must outlive its use by these cones.
    for (SoCone* cone : cones_)
        cone->setUserData(target);
}

float Support::height(int axis) const
{
    // The drawn value, 0 for a free direction; axis 0, 1, 2 is x, y, z.
    return cones_.at(axis)->height.getValue();
}

float Support::radius(int axis) const
{
    return cones_.at(axis)->bottomRadius.getValue();
}

} // namespace so
