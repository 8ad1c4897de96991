#pragma once

#include "so/Shape.h"

namespace so {

// The scene object of a facet as the model sees it: the drawing thickness
// and its factor. Coin-free; the scene-object library draws from them.
class Facet : public Shape {
public:
    // Stores the thickness and redraws.
    virtual void setThickness(double thickness)
    {
        thickness_ = thickness;
        update();
    }
    virtual double thickness() const { return thickness_; }
    virtual void setThicknessFactor(double factor) { thicknessFactor_ = factor; }
    virtual double thicknessFactor() const { return thicknessFactor_; }

private:
    double thickness_ = 2500.0;
    double thicknessFactor_ = 1.0;
};

} // namespace so
