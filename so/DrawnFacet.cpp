#include "so/DrawnFacet.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/Point.h"

namespace so {

DrawnFacet::DrawnFacet(clf::Facet* facet) : facet_(facet), nodes_(SceneNodes::Kind::lines)
{
    setModelObject(facet);
}

void DrawnFacet::update()
{
    nodes_.setColor(color(highlighted_ ? 2 : 1));
    // While a file is read the model is incomplete: the project redraws after.
    if (!facet_ || clf::kernelHooks().isReadingFile())
        return;
    std::vector<geometry::Point> loop;
    for (int i = 0; i < facet_->numPoints(); ++i)
        if (const clf::Point* vertex = facet_->point(i))
            loop.emplace_back(vertex->x(), vertex->y(), vertex->z());
    if (!loop.empty())
        loop.push_back(loop.front());
    nodes_.setPoints(loop);
}

void DrawnFacet::highlight()
{
    highlighted_ = true;
    update();
}

void DrawnFacet::unhighlight()
{
    highlighted_ = false;
    update();
}

} // namespace so
