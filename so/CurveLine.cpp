#include "so/CurveLine.h"

#include "kernelObj/Numeric.h"
#include "shape/CurveLine.h"
#include "shape/Point.h"

#include <cmath>

namespace so {

namespace {
constexpr int drawnDivisions = 32;
} // namespace

CurveLine::CurveLine(clf::CurveLine* line) : DrawnShape(line, SceneNodes::Kind::lines), line_(line)
{
}

std::vector<geometry::Point> CurveLine::drawnPoints() const
{
    std::vector<geometry::Point> points;
    if (!line_ || !line_->pointList())
        return points;
    const clf::CurveLine::PointList& list = *line_->pointList();
    const geometry::Point centre = line_->centroid();
    if (list.size() != 3 || !clf::isDefinedNumber(centre.x())) {
        for (const clf::Point* point : list)
            if (point)
                points.push_back(*point);
        return points;
    }
    // The arc turns from the first to the last point the short way (its
    // angle is at most a half turn).
    const geometry::Point& f = *list.front();
    const geometry::Point& l = *list.back();
    const double r = line_->radius();
    const double start = std::atan2(f.y() - centre.y(), f.x() - centre.x());
    double sweep = std::atan2(l.y() - centre.y(), l.x() - centre.x()) - start;
    if (sweep > M_PI)
        sweep -= 2.0 * M_PI;
    if (sweep < -M_PI)
        sweep += 2.0 * M_PI;
    for (int i = 0; i <= drawnDivisions; ++i) {
        const double a = start + sweep * i / drawnDivisions;
        const double z = f.z() + (l.z() - f.z()) * i / drawnDivisions;
        points.emplace_back(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a), z);
    }
    return points;
}

} // namespace so
