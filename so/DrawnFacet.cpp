/*
 * Draws a facet as a line through its vertices; a change of colour reaches the line nodes through
 * showColor(), a change of shape through update().
 */
#include "so/DrawnFacet.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/Point.h"

#include <Inventor/nodes/SoSeparator.h>

namespace so {

DrawnFacet::DrawnFacet(clf::Facet* facet) : Drawn<Facet>(facet), facet_(facet), nodes_(SceneNodes::Kind::lines)
{
    addNode(nodes_.root());
    markPickable(nodes_.root());
    applyColor();
}

void DrawnFacet::showColor(unsigned packed)
{
    Drawn<Facet>::showColor(packed);
    nodes_.setColor(clf::Color(packed));
}

void DrawnFacet::update()
{
    applyColor();
    // While a file is read the model is incomplete: the project redraws after.
    if (!facet_ || clf::kernelHooks().isReadingFile())
        return;
    std::vector<geometry::Point> loop;
    // Missing vertices are skipped, and the rest are joined directly.
    for (int i = 0; i < facet_->numPoints(); ++i)
        if (const clf::Point* vertex = facet_->point(i))
            loop.emplace_back(vertex->x(), vertex->y(), vertex->z());
    // Repeating the first point closes the line: three vertices give four points.
    if (!loop.empty())
        loop.push_back(loop.front());
    nodes_.setPoints(loop);
}

} // namespace so
