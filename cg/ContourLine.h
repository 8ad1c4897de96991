#pragma once

#include <vector>

namespace geometry {
class StraightLine;
}

namespace cg {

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
    void setLevel(double level) { level_ = level; }
    // Owned by the line.
    const std::vector<geometry::StraightLine*>& segments() const { return segments_; }
    void addSegment(geometry::StraightLine* segment) { segments_.push_back(segment); }
    void clearSegments();

private:
    double level_ = 0.0;
    std::vector<geometry::StraightLine*> segments_;
};

} // namespace cg
