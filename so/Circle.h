#pragma once

#include "so/Drawn.h"

class SoCylinder;
class SoRotation;
class SoSeparator;
class SoTranslation;

namespace clf {
class Circle;
}

namespace so {

// The scene object of a circle: a flat disc at its centre, as high as the
// facet's thickness (0 when that is no number), lying in the x-y plane.
class Circle : public Drawn<Facet> {
public:
    explicit Circle(clf::Circle* circle);
    Circle(const Circle&) = delete;
    Circle& operator=(const Circle&) = delete;
    ~Circle() override;

    virtual clf::Circle* circle() const;
    void build() override;
    void update() override;

    SoSeparator* separator() const { return separator_; }
    SoCylinder* cylinderNode() const { return cylinder_; }
    SoTranslation* translation() const { return translation_; }
    SoRotation* rotation() const { return rotation_; }

private:
    SoCylinder* cylinder_ = nullptr;
    SoTranslation* translation_ = nullptr;
    SoSeparator* separator_;
    SoRotation* rotation_ = nullptr;
};

} // namespace so
