#pragma once

#include "geometry/StraightLine.h"

#include <cstdint>

namespace geometry {
class Coordinate;
}

namespace clf {

class Polygon;

// One section of an active vover line between the two solids on its sides:
// a straight segment on two shared end points (never copied), the line it
// was cut from, the two solids and the frame the solid placing puts on it.
// It owns none of them; whoever made the points, solids and frame keeps them.
class LineContact : public geometry::StraightLine
{
public:
    LineContact(geometry::Point* first, geometry::Point* last);
    LineContact(const LineContact&) = delete;
    LineContact& operator=(const LineContact&) = delete;
    ~LineContact() override;

    void setSourceLine(geometry::StraightLine* line) { sourceLine_ = line; }
    geometry::StraightLine* sourceLine() const { return sourceLine_; }
    void setFirstSolid(Polygon* solid) { firstSolid_ = solid; }
    Polygon* firstSolid() const { return firstSolid_; }
    void setSecondSolid(Polygon* solid) { secondSolid_ = solid; }
    Polygon* secondSolid() const { return secondSolid_; }
    void setFrame(geometry::Coordinate* frame) { frame_ = frame; }
    geometry::Coordinate* frame() const { return frame_; }
    // 1 once the frame rides on the reference solid's own contact.
    void setFrameShared(std::uint8_t value) { frameShared_ = value; }
    std::uint8_t frameShared() const { return frameShared_; }
    std::uint8_t secondMarker() const { return secondMarker_; }

private:
    geometry::StraightLine* sourceLine_ = nullptr;
    Polygon* firstSolid_ = nullptr;
    Polygon* secondSolid_ = nullptr;
    geometry::Coordinate* frame_ = nullptr;
    std::uint8_t frameShared_ = 0;
    std::uint8_t secondMarker_ = 1;
};

} // namespace clf
