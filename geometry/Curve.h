#pragma once

#include "geometry/Point.h"
#include "geometry/Vector.h"

#include <memory>
#include <utility>
#include <vector>

namespace geometry {

class Line;

// A parameter along a curve and a new point there, owned by the receiver.
using ParameterPoint = std::pair<double, Point*>;
using ParameterPointList = std::vector<ParameterPoint>;

// Interface of the exact-geometry curves (single arcs and chains of arcs).
// The middle point is a cache refreshed by midPoint(); a middle point installed
// by setMidPoint belongs to whoever installed it.
class Curve
{
public:
    Curve();
    Curve(const Curve&) = delete;
    Curve& operator=(const Curve&) = delete;
    virtual ~Curve();

    virtual const Point* firstPoint() const = 0;
    virtual Point* firstPoint() = 0;
    virtual const Point* lastPoint() const = 0;
    virtual Point* lastPoint() = 0;
    virtual void setMidPoint(Point* point);
    virtual const Point* midPoint() const = 0;
    virtual Point* midPoint() = 0;
    virtual void translate(const Vector& v) = 0;
    virtual void assign(const Line& line) = 0;
    virtual void dividePoints(int n, ParameterPointList& out) const = 0;
    virtual Curve* offset(double distance) const = 0; // owned by the caller
    virtual void setSpanAndRise(double span, double rise, bool fromFirst) = 0;
    virtual Vector firstTangent() const = 0;
    virtual Vector lastTangent() const = 0;
    virtual double chord() const = 0;
    virtual double length() const = 0;
    virtual double rise() const = 0;
    // Points (owned by the caller) at the sorted union of both parameter lists,
    // leaving out parameters within the tolerance of their predecessor; answers
    // the parameters kept.
    virtual std::vector<double> pointsAtParameters(std::vector<Point*>& out, const std::vector<double>& a,
                                                   const std::vector<double>& b) const = 0;

    // The middle point pointer as stored, without refreshing it.
    Point* storedMidPoint() const { return midPoint_; }

protected:
    struct NoMidPoint {};
    explicit Curve(NoMidPoint);

    // The middle point, made at the origin when there is none.
    Point* ensureMidPoint() const;
    // Makes the middle point a copy of p, held by this curve.
    void copyMidPoint(const Point& p) const;

    mutable Point* midPoint_ = nullptr;

private:
    // The middle points this curve made; kept until the curve goes, since a
    // caller may still hold one after another middle point was installed.
    mutable std::vector<std::unique_ptr<Point>> ownMidPoints_;
};

// Sorted union of two parameter lists without exact duplicates; values that
// are not numbers are left out.
std::vector<double> mergedParameters(const std::vector<double>& a, const std::vector<double>& b);

// Moves p to q's coordinates without the coordinate hook and keeps p's
// attached list.
void placeAt(Point& p, const Point& q);

} // namespace geometry
