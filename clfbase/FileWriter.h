#pragma once

// The mechanism drawing writers' common interface (DXF, Asymptote, EPS).
// The base writer draws nothing; a derived writer opens its file, points the
// stream at it and writes its beginning, each drawing call appends, and
// finish() completes the file (the destructor finishes one not finished).

#include <ostream>

namespace geometry {
class Point;
class Vector;
}

namespace clf {

class BaseSupport;

class FileWriter
{
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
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
    // A mechanism line along the circular arc from first to last that
    // subtends the signed angle (radians; positive turns counterclockwise).
    virtual void drawArc(const geometry::Point& first, const geometry::Point& last, double angle, double value,
                         double factor)
    {
        (void)first;
        (void)last;
        (void)angle;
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
    // Writes the end and puts the file in place; throws clf::Exception 1026
    // when anything could not be written (an existing file then stays).
    virtual void finish() {}

protected:
    // None until a derived writer opened its file.
    std::ostream* stream_ = nullptr;
};

} // namespace clf
