#pragma once

#include <vector>

namespace geometry {
class Point;
}

namespace clf {

// A load total with its first moments, and for a record taken at one
// abscissa the loading function's value there. Strip records hold the load
// between a chord and the function with moments about the chord's midpoint.
class LoadMoments
{
public:
    LoadMoments() = default;
    LoadMoments(const double& force, const double& xMoment, const double& yMoment);
    LoadMoments(const double& x0, const double& y0, const double& x1, const double& y1,
                const LoadMoments& start, const LoadMoments& end, bool withYMoment);
    LoadMoments(const geometry::Point& p0, const geometry::Point& p1,
                const LoadMoments& start, const LoadMoments& end, bool withYMoment);
    explicit LoadMoments(const std::vector<LoadMoments>& list);

    void clear();

    void setValue(const double& v) { value_ = v; }
    void setLeftValue(const double& v) { leftValue_ = v; }
    void setRightValue(const double& v) { rightValue_ = v; }
    void setForce(const double& v) { force_ = v; }
    void setXMoment(const double& v) { xMoment_ = v; }
    void setYMoment(const double& v) { yMoment_ = v; }

    double value() const { return value_; }
    double leftValue() const { return leftValue_; }
    double rightValue() const { return rightValue_; }
    double force() const { return force_; }
    double xMoment() const { return xMoment_; }
    double yMoment() const { return yMoment_; }

private:
    double value_ = 0.0;
    double leftValue_ = 0.0;
    double rightValue_ = 0.0;
    double force_ = 0.0;
    double xMoment_ = 0.0;
    double yMoment_ = 0.0;
};

} // namespace clf
