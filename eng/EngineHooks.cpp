/*
 * Gives the engine's callbacks defaults that can be called before a drawing layer has filled them.
 * setDefaults assigns every entry, both for the first instance() and for reset(), so neither
 * leaves an empty std::function behind.
 */
#include "eng/EngineHooks.h"

#include "eng/PressureLoad.h"
#include "shape/Facet.h"
#include "shape/scene/ArrowFacet.h"

namespace eng {

namespace {

void setDefaults(EngineHooks& hooks)
{
    hooks.createPointLoadSceneObject = [](PointLoad*) -> so::Base* { return nullptr; };
    hooks.createLineLoadSceneObject = [](LineLoad*) -> so::Base* { return nullptr; };
    hooks.createAttachedLoadSceneObject = [](AttachedLoad*) -> so::Base* { return nullptr; };
    hooks.showPointSupport = [](clf::Point*, clf::BaseSupport*) {};
    hooks.drawLineSupport = [](clf::StraightLine*, clf::BaseSupport*, int, const geometry::Point&,
                               const geometry::Point&, const geometry::Vector&, bool) {};
    hooks.setHighlightedLook = [](clf::Shape*, bool) {};
    hooks.removeFromSelection = [](clf::Shape*) {};
    hooks.createPressureLoadSceneObject = [](PressureLoad* load) -> so::Base* {
        // The cast gives null when the affected shape is missing or no facet, and the arrows are
        // then made without one.
        auto* arrows = new so::ArrowFacet(dynamic_cast<clf::Facet*>(load->affectedShape()), 0.0);
        arrows->setSelectionTarget(load);
        return arrows;
    };
}

} // namespace

EngineHooks& EngineHooks::instance()
{
    // Never deleted, so the hooks outlast the destruction of other statics at exit.
    static EngineHooks* hooks = [] {
        auto* made = new EngineHooks;
        setDefaults(*made);
        return made;
    }();
    return *hooks;
}

void EngineHooks::reset()
{
    // Assigns into the existing object, so references from instance() stay valid.
    setDefaults(instance());
}

} // namespace eng
