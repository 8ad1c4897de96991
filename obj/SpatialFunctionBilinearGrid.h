#pragma once

#include "area/SpatialFunction.h"

#include <vector>

namespace clf {

// Bilinear interpolation between the values at the points of a regular
// grid, integrated exactly cell by cell along straight segments. Built from
// values[c][r], the value at (xOrigin + c dx, yOrigin + r dy); either
// spacing may be negative. Internally the grid is normalised so that x and y
// grow with the cell indices. Fewer than 2 or more than 999 points in a
// direction, a zero spacing or a number that is not finite leave it unbuilt:
// every value is 0 and every line integral false.
class SpatialFunctionBilinearGrid : public SpatialFunction {
public:
    static constexpr int maximumPoints = 999;

    SpatialFunctionBilinearGrid(std::vector<std::vector<double>> values, int nx, int ny, double xOrigin,
                                double yOrigin, double dx, double dy);
    ~SpatialFunctionBilinearGrid() override;

    // Whether the geometry was usable.
    bool isBuilt() const { return built_; }
    // The grid's geometry can make a function.
    static bool isUsable(int nx, int ny, double xOrigin, double yOrigin, double dx, double dy);

    using SpatialFunction::value;
    // 0 outside the bounding rectangle by more than the framework's tolerance.
    double value(double x, double y, double z) const override;
    // False with zero outputs when an end lies outside the rectangle (exactly);
    // the moment is taken about the middle, from the first end towards the second.
    bool lineIntegral(double& integral, double& moment, double x1, double y1, double z1, double x2, double y2,
                      double z2) const override;
    double resolution() const override;

    double minX() const { return minX_; }
    double minY() const { return minY_; }
    double maxX() const { return maxX_; }
    double maxY() const { return maxY_; }

private:
    struct Cell {
        int i = 0;
        int j = 0;
    };
    Cell cellOf(double x, double y) const;
    // The integral I and first moment M over a sub-segment of length e in
    // cell (i, j), starting at offsets (a, b) with direction (c, d).
    void cellIntegral(const Cell& cell, double a, double b, double c, double d, double e, double& integral,
                      double& moment) const;

    bool built_ = false;
    std::vector<std::vector<double>> cornerValue_;
    std::vector<std::vector<double>> slopeX_;
    std::vector<std::vector<double>> slopeY_;
    std::vector<std::vector<double>> twist_;
    double originX_ = 0.0;
    double originY_ = 0.0;
    double minX_ = 0.0;
    double minY_ = 0.0;
    double maxX_ = 0.0;
    double maxY_ = 0.0;
    double spacingX_ = 0.0;
    double spacingY_ = 0.0;
    int nx_ = 0;
    int ny_ = 0;
};

} // namespace clf
