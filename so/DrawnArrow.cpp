/*
 * Draws a load as an arrow made of a cone and a shaft, with its tip at the arrow's point and its
 * direction taken from the force. update builds the node tree if needed, remembers the loaded
 * shape and passes on to updateGeometry, which combines ArrowSizes, globalForce and arrowAngles.
 * An arrow can have copies: they are registered with one master, follow its highlighting and are
 * deleted with it.
 */
#include "so/DrawnArrow.h"

#include "kernel/Selection.h"
#include "kernelObj/KernelHooks.h"
#include "obj/BaseLoad.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"
#include "so/Project.h"
#include "so/SceneSettings.h"

#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <algorithm>
#include <cmath>

namespace so {

ArrowSizes ArrowSizes::current()
{
    SceneSettings& values = sceneSettings();
    const double g = values.arrowScale() * clf::kernelHooks().boundingBoxDiagonal() * 0.175;
    ArrowSizes sizes;
    sizes.coneHeight = values.arrowConeHeight() * g;
    sizes.coneRadius = values.arrowConeRadius() * g;
    sizes.shaftRadius = values.arrowCylinderRadius() * g;
    sizes.shaftLength = values.arrowCylinderHeight() * g * 0.2;
    return sizes;
}

// Finds the turns about x, y and z that carry the y axis, along which cone and shaft are modelled,
// onto the force. It works backwards: undoing a1 brings the force into the xy plane, undoing a2
// makes its x part non-negative, and a3 is the tilt left from y. For (-3, 4, 0) the angles are 0,
// pi and -0.6435. The length of the force does not matter.
std::array<double, 3> arrowAngles(const geometry::Vector& force)
{
    const double x = force.x(), y = force.y(), z = force.z();
    const double a1 = std::atan2(z, y);
    const double y1 = std::cos(-a1) * y - std::sin(-a1) * z;
    const double z1 = std::sin(-a1) * y + std::cos(-a1) * z;
    const double a2 = std::atan2(z1, x);
    const double a3 = std::atan2(-(std::cos(-a2) * x + std::sin(-a2) * z1), y1);
    return {a1, a2, a3};
}

geometry::Vector globalForce(const clf::BaseLoad& load)
{
    const geometry::Vector global(load.fx(), load.fy(), load.fz());
    if (!load.useLocalCoordSys())
        return global;
    // Only a straight line has a frame of its own; anything else keeps the
    // global components rather than losing the direction.
    auto* line = dynamic_cast<clf::StraightLine*>(load.loadedObject());
    if (!line || !line->firstPoint() || !line->lastPoint())
        return global;
    clf::Point* first = line->firstPoint();
    clf::Point* last = line->lastPoint();
    bool negativeArea = false;
    // This must run before the normal is computed, which uses the ends and the flag as this call
    // leaves them.
    line->endPointsInFacetOrder(first, last, negativeArea);
    const geometry::Vector n = clf::unitNormal(*first, *last, negativeArea);
    // The local x axis lies in the xy plane at right angles to n, and local y runs against n. For
    // n = (0, 1, 0) a load (2, 3, -5) becomes (2, -3, -5); the z component is taken as global.
    const geometry::Vector xAxis(n.y(), -n.x(), 0.0);
    const geometry::Vector yAxis(-n.x(), -n.y(), -n.z());
    return xAxis * load.fx() + yAxis * load.fy() + geometry::Vector(0.0, 0.0, load.fz());
}

DrawnArrow::DrawnArrow(clf::Object* load) : Drawn<Arrow>(load)
{
    makeNodes();
    nameRoot(clf::String(QStringLiteral("Arrow")));
    applyColor();
    update();
    if (load)
        init();
    setPickable(false);
}

DrawnArrow::DrawnArrow(const DrawnArrow& other) : Drawn<Arrow>(other, CopyTag())
{
    makeNodes();
    addNode(arrowSeparator_);
    if (Project* scene = Project::current())
        scene->addLoad(this);
    nameRoot(clf::String(QStringLiteral("Arrow")));
    applyColor();
    update();
    if (object())
        init();
    // A copy of a copy is registered with the first arrow, so highlighting and deletion need to go
    // down only one level.
    DrawnArrow* master = other.master_ ? other.master_ : const_cast<DrawnArrow*>(&other);
    master->copies_.push_back(this);
    master_ = master;
    setColor(master->colorValue(), 1u);
    setColor(master->selectColorValue(), 2u);
    detachFromParent();
    setDrawStyle(0);
}

DrawnArrow::~DrawnArrow()
{
    if (Project* scene = Project::current())
        scene->removeLoad(this);
    arrowSeparator_->removeAllChildren();
    removeNode(arrowSeparator_);
    arrowSeparator_->unref();
    if (master_) {
        std::vector<DrawnArrow*>& list = master_->copies_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // The load is mostly gone by now (its scene object goes last): the shape
    // comes from the last update.
    clf::Shape* loaded = loadedShape_;
    while (!copies_.empty()) {
        // The copy leaves the list and loses its master before it is deleted, so its destructor
        // does not reach back into this list. The loaded shape must drop its marker first, or it
        // would keep a pointer to a deleted arrow.
        DrawnArrow* copy = copies_.front();
        copies_.erase(copies_.begin());
        copy->master_ = nullptr;
        if (loaded)
            loaded->removeMarker(copy);
        delete copy;
    }
}

void DrawnArrow::makeNodes()
{
    arrowSeparator_ = new SoSeparator;
    // Only this separator is referenced here; the other nodes are held by their parents once build
    // has added them.
    arrowSeparator_->ref();
    coneSeparator_ = new SoSeparator;
    shaftSeparator_ = new SoSeparator;
    coneTranslation_ = new SoTranslation;
    shaftTranslation_ = new SoTranslation;
    const SoRotationXYZ::Axis axes[] = {SoRotationXYZ::X, SoRotationXYZ::Y, SoRotationXYZ::Z};
    for (int i = 0; i < 3; ++i) {
        coneRotations_[i] = new SoRotationXYZ;
        coneRotations_[i]->axis = axes[i];
        shaftRotations_[i] = new SoRotationXYZ;
        shaftRotations_[i]->axis = axes[i];
    }
    cone_ = new SoCone;
    shaft_ = new SoCylinder;
    markPickable(cone_);
    markPickable(shaft_);
}

void DrawnArrow::build()
{
    if (isBuilt())
        return;
    // The translation comes first and the turns follow in the order x, y, z, so the shape is
    // turned about z, then y, then x, and moved last. arrowAngles relies on exactly this order.
    coneSeparator_->addChild(coneTranslation_);
    shaftSeparator_->addChild(shaftTranslation_);
    for (int i = 0; i < 3; ++i) {
        coneSeparator_->addChild(coneRotations_[i]);
        shaftSeparator_->addChild(shaftRotations_[i]);
    }
    coneSeparator_->addChild(cone_);
    shaftSeparator_->addChild(shaft_);
    arrowSeparator_->addChild(coneSeparator_);
    arrowSeparator_->addChild(shaftSeparator_);
    setBuilt();
}

void DrawnArrow::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    clf::Object* loaded = load();
    if (!loaded)
        return;
    // Refreshed on each update because the destructor uses it to find the shape that holds the
    // copies as markers.
    if (auto* base = dynamic_cast<clf::BaseLoad*>(loaded))
        loadedShape_ = dynamic_cast<clf::Shape*>(base->loadedObject());
    updateGeometry();
    // Applies the highlight again for an arrow drawn or redrawn while its load is already
    // selected.
    if (clf::Selection::instance()->contains(loaded->thisObject()))
        highlight();
}

void DrawnArrow::updateGeometry()
{
    auto* load = dynamic_cast<clf::BaseLoad*>(this->load());
    if (!load)
        return;
    // A zero force has no direction to normalize, so the arrow shrinks to nothing while its nodes
    // stay in place. The stored arrow length is not changed.
    if (load->isZeroForce()) {
        cone_->height = 0.0f;
        cone_->bottomRadius = 0.0f;
        shaft_->height = 0.0f;
        shaft_->radius = 0.0f;
        return;
    }
    const ArrowSizes sizes = ArrowSizes::current();
    cone_->height = static_cast<float>(sizes.coneHeight);
    cone_->bottomRadius = static_cast<float>(sizes.coneRadius);
    shaft_->radius = static_cast<float>(sizes.shaftRadius);
    shaft_->height = static_cast<float>(sizes.shaftLength);
    const double hc = cone_->height.getValue();
    const double hs = shaft_->height.getValue();
    setArrowLength(hc + hs);

    geometry::Vector force = globalForce(*load);
    const std::array<double, 3> angles = arrowAngles(force);
    for (int i = 0; i < 3; ++i) {
        coneRotations_[i]->angle = static_cast<float>(angles[i]);
        shaftRotations_[i]->angle = static_cast<float>(angles[i]);
    }
    force.normalize();
    const geometry::Point& p = point();
    // Coin centres both shapes on their own middle, so each is set back along the force by half
    // lengths. With hc = 2, hs = 4, a force along -z and the point at z 0, the cone centre is at z
    // 1 and the shaft centre at z 4: the cone fills 0 to 2 and the shaft 2 to 6.
    const geometry::Vector coneAt = geometry::Vector(p.x(), p.y(), p.z()) - force * (hc / 2);
    const geometry::Vector shaftAt = coneAt - force * ((hs + hc) / 2);
    coneTranslation_->translation.setValue(static_cast<float>(coneAt.x()), static_cast<float>(coneAt.y()),
                                           static_cast<float>(coneAt.z()));
    shaftTranslation_->translation.setValue(static_cast<float>(shaftAt.x()), static_cast<float>(shaftAt.y()),
                                            static_cast<float>(shaftAt.z()));
}

// Runs from the master down to its copies; highlighting a copy does not reach the master.
void DrawnArrow::highlight()
{
    Drawn<Arrow>::highlight();
    for (DrawnArrow* copy : copies_)
        copy->highlight();
}

void DrawnArrow::unhighlight()
{
    Drawn<Arrow>::unhighlight();
    for (DrawnArrow* copy : copies_)
        copy->unhighlight();
}

} // namespace so
