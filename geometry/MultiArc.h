#pragma once

#include "geometry/Curve.h"
#include "geometry/PolyLine.h"

#include <cstdint>
#include <vector>

namespace geometry {

class SingleArc;

// A smooth chain of circular arcs with a common tangent at every joint, grown
// forwards and backwards from a start point where a start tangent applies.
// Every segment is a SingleArc on the chain's shared vertices.
class MultiArc : public Curve, public PolyLine
{
public:
    MultiArc();
    MultiArc(const MultiArc& source);
    explicit MultiArc(const MultiArc* source);
    // The chain through copies of the points, with the tangent at points[startIndex].
    MultiArc(const std::vector<Point>& points, const Vector& tangent, std::uint32_t startIndex);
    ~MultiArc() override;

    MultiArc& operator=(const MultiArc& source);

    // The arc of a segment; "Line number invalid" for an index out of range.
    SingleArc* arc(std::size_t index) const;
    std::size_t count() const { return segments_.size(); }
    std::uint32_t startIndex() const { return startIndex_; }
    Vector startTangent() const { return startTangent_; }

    // Moves the vertices along the arcs' radii, away from each arc's centre
    // for a positive distance; centres, angles and normals stay.
    void offsetInPlace(double distance);

    // The index of the highest point (greatest y, the last among equals);
    // false when the top was reached by a tie.
    static bool highestPointIndex(const std::vector<Point>& points, std::size_t& index);

    // Curve
    const Point* firstPoint() const override { return firstPoint_; }
    Point* firstPoint() override { return firstPoint_; }
    const Point* lastPoint() const override { return lastPoint_; }
    Point* lastPoint() override { return lastPoint_; }
    const Point* midPoint() const override;
    Point* midPoint() override;
    using PolyLine::translate;
    void translate(const Vector& v) override { PolyLine::translate(v); }
    void assign(const Line& line) override;
    using Line::dividePoints;
    void dividePoints(int n, ParameterPointList& out) const override;
    Curve* offset(double distance) const override;
    // The span along x and the rise along y; the flag is not used.
    void setSpanAndRise(double span, double rise, bool fromFirst = true) override;
    Vector firstTangent() const override { return PolyLine::firstTangent(); }
    Vector lastTangent() const override { return PolyLine::lastTangent(); }
    double chord() const override;
    double length() const override { return PolyLine::length(); }
    double rise() const override;
    std::vector<double> pointsAtParameters(std::vector<Point*>& out, const std::vector<double>& a,
                                           const std::vector<double>& b) const override;

    // Multi-arc operations
    virtual void enforceMinimumAngle(bool atFirst, const Point& curvePoint, Point& offsetPoint) const;
    // Builds the chain on the given points, which become its vertices, from
    // the highest point with a horizontal tangent. The points stay the
    // caller's: the chain never deletes them.
    virtual void setPoints(const std::vector<Point*>& points);
    virtual std::size_t numPoints() const { return vertices_.size(); }
    virtual void offsetPoints(int n, std::vector<Point>& out, double distance) const;
    virtual void offsetPointsWithDistance(int n, ParameterPointList& out, double distance) const;
    // Crossings of the lines normal to this chain with the other chain.
    virtual unsigned offsetCrossings(int n, ParameterPointList& out, const MultiArc& other) const;
    virtual void divisionPointsWithOffset(std::vector<Point*>& out, int n1, int n2, double distance) const;
    using PolyLine::splitAt;
    virtual bool splitAt(const Point& p, MultiArc* firstPart, MultiArc* secondPart) const;
    virtual bool firstRadiusCrossing(const MultiArc& other, Point& p, double& t) const;
    virtual bool lastRadiusCrossing(const MultiArc& other, Point& p, double& t) const;

    // Line
    void copy(const Line& other) override { assign(other); }
    bool isCurve() const override { return true; }
    bool isPolyLine() const override { return true; }

private:
    // The chain build: on copies of the points, or on the point objects
    // themselves, which the chain then owns.
    void build(const std::vector<const Point*>& points, bool copies, const Vector& tangent,
               std::uint32_t startIndex);
    SingleArc* arcOrNull(std::size_t index) const;

    std::uint32_t startIndex_ = 0;
    Vector startTangent_;
};

} // namespace geometry
