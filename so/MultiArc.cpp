/*
 * Draws a chain of arcs by making one scene arc per model arc and hanging their roots under a
 * single separator. The constructor ends in build(), which sets the built flag before handing over
 * to update(), so the two methods cannot call each other in a loop. From then on update() empties
 * the separator and fills it again.
 */
#include "so/MultiArc.h"

#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "shape/MultiArc.h"
#include "shape/SingleArc.h"

#include <Inventor/nodes/SoSeparator.h>

namespace so {

MultiArc::MultiArc(clf::MultiArc* arc) : Drawn<Shape>(arc)
{
    separator_ = new SoSeparator;
    separator_->ref();
    addNode(separator_);
    setName(clf::String(QStringLiteral("MultiArc")));
    applyColor();
    build();
    if (!settings().viewLines())
        hide();
    init();
}

MultiArc::~MultiArc()
{
    clearChildren();
    removeNode(separator_);
    separator_->unref();
}

clf::MultiArc* MultiArc::multiArc() const
{
    return dynamic_cast<clf::MultiArc*>(object());
}

void MultiArc::loadColors()
{
    setColor(settings().lineDefaultColor(), 1u);
    setColor(settings().lineSelectColor(), 2u);
}

void MultiArc::clearChildren()
{
    // The scene objects go before the arcs they draw.
    separator_->removeAllChildren();
    children_.clear();
    arcs_.clear();
}

void MultiArc::build()
{
    clf::MultiArc* chain = multiArc();
    if (isBuilt() || !chain || chain->arcCount() == 0)
        return;
    setBuilt();
    update();
}

void MultiArc::update()
{
    // A build during file reading sets the built flag but draws nothing; the first update
    // afterwards fills the separator.
    if (clf::kernelHooks().isReadingFile())
        return;
    clf::MultiArc* chain = multiArc();
    if (!chain || chain->arcCount() == 0) {
        clearChildren();
        return;
    }
    if (!isBuilt()) {
        build();
        return;
    }
    clearChildren();
    for (unsigned int i = 0; i < chain->arcCount(); ++i) {
        std::unique_ptr<clf::SingleArc> arc(chain->arcAt(i));
        if (!arc)
            return; // arcs are made only for a chain in a part
        auto child = std::make_unique<SingleArc>(arc.get());
        // Kinds 1 and 2 are the default and selection colours, as in loadColors().
        child->setColor(colorValue(), 1u);
        child->setColor(selectColorValue(), 2u);
        child->update();
        child->showTemporarily();
        separator_->addChild(child->rootNode());
        arcs_.push_back(std::move(arc));
        children_.push_back(std::move(child));
    }
}

} // namespace so
