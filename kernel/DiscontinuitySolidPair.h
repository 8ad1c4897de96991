#pragma once

namespace clf {

class Object;
class Solid;

// A discontinuity paired with a solid, kept by the end points of line
// contacts; neither is owned.
class DiscontinuitySolidPair {
public:
    explicit DiscontinuitySolidPair(Object* discontinuity) : discontinuity_(discontinuity) {}
    virtual ~DiscontinuitySolidPair() = default;

    Object* discontinuity() const { return discontinuity_; }
    Solid* solid() const { return solid_; }
    void setSolid(Solid* solid) { solid_ = solid; }

private:
    Object* discontinuity_;
    Solid* solid_ = nullptr;
};

} // namespace clf
