/*
 * Builds and places the solids that show a point load. The constructor makes the root separator
 * and calls update(), which builds the nodes on first use, reads the load's force and point, and
 * then sets sizes, angles and positions. The parts are laid out backwards from the load's point
 * along the unit force, so the force must be known to be non-zero before it is normalised. The
 * rotation nodes are shared by both cones and the shaft, so one set of angles turns all three.
 */
#include "so/ArrowPoint.h"

#include "eng/PointLoad.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"
#include "so/DrawnArrow.h"
#include "so/StartUpValues.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTranslation.h>

namespace so {

namespace {

void place(SoTranslation* node, const geometry::Vector& at)
{
    node->translation.setValue(static_cast<float>(at.x()), static_cast<float>(at.y()), static_cast<float>(at.z()));
}

} // namespace

ArrowPoint::ArrowPoint(clf::Object* load) : Drawn<Shape>(load)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    nameRoot(clf::String(QStringLiteral("ArrowPoint")));
    update();
    detachFromParent();
    setDrawStyle(0);
    setColor(pointLoadColor, 1u);
    setColor(pointLoadSelectionColor, 2u);
}

ArrowPoint::~ArrowPoint()
{
    // The groups are still null when update() never got as far as build(), as happens while a file
    // is being read.
    for (SoSeparator* group : {markerSeparator_, tipSeparator_, coneSeparator_, shaftSeparator_})
        if (group)
            group->removeAllChildren();
    separator_->removeAllChildren();
    removeNode(separator_);
    separator_->unref();
}

void ArrowPoint::build()
{
    if (isBuilt())
        return;
    setBuilt();
    complexity_ = new SoComplexity;
    complexity_->value = 1.0f;
    // The nodes stand in the order X, Y, Z after a translation. Inventor applies the node nearest
    // the shape first, so a shape turns about z, then y, then x around its own centre, and is
    // moved last.
    const SoRotationXYZ::Axis axes[] = {SoRotationXYZ::X, SoRotationXYZ::Y, SoRotationXYZ::Z};
    for (int i = 0; i < 3; ++i) {
        rotations_[i] = new SoRotationXYZ;
        rotations_[i]->axis = axes[i];
    }
    dark_ = new SoBaseColor;
    dark_->rgb.setValue(0.3f, 0.22f, 0.3f);

    tipSeparator_ = new SoSeparator;
    tipTranslation_ = new SoTranslation;
    tip_ = new SoCone;
    tipSeparator_->addChild(tipTranslation_);
    for (SoRotationXYZ* rotation : rotations_)
        tipSeparator_->addChild(rotation);
    tipSeparator_->addChild(dark_);
    tipSeparator_->addChild(tip_);

    markerSeparator_ = new SoSeparator;
    markerTranslation_ = new SoTranslation;
    markerHints_ = new SoShapeHints;
    markerHints_->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    // The plus is not convex, so Inventor must be told to split the face itself; as a convex face
    // it would be filled wrongly.
    markerHints_->faceType = SoShapeHints::UNKNOWN_FACE_TYPE;
    markerCoordinates_ = new SoCoordinate3;
    markerCoordinates_->point.setNum(0);
    marker_ = new SoIndexedFaceSet;
    for (int i = 0; i < 12; ++i)
        marker_->coordIndex.set1Value(i, i);
    // -1 ends the face after its twelve corners.
    marker_->coordIndex.set1Value(12, -1);
    // No rotation is added here, which keeps the plus flat in the x-y plane whatever the direction
    // of the force.
    markerSeparator_->addChild(markerTranslation_);
    markerSeparator_->addChild(dark_);
    markerSeparator_->addChild(markerHints_);
    markerSeparator_->addChild(markerCoordinates_);
    markerSeparator_->addChild(marker_);

    coneSeparator_ = new SoSeparator;
    coneTranslation_ = new SoTranslation;
    cone_ = new SoCone;
    // Starting sizes only; update() replaces them once there is a load to read.
    cone_->bottomRadius = 2.0f;
    cone_->height = 3.0f;
    coneSeparator_->addChild(coneTranslation_);
    for (SoRotationXYZ* rotation : rotations_)
        coneSeparator_->addChild(rotation);
    coneSeparator_->addChild(cone_);

    shaftSeparator_ = new SoSeparator;
    shaftTranslation_ = new SoTranslation;
    shaft_ = new SoCylinder;
    shaft_->parts = SoCylinder::SIDES;
    shaftSeparator_->addChild(shaftTranslation_);
    for (SoRotationXYZ* rotation : rotations_)
        shaftSeparator_->addChild(rotation);
    shaftSeparator_->addChild(shaft_);

    separator_->addChild(complexity_);
    separator_->addChild(tipSeparator_);
    separator_->addChild(markerSeparator_);
    separator_->addChild(coneSeparator_);
    separator_->addChild(shaftSeparator_);
    for (SoNode* node : {static_cast<SoNode*>(tip_), static_cast<SoNode*>(marker_), static_cast<SoNode*>(cone_),
                         static_cast<SoNode*>(shaft_)})
        markPickable(node);
}

void ArrowPoint::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    auto* pointLoad = dynamic_cast<eng::PointLoad*>(load());
    if (!pointLoad)
        return;
    // A zero force has no direction to normalise, so the solids shrink to nothing and the placing
    // below is skipped.
    if (pointLoad->isZeroForce()) {
        for (SoCone* node : {cone_, tip_}) {
            node->height = 0.0f;
            node->bottomRadius = 0.0f;
        }
        shaft_->height = 0.0f;
        shaft_->radius = 0.0f;
        return;
    }
    const ArrowSizes sizes = ArrowSizes::current();
    cone_->bottomRadius = static_cast<float>(sizes.coneRadius);
    cone_->height = static_cast<float>(sizes.coneHeight);
    shaft_->radius = static_cast<float>(sizes.shaftRadius);
    shaft_->height = static_cast<float>(sizes.shaftLength);
    // With the same proportions as the large cone, the tip's sides would coincide with those of
    // the cone at the apex.
    tip_->bottomRadius = 0.1f * cone_->bottomRadius.getValue();
    tip_->height = 0.1f * cone_->height.getValue();
    const double hc = cone_->height.getValue();
    const double hs = shaft_->height.getValue();
    const double ht = tip_->height.getValue();
    Arrow::setArrowLength(hc + hs);

    clf::Point* at = pointLoad->point();
    const geometry::Vector p = at ? geometry::Vector(at->x(), at->y(), at->z()) : geometry::Vector(0, 0, 0);
    geometry::Vector force = globalForce(*pointLoad);
    const std::array<double, 3> angles = arrowAngles(force);
    for (int i = 0; i < 3; ++i)
        rotations_[i]->angle = static_cast<float>(angles[i]);
    // The angles are taken from the full force above; from here on it is only a unit direction.
    force.normalize();
    place(coneTranslation_, p - force * (hc / 2));
    // The factor 0.999 pushes the tip forward by 0.0005 of its height, so that its surface lies
    // just outside the large cone and is not lost in it.
    place(tipTranslation_, p - force * (ht * 0.5 * 0.999));
    place(markerTranslation_, p - force * hc);
    // This equals p - force * (hc + hs / 2): with hc 3 and hs 7 the shaft's centre is 6.5 behind
    // the point, and the shaft runs from 3, the cone's base, to 10.
    place(shaftTranslation_, p - force * (hc / 2) - force * ((hc + hs) / 2));

    // The arms stay inside the rim of the base: for a radius of 2, m is 1.98 and n 0.198, so the
    // outer corners are 1.99 from the centre. The small z lifts the plus off the base.
    const auto m = static_cast<float>(0.99 * cone_->bottomRadius.getValue());
    const float n = 0.1f * m;
    const float z = 0.0001f;
    const float plus[12][2] = {{-n, -m}, {n, -m}, {n, -n}, {m, -n}, {m, n},   {n, n},
                               {n, m},   {-n, m}, {-n, n}, {-m, n}, {-m, -n}, {-n, -n}};
    markerCoordinates_->point.setNum(12);
    for (int i = 0; i < 12; ++i)
        markerCoordinates_->point.set1Value(i, plus[i][0], plus[i][1], z);
}

} // namespace so
