/*
 * Declares a straight member of the Line family that answers geometric questions: position and
 * tangent at a parameter, distances, projection, intersection, parallelism and containment. The
 * constness of the pointers given to a constructor decides whether the segment shares the caller's
 * points or copies them. Results beyond the return value come back through reference parameters
 * such as out, foot and t. Besides its ends, a segment can hold a list of inner points, which it
 * refers to without owning.
 */
#pragma once

#include "geometry/Line.h"

#include <memory>
#include <vector>

namespace geometry {

// The straight segment between two points.
class StraightLine : public Line
{
public:
    StraightLine() = default;
    // The int only tells this overload apart from the next one, which takes the same two pointers.
    StraightLine(Point* first, Point* last, int sharedUnchecked); // shares, no null test
    StraightLine(Point* first, Point* last);                      // shares
    // Chosen as soon as one of the two pointers is to a const Point, because that pointer cannot
    // bind to the sharing overload.
    StraightLine(const Point* first, const Point* last);          // own copies
    StraightLine(const Point& first, const Point& last);          // own copies
    StraightLine(const Point& start, const Vector& direction);    // own copies
    // The unique_ptr member rules out an implicit copy, so copying and assignment have to be
    // declared here.
    StraightLine(const StraightLine& other);
    // explicit keeps a pointer from silently becoming a temporary segment where a const
    // StraightLine& is expected, as in check().
    explicit StraightLine(const StraightLine* other);
    StraightLine& operator=(const StraightLine& other);
    ~StraightLine() override;

    bool isStraightLine() const override { return true; }
    bool isDefined() const override;
    double length() const override;
    Vector tangent(double t) const override;
    Point point(double t) const override;
    void points(std::vector<Point>& out) const override;
    double isAbovePoint(const Point& p, bool& inRange, bool& atEnd) const override;
    using Line::setFirstTangent;
    using Line::setLastTangent;
    // An override hides the base's other overloads of its name; the using declarations above keep
    // them callable on a StraightLine.
    void setFirstTangent(const Vector& tangent) override;
    void setLastTangent(const Vector& tangent) override;
    Line* subLine(double t1, double t2) const override;
    void divideNewPoints(int n, std::vector<Point*>& out) const override;
    double distance(const Point& p, Point& foot) const override;
    bool parameterOf(const Point& p, double& t) const override;

    virtual Point midPoint() const;
    virtual bool intersectsSegment(const Line* other, Point& out) const;
    virtual bool intersectsSegment(const Line& other, Point& out) const;
    virtual bool intersect(const StraightLine* other, Point& out) const;
    virtual bool intersect(const StraightLine& other, Point& out) const;
    virtual double distance(const Line& other) const;
    // Distance to the line through A and B. A non-const B selects the foot
    // form distance(P, foot) instead: pass constant points here.
    virtual double distance(const Point& a, const Point& b) const;
    virtual double distance(double ax, double ay, double az, double bx, double by, double bz) const;
    virtual double distance(const Point& p) const;
    virtual double distance(double x, double y, double z) const;
    virtual bool projectPoint(const Point& p, Point& foot) const;
    virtual int check(const StraightLine& other, Point& out) const;
    virtual int checkSegment(const Point& a, const Point& b) const;
    virtual int pointPosition(const Point& p) const;
    virtual int pointPosition(double x, double y, double z) const;
    virtual bool boxContains(const Point& p) const;
    virtual bool boxContains(double x, double y, double z) const;
    virtual bool contains(const Point& p) const;
    virtual bool contains(double x, double y, double z) const;
    virtual bool parallel(const Line& other) const;
    virtual bool parallel(const Point& a, const Point& b) const;
    virtual bool parallel(double ax, double ay, double az, double bx, double by, double bz) const;
    virtual bool strictlyParallel(const Point& a, const Point& b) const;
    virtual bool strictlyParallel(double ax, double ay, double az, double bx, double by, double bz) const;
    virtual double findX(double y) const;
    virtual double findY(double x) const;

    // Points found inside the segment; the points are not owned.
    void addInnerPoint(Point* p);
    bool hasInnerPoint(const Point& p) const;
    void sortInnerPoints();
    // Null while no list is held, so test the result before use. The list is read-only through
    // this pointer, but the points in it are not.
    const std::vector<Point*>* innerPoints() const { return innerPoints_.get(); }

private:
    void requireValid() const; // "Invalid StraightLine"

    // Owns the vector alone: destroying it frees the list and leaves the points alive.
    std::unique_ptr<std::vector<Point*>> innerPoints_;
};

} // namespace geometry
