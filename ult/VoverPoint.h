#pragma once

#include "ult/ConstraintList.h"
#include "ult/ForcePoint.h"
#include "ult/Material.h"

#include "kernelObj/Container.h"

namespace ult {

// A force point with materials whose vover conditions apply at it, and the
// constraint lists those materials made for it. The point owns its two
// containers, not what they hold.
class VoverPoint : public ForcePoint
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(VoverPoint)

public:
    // The lists' container: written as "Constraint_lists_container", since
    // an element name may hold no blank.
    class ConstraintLists : public Container<ConstraintList> {
    public:
        ConstraintLists(clf::Object* owner);
        QString xmlTag() const override;
    };

    VoverPoint();
    explicit VoverPoint(clf::PrototypeTag tag);
    VoverPoint(const VoverPoint&) = delete;
    ~VoverPoint() override;

    static void declareAttributes() {}

    // The largest ratio of its materials, never below 1.0; NaN never wins.
    virtual double voverRatio();
    // Every material adds its list for this point, in container order.
    virtual void addConstraintLists();

    Container<Material>* materials() const { return materials_; }
    Container<ConstraintList>* constraintLists() const { return constraintLists_; }

    clf::XmlIOList* memberList() override { return ForcePoint::containers(); }

private:
    Container<Material>* materials_ = nullptr;
    ConstraintLists* constraintLists_ = nullptr;
};

} // namespace ult
