#pragma once

#include "so/Shape.h"

namespace so {

// The scene object of a facet as the model sees it: the drawing thickness
// and the factor derived classes multiply it by. Coin-free; the
// scene-object library draws from them.
class Facet : public Shape {
public:
    Facet() = default;
    explicit Facet(clf::Object* object) : Shape(object) {}

    // Stores the thickness and redraws.
    virtual void setThickness(const double& thickness)
    {
        thickness_ = thickness;
        update();
    }
    virtual double thickness() const { return thickness_; }
    // Does not redraw: the caller sets the thickness next or updates.
    virtual void setThicknessFactor(const double& factor) { thicknessFactor_ = factor; }
    virtual double thicknessFactor() const { return thicknessFactor_; }

private:
    double thickness_ = 0.0;
    double thicknessFactor_ = 1.0;
};

} // namespace so
