#pragma once

#include "shape/area/LoadingFunction.h"

namespace clf {

// A load line with the integrals of the region between it and the x axis:
// area, x-moment and y-moment from the left end up to x.
class LoadingAreaFunction : public LoadingFunction {
public:
    LoadingFunction* clone() const override;
    void setValue(double value) override { value_ = value; }
    double value() const { return value_; }

    LoadMoments loadMoments(double x1, double y1, double x2, double y2, const LoadMoments& m1,
                            const LoadMoments& m2, bool withYMoment) const override;
    LoadMoments loadBetween(double x1, double y1, double x2, double y2, bool withYMoment) const override;
    // Positive when (x, y) lies below the line, 0 inside a jump.
    double valueAt(double x, double y) const override;
    LoadMoments valuesAt(double x, LoadMoments& out1, LoadMoments& out2, bool strict) const override;
    void setUpperLine(const geometry::PolyLine& polyLine) override;
    // Throws 1024 for a line of one break point.
    void areaUnderLine() override;

private:
    double value_ = 0.0;
};

} // namespace clf
