#pragma once

#include "geometry/Curve.h"
#include "geometry/Line.h"

#include <memory>
#include <vector>

namespace geometry {

// Deletes an arc's centre unless the arc holds one it does not own.
struct CentreRelease {
    bool owns = true;
    CentreRelease() = default;
    CentreRelease(std::default_delete<Point>) {}
    void operator()(Point* p) const
    {
        if (owns)
            delete p;
    }
};

// A circular arc: it turns from its first point about its unit normal, by the
// right-hand rule, through its angle in [0, 2π) to its last point. The arc
// owns its centre unless it was given one to share (setPointsSharingCentre);
// its end points follow the shared-points flag of Line.
class SingleArc : public Curve, public Line
{
public:
    // No points at all; not defined.
    SingleArc();
    // Blank on two adopted points (released by the arc) and a copy of the
    // centre, to be completed by an assignment.
    SingleArc(Point* first, Point* last, const Point& centre);
    // Through three shared points; collinear points leave the arc undefined.
    SingleArc(Point* first, Point* last, Point* middle);
    // Through copies of three points; collinear points leave the arc undefined.
    SingleArc(const Point& first, const Point& last, const Point& middle);
    // Through copies of three points; collinear points throw.
    SingleArc(const Point* first, const Point* last, const Point* middle);
    // From a shared first point with a start tangent to a shared last point.
    SingleArc(Point* first, const Vector& tangent, Point* last);
    // The same on copies of the points.
    SingleArc(const Point& first, const Vector& tangent, const Point& last);
    // From copies of first to last, arriving at last along the end tangent.
    SingleArc(const Point* first, const Point* last, const Vector& endTangent);
    // The same on shared points.
    SingleArc(Point* first, Point* last, const Vector& endTangent);
    // Turning a copy of first about the centre by the angle, in the plane
    // through the centre, the first point and the plan point.
    SingleArc(const Point& first, const Point& centre, double angle, const Point& planPoint);
    // The same from a shared first point. The new last point is left to the
    // chain that appends this arc and takes it as its end vertex.
    SingleArc(Point* first, const Point& centre, double angle, const Point& planPoint);
    explicit SingleArc(const SingleArc* source);
    SingleArc(const SingleArc& source);
    ~SingleArc() override;

    SingleArc& operator=(const SingleArc& source);
    bool operator==(const SingleArc& other) const;
    bool operator!=(const SingleArc& other) const { return !(*this == other); }

    // The centre, computed from the middle point first when it is missing.
    Point* centre() const;
    void setNormal(const Vector& normal) { normal_ = normal; }
    void setRadiusVector(const Vector& radiusVector) { radiusVector_ = radiusVector; }

    // Curve
    const Point* firstPoint() const override { return firstPoint_; }
    Point* firstPoint() override { return firstPoint_; }
    const Point* lastPoint() const override { return lastPoint_; }
    Point* lastPoint() override { return lastPoint_; }
    const Point* midPoint() const override;
    Point* midPoint() override;
    using Line::translate;
    void translate(const Vector& v) override;
    void assign(const Line& line) override;
    using Line::dividePoints;
    void dividePoints(int n, ParameterPointList& out) const override;
    Curve* offset(double distance) const override;
    void setSpanAndRise(double span, double rise, bool fromFirst) override;
    Vector firstTangent() const override;
    Vector lastTangent() const override;
    double chord() const override;
    double length() const override;
    double rise() const override;
    std::vector<double> pointsAtParameters(std::vector<Point*>& out, const std::vector<double>& a,
                                           const std::vector<double>& b) const override;

    // Arc operations
    virtual void setRadius(double radius);
    virtual double radius() const;
    virtual void setAngle(double angle);
    virtual double angle() const;
    virtual Vector normal() const;
    virtual Vector radiusVector() const;
    virtual void setCentre(Point* centre); // the arc takes ownership
    virtual void copyCentre(const Point* centre);
    virtual void copyCentre(const Point& centre);
    virtual void moveFirstPoint(const Point& p);
    virtual void moveLastPoint(const Point& p);
    virtual void mergedDivisionPoints(std::vector<Point*>& out, int n1, int n2) const;
    virtual void complement();
    virtual void setPoints(Point* last, Point* first, Point* middle, Point* centre = nullptr);
    // The same with a centre that stays its owner's: the arc holds it, moves
    // it to the computed centre and never deletes it.
    void setPointsSharingCentre(Point* last, Point* first, Point* middle, Point* centre);
    // False while the arc holds a centre it does not own.
    bool ownsCentre() const { return !centre_ || centre_.get_deleter().owns; }
    virtual void setPointsCopy(const Point* last, const Point* first, const Point* middle);
    virtual void setThroughPoints(const Point& first, const Point& last, const Point& middle);
    // Crossings of the two circles: 3 same circle, -1 other plane, else the count.
    virtual int intersectArc(const SingleArc& other, unsigned char& flag, Point& p1, Point& p2) const;
    // Crossings of the straight line through the line's end points with the circle.
    virtual int intersectLine(const Line& line, Point& p1, Point& p2) const;
    virtual bool intersectFirstRadius(const SingleArc& other, Point& p, double& t) const;
    virtual bool intersectLastRadius(const SingleArc& other, Point& p, double& t) const;

    // Line
    void copy(const Line& other) override { assign(other); }
    bool isCurve() const override { return true; }
    bool isDefined() const override;
    void setFirstPoint(Point* point) override;
    void copyFirstPoint(const Point& point) override;
    void setLastPoint(Point* point) override;
    void copyLastPoint(const Point& point) override;
    Vector tangent(double t) const override;
    Point point(double t) const override;
    using Line::setFirstTangent;
    using Line::setLastTangent;
    void setFirstTangent(const Vector& tangent) override;
    void setLastTangent(const Vector& tangent) override;
    Line* subLine(double t1, double t2) const override;
    using Line::scale;
    void scale(const Point& centre, const double& factor) override;
    using Line::rotate;
    void rotate(const Point& centre, const Vector& axis, const double& angle) override;
    using Line::distance;
    double distance(const Point& p, Point& foot) const override;
    bool parameterOf(const Point& p, double& t) const override;

private:
    void requireArc() const; // "the SingleArc is invalid"
    void buildThroughPoints(Point* first, Point* last, Point* middle, Point* centre, bool ownsCentre = true);
    void buildThroughCopies(const Point& first, const Point& last, const Point& middle);
    void buildFromTangent(const Point* first, const Vector& tangent, const Point* last, bool copies);
    void buildFromCentre(const Point& planPoint);
    void buildWithEndTangent(const Point& first, const Point& last, const Vector& endTangent);
    void computeCentreFromMidPoint() const;
    void computeCentreFromTangent(const Vector& tangent) const;
    void computeAngle() const;
    bool radiusCrossing(const SingleArc& other, const Point& end, Point& p, double& t) const;
    // Drops end points this arc owns before it takes others.
    void releaseOwnEnds(const Point* keepFirst, const Point* keepLast);

    using CentrePointer = std::unique_ptr<Point, CentreRelease>;

    mutable CentrePointer centre_;
    mutable Vector normal_;
    mutable Vector radiusVector_;
    mutable double angle_ = 0.0;
};

} // namespace geometry
