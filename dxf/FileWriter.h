#pragma once

// The drawing writers' common interface (DXF, Asymptote, EPS). Header-only
// until the writers come; the base writer draws nothing.

namespace geometry {
class Point;
class Vector;
}

namespace clf {

class BaseSupport;

class FileWriter
{
public:
    virtual ~FileWriter() = default;

    // The support symbol of a boundary from first to last, on the side of
    // normal.
    virtual void drawBoundary(const geometry::Point& first, const geometry::Point& last,
                              const geometry::Vector& normal, const BaseSupport* support)
    {
        (void)first;
        (void)last;
        (void)normal;
        (void)support;
    }
    // A mechanism line from one point to another, with its value and factor.
    virtual void drawLine(const geometry::Point& from, const geometry::Point& to, double value, double factor)
    {
        (void)from;
        (void)to;
        (void)value;
        (void)factor;
    }
    // A point mark of the size; whether it was drawn.
    virtual bool drawPoint(const geometry::Point& position, double size)
    {
        (void)position;
        (void)size;
        return true;
    }
};

} // namespace clf
