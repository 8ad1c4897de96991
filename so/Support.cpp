#include "so/Support.h"

#include "kernelObj/KernelHooks.h"
#include "obj/BaseSupport.h"
#include "shape/Shape.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTranslation.h>

#include <cmath>

namespace so {

Support::Support(clf::BaseSupport* support) : support_(support)
{
    SoDB::init();
    root_ = new SoSeparator;
    root_->ref();
    switch_ = new SoSwitch;
    switch_->whichChild = SO_SWITCH_ALL;
    root_->addChild(switch_);
    auto* color = new SoBaseColor;
    color->rgb.setValue(0.0f, 0.0f, 1.0f);
    switch_->addChild(color);
    position_ = new SoTranslation;
    switch_->addChild(position_);
    // A cone points along +y: turned onto x and z, kept for y.
    const struct {
        SoRotationXYZ::Axis axis;
        float angle;
    } turns[] = {{SoRotationXYZ::Z, static_cast<float>(-M_PI / 2)}, {SoRotationXYZ::Z, 0.0f},
                 {SoRotationXYZ::X, static_cast<float>(M_PI / 2)}};
    for (int axis = 0; axis < 3; ++axis) {
        auto* group = new SoSeparator;
        auto* turn = new SoRotationXYZ;
        turn->axis = turns[axis].axis;
        turn->angle = turns[axis].angle;
        group->addChild(turn);
        cones_[axis] = new SoCone;
        group->addChild(cones_[axis]);
        switch_->addChild(group);
    }
    update();
}

Support::~Support()
{
    root_->unref();
}

float Support::height(int axis) const
{
    return cones_.at(axis)->height.getValue();
}

float Support::radius(int axis) const
{
    return cones_.at(axis)->bottomRadius.getValue();
}

void Support::update()
{
    if (!support_ || clf::kernelHooks().isReadingFile())
        return;
    const bool fixed[] = {support_->isXFixed(), support_->isYFixed(), support_->isZFixed()};
    for (int axis = 0; axis < 3; ++axis) {
        cones_[axis]->height = fixed[axis] ? coneHeight : 0.0f;
        cones_[axis]->bottomRadius = fixed[axis] ? coneRadius : 0.0f;
    }
    if (clf::Shape* shape = support_->shape()) {
        const geometry::Point at = shape->centroid();
        if (std::isfinite(at.x()) && std::isfinite(at.y()) && std::isfinite(at.z()))
            position_->translation.setValue(static_cast<float>(at.x()), static_cast<float>(at.y()),
                                            static_cast<float>(at.z()));
    }
}

void Support::show()
{
    shown_ = true;
    switch_->whichChild = SO_SWITCH_ALL;
}

void Support::hide()
{
    shown_ = false;
    switch_->whichChild = SO_SWITCH_NONE;
}

} // namespace so
