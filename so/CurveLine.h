#pragma once

#include "so/Drawn.h"

#include <vector>

class SoComplexity;
class SoCoordinate4;
class SoDrawStyle;
class SoNurbsCurve;
class SoSeparator;

namespace clf {
class CurveLine;
}

namespace so {

// The scene object of a curve line: one Bezier curve whose control points
// are the model's points. With three points whose middle one lies equally
// far from both ends the middle one is weighted so that the curve is the
// circular arc the two legs touch. Without points it stays unbuilt.
class CurveLine : public Drawn<Shape> {
public:
    explicit CurveLine(clf::CurveLine* line);
    CurveLine(const CurveLine&) = delete;
    CurveLine& operator=(const CurveLine&) = delete;
    ~CurveLine() override;

    virtual clf::CurveLine* curveLine() const;
    void build() override;
    void update() override;
    // The line colours of the settings.
    void loadColors() override;

    SoSeparator* separator() const { return separator_; }
    SoDrawStyle* lineStyle() const { return lineStyle_; }
    SoCoordinate4* coordinates() const { return coordinates_; }
    SoNurbsCurve* curve() const { return curve_; }

private:
    SoComplexity* complexity_ = nullptr;
    SoCoordinate4* coordinates_ = nullptr;
    SoNurbsCurve* curve_ = nullptr;
    SoDrawStyle* lineStyle_ = nullptr;
    SoSeparator* separator_;
};

} // namespace so
