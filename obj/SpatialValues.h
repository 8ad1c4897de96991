#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

namespace clf {

// Values that vary over the plane. The project holds them in its
// "spatialValues" container and other objects refer to them by key (a
// masonry material's override stresses); the kinds of values derive from it.
class SpatialValues : public Object
{
    CLF_OBJECT_CLASS(SpatialValues)

public:
    SpatialValues();
    explicit SpatialValues(PrototypeTag tag);
    // A fresh key and no parent: the copy goes where its maker puts it.
    SpatialValues(const SpatialValues& other);
    SpatialValues& operator=(const SpatialValues&) = delete;
    ~SpatialValues() override;

    static void declareAttributes();

    XmlIOList* containers() override { return &level_.containers(); }
    XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }

private:
    ClassLevel level_{QStringLiteral("clf::SpatialValues")};
};

} // namespace clf
