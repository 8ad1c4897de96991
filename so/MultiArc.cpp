#include "so/MultiArc.h"

#include "kernelObj/KernelHooks.h"
#include "shape/MultiArc.h"
#include "shape/SingleArc.h"

#include <Inventor/nodes/SoSeparator.h>

namespace so {

MultiArc::MultiArc(clf::MultiArc* arc) : DrawnShape(arc, SceneNodes::Kind::lines), arc_(arc)
{
    nodes().root()->setName("MultiArc");
}

MultiArc::~MultiArc()
{
    clearChildren();
}

void MultiArc::clearChildren()
{
    // The scene objects go before the arcs they draw.
    for (const std::unique_ptr<SingleArc>& child : children_)
        nodes().root()->removeChild(child->nodes().root());
    children_.clear();
    arcs_.clear();
}

void MultiArc::update()
{
    DrawnShape::update();
    if (clf::kernelHooks().isReadingFile())
        return;
    clearChildren();
    if (!arc_)
        return;
    for (unsigned int i = 0; i < arc_->arcCount(); ++i) {
        std::unique_ptr<clf::SingleArc> arc(arc_->arcAt(i));
        if (!arc)
            return; // arcs are shown only for a multi-arc in a part
        auto child = std::make_unique<SingleArc>(arc.get());
        child->setColor(color(1), 1);
        child->update();
        nodes().root()->addChild(child->nodes().root());
        arcs_.push_back(std::move(arc));
        children_.push_back(std::move(child));
    }
}

} // namespace so
