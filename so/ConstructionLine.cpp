#include "so/ConstructionLine.h"

#include "shape/ConstructionLine.h"
#include "shape/Point.h"

namespace so {

ConstructionLine::ConstructionLine(clf::ConstructionLine* line)
    : DrawnShape(line, SceneNodes::Kind::lines), line_(line)
{
}

std::vector<geometry::Point> ConstructionLine::drawnPoints() const
{
    if (!line_ || !line_->isDefined())
        return {};
    const geometry::Point a(line_->firstPoint()->x(), line_->firstPoint()->y(), drawingHeight);
    const geometry::Point b(line_->lastPoint()->x(), line_->lastPoint()->y(), drawingHeight);
    if (!line_->infinitView())
        return {a, b};
    geometry::Vector u = a - b;
    if (u.length() == 0.0)
        return {a, b};
    u.normalize();
    const geometry::Point m = geometry::midPoint(a, b);
    return {m + u * reach, m - u * reach};
}

} // namespace so
