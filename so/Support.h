#pragma once

#include "shape/scene/Annotation.h"
#include "so/Drawn.h"

#include <array>

class SoCone;
class SoRotation;
class SoSeparator;
class SoTranslation;

namespace clf {
class BaseSupport;
}

namespace so {

// The symbol of a support: one cone for each restrained translation, cone 0
// along +x, 1 along +y, 2 along +z, each with its apex at the anchor; a free
// direction's cone has height and radius 0. The sizes are the settings
// supportConeHeight and supportConeRadius in model units, not scaled with
// the model. A support's own scene object stands at its shape; a scene
// point places the one it hatches with. The root stays in the supports
// group of the current project scene while the symbol exists.
class Support : public Drawn<Annotation> {
public:
    explicit Support(clf::Object* support);
    Support(const Support& other);
    Support& operator=(const Support&) = delete;
    ~Support() override;

    Annotation* clone() const override { return new Support(*this); }
    // The model support while it exists: a point keeps its symbol after the
    // zone that hatched it released the support.
    clf::Object* object() const override;
    virtual clf::BaseSupport* support() const;
    void build() override;
    void update() override;
    virtual void updateGeometry();
    // The scene object a pick on the cones leads to (a scene point hatched with it).
    void setPickTarget(Shape* target);

    // The drawn cone of an axis (0 x, 1 y, 2 z).
    float height(int axis) const;
    float radius(int axis) const;
    SoSeparator* supportSeparator() const { return separator_; }
    SoCone* cone(int axis) const { return cones_.at(axis); }
    SoTranslation* position() const { return position_; }

private:
    void makeNodes();
    void finishConstruction();

    SoSeparator* separator_ = nullptr;
    SoTranslation* position_ = nullptr;
    std::array<SoSeparator*, 3> directions_{};
    std::array<std::array<SoRotation*, 3>, 3> rotations_{};
    std::array<SoTranslation*, 3> translations_{};
    std::array<SoCone*, 3> cones_{};
};

} // namespace so
