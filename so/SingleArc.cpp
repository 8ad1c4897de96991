#include "so/SingleArc.h"

#include "shape/SingleArc.h"

#include <Inventor/nodes/SoSeparator.h>

namespace so {

namespace {
// Enough for a smooth arc at any drawing scale of the model.
constexpr int drawnDivisions = 33;
} // namespace

SingleArc::SingleArc(clf::SingleArc* arc) : DrawnShape(arc, SceneNodes::Kind::lines), arc_(arc)
{
    nodes().root()->setName("SingleArc");
}

std::vector<geometry::Point> SingleArc::pointsAlong(clf::SingleArc& arc)
{
    std::vector<geometry::Point> points;
    try {
        geometry::ParameterPointList along = arc.dividePoints(drawnDivisions);
        for (auto& entry : along) {
            points.push_back(*entry.second);
            delete entry.second;
        }
    } catch (...) {
        points.clear(); // an undefined arc draws nothing
    }
    return points;
}

std::vector<geometry::Point> SingleArc::drawnPoints() const
{
    return arc_ ? pointsAlong(*arc_) : std::vector<geometry::Point>();
}

} // namespace so
