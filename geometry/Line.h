#pragma once

#include "geometry/Point.h"
#include "geometry/Shape.h"
#include "geometry/Vector.h"

#include <vector>

namespace geometry {

// Process-wide switch of the line validity checks, on at start. The project
// reader turns it off while it reads a file.
extern bool lineDefinitionCheck;

// Interface of every line kind: two end points held by pointer and the
// parameter t in [0, 1] from the first to the last point.
class Line : public Shape
{
public:
    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() override;

    Point* firstPoint() const { return firstPoint_; }
    Point* lastPoint() const { return lastPoint_; }
    bool sharesPoints() const { return sharesPoints_; }

    virtual void copy(const Line& other);
    virtual bool isStraightLine() const { return false; }
    virtual bool isCurve() const { return false; }
    virtual bool isOtherLineType() const { return false; }
    virtual bool isPolyLine() const { return false; }
    virtual bool isDefined() const;
    virtual bool isConstructionLine() const { return false; }
    virtual void setFirstPoint(Point* point);
    virtual void copyFirstPoint(const Point& point);
    virtual void setLastPoint(Point* point);
    virtual void copyLastPoint(const Point& point);
    virtual double length() const = 0;
    virtual Vector tangent(double t) const;
    virtual Point point(double t) const;
    virtual void points(std::vector<Point>& out) const;
    virtual double isAbovePoint(const Point& p, bool& inRange, bool& atEnd) const;
    virtual void setFirstTangent(const Vector* tangent);
    virtual void setFirstTangent(const Vector& tangent);
    virtual Vector firstTangent() const;
    virtual void setLastTangent(const Vector* tangent);
    virtual void setLastTangent(const Vector& tangent);
    virtual Vector lastTangent() const;
    virtual Line* subLine(double t1, double t2) const; // owned by the caller
    virtual void dividePoints(int n, std::vector<Point>& out) const;
    virtual void divideNewPoints(int n, std::vector<Point*>& out) const; // owned by the caller
    virtual void divideLines(int n, std::vector<Line*>& out) const;     // owned by the caller
    virtual void scale(const Point* centre, const double& factor);
    virtual void scale(const Point& centre, const double& factor);
    virtual void rotate(const Line* axis, const double& angle);
    virtual void rotate(const Line& axis, const double& angle);
    virtual void rotate(const Point* centre, const Vector* axis, const double& angle);
    virtual void rotate(const Point& centre, const Vector& axis, const double& angle);
    virtual void translate(const Vector* v);
    virtual void translate(const Vector& v);
    virtual double distance(const Point& p, Point& foot) const;
    virtual bool parameterOf(const Point& p, double& t) const;
    virtual Point* reverse();

protected:
    // Throws "The Line is invalid" unless the line is defined.
    void requireDefined() const;

    Point* firstPoint_ = nullptr;
    Point* lastPoint_ = nullptr;
    bool sharesPoints_ = false;
    mutable bool defined_ = false;
};

} // namespace geometry
