/*
 * Draws a quadrilateral as a box whose eight points are the four vertices moved half the thickness
 * to either side. The constructor sets name, thickness and colour before it builds the nodes, and
 * calls init() last. From then on update() reads the vertices from the model, chooses between box
 * and upright rectangle, and passes faces and points to the base class together, so that the two
 * fit each other.
 */
#include "so/Quadrilateral.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Quadrilateral.h"
#include "shape/Point.h"

#include <array>

namespace so {

geometry::Point offsetAlongNormal(const geometry::Point& p, double d, const geometry::Point& next,
                                  const geometry::Point& previous)
{
    return geometry::Point(p.x(), p.y(), p.z()).normalPoint(d, next, previous);
}

Quadrilateral::Quadrilateral(clf::Quadrilateral* quadrilateral) : EdgedSolid<Facet>(quadrilateral)
{
    setName(clf::String(QStringLiteral("solid")));
    setThickness(settings().solidThickness());
    applyColor();
    build();
    showEdges();
    if (!settings().viewFacets())
        hide();
    init();
}

clf::Quadrilateral* Quadrilateral::quadrilateral() const
{
    return dynamic_cast<clf::Quadrilateral*>(object());
}

bool Quadrilateral::isComplete() const
{
    clf::Quadrilateral* model = quadrilateral();
    if (!model || model->points().size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!model->point(i))
            return false;
    return true;
}

void Quadrilateral::build()
{
    // update() comes through here each time, so the nodes must be made only once.
    if (isBuilt())
        return;
    buildNodes(boxFaces());
}

void Quadrilateral::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    build();
    if (!isComplete())
        return;
    clf::Quadrilateral* model = quadrilateral();
    std::array<geometry::Point, 4> p;
    for (int i = 0; i < 4; ++i) {
        const clf::Point* vertex = model->point(i);
        p[i] = geometry::Point(vertex->x(), vertex->y(), vertex->z());
    }
    const double h = slabThickness(*this) / 2;
    // The test is exact: a single vertex at z = 1e-9 already leads to the general case at the end.
    const bool flat = p[0].z() == 0.0 && p[1].z() == 0.0 && p[2].z() == 0.0 && p[3].z() == 0.0;
    if (flat) {
        if (model->collapsesToLine()) {
            setFaces(lineFaces());
            setPoints({{p[1].x(), p[1].y(), h}, {p[1].x(), p[1].y(), -h}, {p[3].x(), p[3].y(), -h},
                       {p[3].x(), p[3].y(), h}});
            return;
        }
        setFaces(boxFaces());
        std::vector<geometry::Point> points;
        for (double z : {-h, h})
            for (const geometry::Point& q : p)
                points.emplace_back(q.x(), q.y(), z);
        setPoints(points);
        return;
    }
    setFaces(boxFaces());
    std::vector<geometry::Point> points;
    // Vertex 0 has the neighbours 1 and 3, vertex 3 has 0 and 2. Their order sets the sign of the
    // normal: for vertices counterclockwise seen from +z it points to +z, so -h gives the lower
    // side.
    for (double d : {-h, h})
        for (int i = 0; i < 4; ++i)
            points.push_back(offsetAlongNormal(p[i], d, p[(i + 1) % 4], p[(i + 3) % 4]));
    setPoints(points);
}

} // namespace so
