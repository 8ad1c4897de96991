#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

namespace clf {

class SpatialFunction;

// Values that vary over the plane. The project holds them in its
// "spatialValues" container and other objects refer to them by key (a
// masonry material's override stresses); the kinds of values derive from it.
// A plain object makes no function; its switch says whether it is in use.
class SpatialValues : public Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(SpatialValues)

public:
    SpatialValues();
    explicit SpatialValues(PrototypeTag tag);
    // A fresh key and no parent: the copy goes where its maker puts it.
    SpatialValues(const SpatialValues& other);
    SpatialValues& operator=(const SpatialValues&) = delete;
    ~SpatialValues() override;

    static void declareAttributes();

    // No notice, no redraw: callers redraw what they need.
    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }
    double test() const { return test_; }

    virtual XmlIOList* memberList() { return &level_.containers(); }
    // A new function of the values, owned by the caller (release()); none here.
    virtual SpatialFunction* createSpatialFunction() const { return nullptr; }

    // A plain object stays where it is: the generic delete leaves it alone.
    void deleteObject() override {}

private:
    bool isEnabled_ = true;
    double test_ = 0.9;
};

} // namespace clf
