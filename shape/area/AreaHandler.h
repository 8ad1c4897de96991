#pragma once

#include "geometry/LoadMoments.h"
#include "shape/area/AreaValues.h"

#include <memory>
#include <vector>

namespace geometry {
class Point;
}

namespace clf {

class LoadingAreaFunction;

// Integrates along x the area under one subzone's upper chain. A handler
// made without a polygon answers zeros everywhere.
class AreaHandler {
public:
    AreaHandler();
    AreaHandler(const AreaHandler&) = delete;
    AreaHandler& operator=(const AreaHandler&) = delete;
    ~AreaHandler();

    // The cumulative area, x-moment and y-moment at x.
    AreaValues valuesAt(double x) const;
    // Shifts the integrals so that they equal the given ones at x.
    void addOffset(double x, double area, double xMoment, double yMoment);
    // Throws "Mismatch in loadmoments in AreaHandler." when the first load
    // function disagrees with the area function.
    void checkLoadMoments() const;
    // One record per load function, at x.
    std::vector<LoadMoments> loadMomentsAt(double x) const;
    // Loads the upper chain of the polygon through the points; throws 1017
    // when the chain is not monotonic in x.
    void setPolygon(const std::vector<geometry::Point>& points);

    // One per load, owned; nothing here fills it.
    std::vector<std::unique_ptr<LoadingAreaFunction>>& functions() { return functions_; }
    const LoadingAreaFunction& areaFunction() const { return *area_; }

private:
    std::vector<std::unique_ptr<LoadingAreaFunction>> functions_;
    std::unique_ptr<LoadingAreaFunction> area_;
};

} // namespace clf
