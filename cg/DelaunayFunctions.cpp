#include "cg/DelaunayFunctions.h"

#include "geometry/NMatrix.h"
#include "geometry/PointSequences.h"

#include <vector>

namespace cg {

void circumcircle(double x1, double y1, double x2, double y2, double x3, double y3, double& centreX,
                  double& centreY, double& radiusSquared)
{
    // The centre lies on both perpendicular bisectors: (c − m) · d = 0 for
    // the sides d = P2 − P1 and d = P3 − P2 with their midpoints m.
    const double d1x = x2 - x1;
    const double d1y = y2 - y1;
    const double d2x = x3 - x2;
    const double d2y = y3 - y2;
    const double determinant = d1x * d2y - d1y * d2x;
    if (determinant == 0.0) {
        centreX = 0.0;
        centreY = 0.0;
        radiusSquared = -1.0;
        return;
    }
    const double b1 = d1x * (x1 + x2) / 2.0 + d1y * (y1 + y2) / 2.0;
    const double b2 = d2x * (x2 + x3) / 2.0 + d2y * (y2 + y3) / 2.0;
    centreX = (b1 * d2y - b2 * d1y) / determinant;
    centreY = (d1x * b2 - d2x * b1) / determinant;
    radiusSquared = (centreX - x1) * (centreX - x1) + (centreY - y1) * (centreY - y1);
}

bool liftedPointsCoplanar(const double* coordinates, int count)
{
    if (count < 4)
        return true;
    std::vector<geometry::Point> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        points.emplace_back(coordinates[3 * i], coordinates[3 * i + 1], coordinates[3 * i + 2]);
    std::vector<geometry::Point*> pointers;
    pointers.reserve(points.size());
    for (geometry::Point& p : points)
        pointers.push_back(&p);
    return geometry::isCoplanar(pointers);
}

void barycentric(const geometry::Point& p, const geometry::Point& p1, const geometry::Point& p2,
                 const geometry::Point& p3, double& l1, double& l2, double& l3)
{
    double rows[3][3] = {{p1.x(), p2.x(), p3.x()}, {p1.y(), p2.y(), p3.y()}, {1.0, 1.0, 1.0}};
    double* a[3] = {rows[0], rows[1], rows[2]};
    const double b[3] = {p.x(), p.y(), 1.0};
    double workRows[3][4];
    double* work[3] = {workRows[0], workRows[1], workRows[2]};
    double l[3] = {0.0, 0.0, 0.0};
    // A degenerate triangle still gets weights (floored pivots); callers
    // only meet faces that qhull and the radius limit let through.
    geometry::solveLinearSystem(l, work, a, b, 3, 1e-12);
    l1 = l[0];
    l2 = l[1];
    l3 = l[2];
}

} // namespace cg
