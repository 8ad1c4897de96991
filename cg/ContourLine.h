#pragma once

#include <vector>

namespace geometry {
class StraightLine;
}

namespace cg {

class CTDelaunay;

// The segments along which a mesh function equals one level, face by face:
// not chained, not merged, not closed into loops.
class ContourLine
{
public:
    ContourLine() = default;
    ContourLine(const ContourLine&) = delete;
    ContourLine& operator=(const ContourLine&) = delete;
    virtual ~ContourLine();

    double level() const { return level_; }
    // Owned by the line.
    const std::vector<geometry::StraightLine*>& segments() const { return segments_; }
    void clearSegments();

private:
    friend class CTDelaunay; // cuts the mesh into the line

    double level_ = 0.0;
    std::vector<geometry::StraightLine*> segments_;
};

} // namespace cg
