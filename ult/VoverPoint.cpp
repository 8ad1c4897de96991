/*
 * Lets a force point poll its materials: one pass finds the governing vover ratio, the other has
 * each material add a constraint list. Both passes walk the same container and skip null entries.
 */
#include "ult/VoverPoint.h"

#include <cmath>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ult::VoverPoint, ult::ForcePoint)

namespace ult {

VoverPoint::ConstraintLists::ConstraintLists(clf::Object* owner)
    : Container<ConstraintList>(owner, clf::String(QStringLiteral("Constraint lists")), false)
{
}

QString VoverPoint::ConstraintLists::xmlTag() const { return QStringLiteral("Constraint_lists_container"); }

VoverPoint::VoverPoint()
    : materials_(new Container<Material>(this, clf::String(QStringLiteral("Materials")), false))
    , constraintLists_(new ConstraintLists(this))
{
    level_.containers().append(materials_);
    level_.containers().append(constraintLists_);
}

// Leaves both containers null, which is why the passes below test materials_ first.
VoverPoint::VoverPoint(clf::PrototypeTag tag)
    : ForcePoint(tag)
{
}

// The materials and lists are not the point's: only their containers go.
VoverPoint::~VoverPoint()
{
    // Unlisted before deletion, so the level keeps no pointers to deleted containers.
    level_.containers().clear();
    delete materials_;
    delete constraintLists_;
}

double VoverPoint::voverRatio()
{
    double ratio = 1.0;
    if (!materials_)
        return ratio;
    for (int i = 0; i < materials_->count(); ++i) {
        Material* material = materials_->at(i);
        if (!material)
            continue;
        const double value = material->voverRatio(this);
        // Ratios 0.8, 1.3 and 1.1 give 1.3; 0.8 alone leaves the starting 1.0.
        if (value > ratio)
            ratio = value;
    }
    return ratio;
}

void VoverPoint::addConstraintLists()
{
    if (!materials_)
        return;
    for (int i = 0; i < materials_->count(); ++i)
        if (Material* material = materials_->at(i))
            material->addConstraintList(this);
}

} // namespace ult
