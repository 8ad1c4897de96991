#pragma once

#include "shape/scene/Shape.h"

namespace so {

// The upper limit of the colour scale when facets are shaded by value,
// process-wide; the slider's deformed view sets it.
inline double colourScaleLimit = 1.0;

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
    // The width of drawn lines (scene lines); nothing for other facets.
    virtual void setLineWidth(const double& /*width*/) {}

private:
    double thickness_ = 0.0;
    double thicknessFactor_ = 1.0;
};

} // namespace so
