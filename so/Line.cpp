#include "so/Line.h"

#include "shape/Point.h"
#include "shape/StraightLine.h"

namespace so {

Line::Line(clf::StraightLine* line) : DrawnShape(line, SceneNodes::Kind::lines), line_(line)
{
}

std::vector<geometry::Point> Line::drawnPoints() const
{
    if (!line_ || !line_->isDefined())
        return {};
    return {*line_->firstPoint(), *line_->lastPoint()};
}

} // namespace so
