#pragma once

#include "geometry/Line.h"

#include <functional>
#include <utility>
#include <vector>

namespace geometry {

// A chain of straight and arc segments joined at shared vertices. The
// parameter t in [0, 1] runs along the chain's length.
class PolyLine : public Line
{
public:
    PolyLine() = default;
    explicit PolyLine(const std::vector<Point>& points);
    PolyLine(const PolyLine& other);
    explicit PolyLine(const PolyLine* other);
    PolyLine& operator=(const PolyLine& other);
    ~PolyLine() override;

    bool isPolyLine() const override { return true; }
    bool isDefined() const override;
    double length() const override;
    Point point(double t) const override;
    void points(std::vector<Point>& out) const override;
    double isAbovePoint(const Point& p, bool& inRange, bool& atEnd) const override;
    Vector firstTangent() const override;
    Vector lastTangent() const override;
    Line* subLine(double t1, double t2) const override;
    using Line::rotate;
    using Line::scale;
    using Line::translate;
    void scale(const Point& centre, const double& factor) override;
    void rotate(const Point& centre, const Vector& axis, const double& angle) override;
    void translate(const Vector& v) override;
    bool parameterOf(const Point& p, double& t) const override;

    virtual bool isMonotonic() const;
    virtual double dx() const;
    virtual const Line* segment(int index) const;
    virtual Line* segment(int index);
    virtual void lineTo(const Point* p);
    virtual void lineTo(const Point& p);
    virtual void tangentArcTo(const Point* p);
    virtual void tangentArcTo(const Point& p);
    virtual void arcTo(const Point* centre, const double& angle, const Point* planPoint);
    virtual void arcTo(const Point& centre, const double& angle, const Point& planPoint);
    virtual void removeSegment(int index, bool keepStart);
    virtual bool splitAt(const Point& p, PolyLine& firstPart, PolyLine& secondPart) const;
    virtual void clear();
    virtual int segmentAt(double t, double& localParameter) const;
    virtual int segmentAtX(double x, double& offset) const;

    // Area between the chain and the x axis (trapezoids over the vertices).
    double areaBelow() const;
    // The vertex pointers; the points stay with the poly-line.
    std::vector<Point*> vertices() const { return vertices_; }
    // Whether the vertices were lent by the caller (a model's points): the
    // chain then deletes its segments and never a vertex.
    bool sharesVertices() const { return sharesVertices_; }
    int segmentCount() const { return static_cast<int>(segments_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

protected:
    // The vertex indices of each segment's first and last point.
    using SegmentEnds = std::pair<std::size_t, std::size_t>;
    std::vector<SegmentEnds> segmentEnds() const;
    // Deletes the vertices before the first segment's start and after the last segment's end.
    void dropVerticesOutsideSegments(bool before, bool after);
    // A new segment of the source's kind between two vertices of this chain.
    static Line* rebuildSegment(const Line& source, Point* start, Point* end);
    static Line* rebuildArc(const Line& source, Point* start, Point* end);
    // The part of an arc segment between two local parameters, on two vertices.
    static Line* cutArc(const Line& arc, double from, double to, Point* start, Point* end);
    // Appends a segment that already runs from the last vertex to end.
    void appendSegment(Line* segment, Point* end);
    // Deletes the segments and the vertices the chain owns; afterwards it owns what it gets.
    void deleteAll();
    // Deletes a vertex unless the vertices are lent.
    void releaseVertex(Point* vertex) const;
    void transformSegments(const std::function<void(Line&)>& transform);
    void requireValid(const char* message) const;
    // Throws "Invalid assigning arc" when an arc segment cannot be rebuilt.
    void requireRebuildable() const;

    std::vector<Point*> vertices_; // owned unless sharesVertices_
    std::vector<Line*> segments_;  // owned; they share the vertices
    bool sharesVertices_ = false;
};

} // namespace geometry
