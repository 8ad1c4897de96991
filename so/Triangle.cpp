/*
 * Draws a model facet as a prism of six corners, one layer of three at minus half the thickness
 * and one at plus half. Building makes the nodes once and hands over to the update, which computes
 * the corners from the facet's current vertices. If the facet or one of its vertices is missing,
 * the points set earlier stay.
 */
#include "so/Triangle.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "so/Quadrilateral.h"

#include <array>
#include <cmath>

namespace so {

Triangle::Triangle(clf::Facet* triangle) : EdgedSolid<Facet>(triangle)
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

clf::Facet* Triangle::triangle() const
{
    return dynamic_cast<clf::Facet*>(object());
}

void Triangle::build()
{
    if (isBuilt())
        return;
    buildNodes(prismFaces());
    update();
}

void Triangle::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    // When the nodes are missing, build makes them and calls back here; its isBuilt check then
    // ends the recursion.
    build();
    clf::Facet* model = triangle();
    if (!model || model->numPoints() < 3)
        return;
    std::array<geometry::Point, 3> p;
    for (int i = 0; i < 3; ++i) {
        const clf::Point* vertex = model->point(i);
        if (!vertex)
            return;
        p[i] = geometry::Point(vertex->x(), vertex->y(), vertex->z());
    }
    std::vector<geometry::Point> points;
    // In this plane the layers shift straight along z, so a thickness of 0.5 with factor 1 gives z
    // = -0.25 and 0.25.
    if (p[0].z() == 0.0 && p[1].z() == 0.0 && p[2].z() == 0.0) {
        const double t = std::isfinite(thickness()) ? thickness() : 0.0;
        const float h = static_cast<float>(thicknessFactor()) * (static_cast<float>(t) * 0.5f);
        for (double z : {-static_cast<double>(h), static_cast<double>(h)})
            for (const geometry::Point& q : p)
                points.emplace_back(q.x(), q.y(), z);
    } else {
        const double h = slabThickness(*this) / 2;
        for (double d : {-h, h})
            for (int i : {1, 2, 0})
                points.push_back(offsetAlongNormal(p[i], d, p[(i + 1) % 3], p[(i + 2) % 3]));
    }
    setPoints(points);
}

} // namespace so
