#pragma once

#include "geometry/Vector.h"
#include "shape/scene/Arrow.h"
#include "so/Drawn.h"

#include <array>
#include <vector>

class SoCone;
class SoCylinder;
class SoRotationXYZ;
class SoSeparator;
class SoTranslation;

namespace clf {
class BaseLoad;
class Shape;
}

namespace so {

// The sizes of every load arrow: fractions of the current project's diagonal
// D (1 without a project) times the arrow settings. With g = arrowScale x D x
// 0.175: cone height arrowConeHeight x g, cone radius arrowConeRadius x g,
// shaft radius arrowCylinderRadius x g, shaft length arrowCylinderHeight x g x 0.2.
struct ArrowSizes {
    double coneHeight = 0.0;
    double coneRadius = 0.0;
    double shaftRadius = 0.0;
    double shaftLength = 0.0;
    double length() const { return coneHeight + shaftLength; }
    static ArrowSizes current();
};

// The three angles about x, y and z, applied in that order, that turn a
// cone's +y axis onto the force.
std::array<double, 3> arrowAngles(const geometry::Vector& force);
// The force of a load in global components: turned into the frame of the
// straight line it acts on when it uses local coordinates, global otherwise.
geometry::Vector globalForce(const clf::BaseLoad& load);

// The arrow of an attached load drawn with Coin: a cone whose apex touches
// the anchor and a shaft behind it. The load's own scene object is a master
// that draws nothing; the shape the load acts on clones it once per place,
// and each copy hangs in the loads group of the current project scene until
// its shape or its master releases it.
class DrawnArrow : public Drawn<Arrow> {
public:
    // A master for the load (null: a template that draws nothing).
    explicit DrawnArrow(clf::Object* load = nullptr);
    DrawnArrow(const DrawnArrow& other);
    DrawnArrow& operator=(const DrawnArrow&) = delete;
    // A master deletes its copies and takes them out of the loaded shape's markers.
    ~DrawnArrow() override;

    Annotation* clone() const override { return new DrawnArrow(*this); }
    virtual clf::Object* load() const { return object(); }
    void build() override;
    void update() override;
    // Sizes, direction and place from the load; all sizes 0 for a zero force.
    virtual void updateGeometry();
    void highlight() override;
    void unhighlight() override;

    DrawnArrow* master() const { return master_; }
    const std::vector<DrawnArrow*>& copies() const { return copies_; }
    SoSeparator* arrowSeparator() const { return arrowSeparator_; }
    SoCone* cone() const { return cone_; }
    SoCylinder* shaft() const { return shaft_; }
    SoTranslation* coneTranslation() const { return coneTranslation_; }
    SoTranslation* shaftTranslation() const { return shaftTranslation_; }
    // 0 about x, 1 about y, 2 about z, of the cone (the shaft's turn the same).
    SoRotationXYZ* coneRotation(int axis) const { return coneRotations_.at(axis); }

private:
    void makeNodes();

    // The shape the load acted on at the last update: the holder of the copies.
    clf::Shape* loadedShape_ = nullptr;
    DrawnArrow* master_ = nullptr;
    std::vector<DrawnArrow*> copies_;
    SoSeparator* arrowSeparator_ = nullptr;
    SoSeparator* coneSeparator_ = nullptr;
    SoSeparator* shaftSeparator_ = nullptr;
    SoTranslation* coneTranslation_ = nullptr;
    SoTranslation* shaftTranslation_ = nullptr;
    std::array<SoRotationXYZ*, 3> coneRotations_{};
    std::array<SoRotationXYZ*, 3> shaftRotations_{};
    SoCone* cone_ = nullptr;
    SoCylinder* shaft_ = nullptr;
};

} // namespace so
