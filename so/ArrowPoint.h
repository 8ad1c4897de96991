#pragma once

#include "so/Drawn.h"

#include <array>

class SoBaseColor;
class SoComplexity;
class SoCone;
class SoCoordinate3;
class SoCylinder;
class SoIndexedFaceSet;
class SoRotationXYZ;
class SoSeparator;
class SoShapeHints;
class SoTranslation;

namespace so {

// The arrow of a point load: a cone whose apex touches the load's point and
// a shaft behind it in the shape's colour, a small dark cone over the apex
// and a dark plus lying flat on the cone's base, which shows the load in a
// plan view. The plus has no coordinates before the first non-zero force.
class ArrowPoint : public Drawn<Shape> {
public:
    explicit ArrowPoint(clf::Object* load);
    ArrowPoint(const ArrowPoint&) = delete;
    ArrowPoint& operator=(const ArrowPoint&) = delete;
    ~ArrowPoint() override;

    virtual clf::Object* load() const { return object(); }
    void build() override;
    void update() override;

    SoSeparator* separator() const { return separator_; }
    SoCone* cone() const { return cone_; }
    SoCone* tip() const { return tip_; }
    SoCylinder* shaft() const { return shaft_; }
    SoTranslation* coneTranslation() const { return coneTranslation_; }
    SoTranslation* tipTranslation() const { return tipTranslation_; }
    SoTranslation* markerTranslation() const { return markerTranslation_; }
    SoTranslation* shaftTranslation() const { return shaftTranslation_; }
    SoCoordinate3* markerCoordinates() const { return markerCoordinates_; }
    SoBaseColor* darkColor() const { return dark_; }

private:
    SoSeparator* separator_;
    SoComplexity* complexity_ = nullptr;
    SoSeparator* tipSeparator_ = nullptr;
    SoSeparator* markerSeparator_ = nullptr;
    SoSeparator* coneSeparator_ = nullptr;
    SoSeparator* shaftSeparator_ = nullptr;
    SoTranslation* tipTranslation_ = nullptr;
    SoTranslation* markerTranslation_ = nullptr;
    SoTranslation* coneTranslation_ = nullptr;
    SoTranslation* shaftTranslation_ = nullptr;
    std::array<SoRotationXYZ*, 3> rotations_{};
    SoBaseColor* dark_ = nullptr;
    SoCone* tip_ = nullptr;
    SoShapeHints* markerHints_ = nullptr;
    SoCoordinate3* markerCoordinates_ = nullptr;
    SoIndexedFaceSet* marker_ = nullptr;
    SoCone* cone_ = nullptr;
    SoCylinder* shaft_ = nullptr;
};

} // namespace so
