#pragma once

#include "geometry/Vector.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

namespace eng {

class PhysicalDefinition;

// The default properties a zone builder gives a new zone of one dimension:
// the nodal resolution of its region and a physical definition (not owned).
// The support code is stored and edited only; it never reaches a zone.
// Shown in the property editor only; nothing of it is written to a file.
class ZoneProperties : public clf::Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(ZoneProperties)

public:
    // Resolution (1, 1, 1), no definition, support code 0.
    ZoneProperties();
    // Resolution (0, 0, 0).
    explicit ZoneProperties(clf::PrototypeTag tag);
    ZoneProperties(const ZoneProperties&) = delete;

    static void declareAttributes();

    virtual clf::XmlIOList* memberList() { return nullptr; }

    // Stored rounded half away from zero to ten decimals: 1/3 is kept as
    // 0.3333333333, 5e-11 as 1e-10.
    void setResolution(const geometry::Vector& resolution);
    geometry::Vector resolution() const { return resolution_; }
    // One component, kept with all its digits (the editor's rows).
    double resolutionX() const { return resolution_.x(); }
    double resolutionY() const { return resolution_.y(); }
    double resolutionZ() const { return resolution_.z(); }
    void setResolutionX(const double& value) { resolution_.setX(value); }
    void setResolutionY(const double& value) { resolution_.setY(value); }
    void setResolutionZ(const double& value) { resolution_.setZ(value); }
    PhysicalDefinition* physicalDefinition() const { return definition_; }
    void setPhysicalDefinition(PhysicalDefinition* definition) { definition_ = definition; }
    int supportCode() const { return supportCode_; }
    void setSupportCode(const int& code) { supportCode_ = code; }

private:
    geometry::Vector resolution_{1.0, 1.0, 1.0};
    PhysicalDefinition* definition_ = nullptr;
    int supportCode_ = 0;
};

} // namespace eng
