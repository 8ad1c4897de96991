#pragma once

#include "so/Drawn.h"

class SoCoordinate4;
class SoDrawStyle;
class SoNurbsCurve;
class SoSeparator;

namespace clf {
class SingleArc;
}

namespace so {

// The scene object of a model single arc: an exact rational quadratic curve
// of three spans, anticlockwise about the arc's centre from its first point
// to its last; an arc that is not well defined keeps its previous curve.
class SingleArc : public Drawn<Shape> {
public:
    explicit SingleArc(clf::SingleArc* arc);
    SingleArc(const SingleArc&) = delete;
    SingleArc& operator=(const SingleArc&) = delete;
    ~SingleArc() override;

    virtual clf::SingleArc* singleArc() const;
    void build() override;
    void update() override;
    // The line colours of the settings.
    void loadColors() override;

    SoSeparator* separator() const { return separator_; }
    SoDrawStyle* lineStyle() const { return lineStyle_; }
    SoCoordinate4* coordinates() const { return coordinates_; }
    SoNurbsCurve* curve() const { return curve_; }

private:
    SoSeparator* separator_;
    SoDrawStyle* lineStyle_ = nullptr;
    SoCoordinate4* coordinates_ = nullptr;
    SoNurbsCurve* curve_ = nullptr;
};

} // namespace so
