#pragma once

#include "so/Drawn.h"

class SoCylinder;
class SoRotation;
class SoSeparator;
class SoTranslation;

namespace clf {
class Cylinder;
}

namespace so {

// The scene object of a model cylinder: a Coin cylinder at its centre, stood
// up by a turn of 1.57 about x.
class Cylinder : public Drawn<Shape> {
public:
    static constexpr float turn = 1.57f;

    explicit Cylinder(clf::Cylinder* cylinder);
    Cylinder(const Cylinder&) = delete;
    Cylinder& operator=(const Cylinder&) = delete;
    ~Cylinder() override;

    virtual clf::Cylinder* cylinder() const;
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
