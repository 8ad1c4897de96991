#pragma once

#include "so/Drawn.h"

class SoSeparator;
class SoSphere;
class SoTranslation;

namespace clf {
class Sphere;
}

namespace so {

// The scene object of a model sphere: a Coin sphere at its centre.
class Sphere : public Drawn<Shape> {
public:
    explicit Sphere(clf::Sphere* sphere);
    Sphere(const Sphere&) = delete;
    Sphere& operator=(const Sphere&) = delete;
    ~Sphere() override;

    virtual clf::Sphere* sphere() const;
    void build() override;
    void update() override;

    SoSeparator* separator() const { return separator_; }
    SoSphere* sphereNode() const { return sphere_; }
    SoTranslation* translation() const { return translation_; }

private:
    SoSphere* sphere_ = nullptr;
    SoTranslation* translation_ = nullptr;
    SoSeparator* separator_;
};

} // namespace so
