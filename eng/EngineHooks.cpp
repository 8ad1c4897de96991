#include "eng/EngineHooks.h"

namespace eng {

namespace {

void setDefaults(EngineHooks& hooks)
{
    hooks.createPointLoadSceneObject = [](PointLoad*) -> so::Base* { return nullptr; };
    hooks.createLineLoadSceneObject = [](LineLoad*) -> so::Base* { return nullptr; };
}

} // namespace

EngineHooks& EngineHooks::instance()
{
    static EngineHooks* hooks = [] {
        auto* made = new EngineHooks;
        setDefaults(*made);
        return made;
    }();
    return *hooks;
}

void EngineHooks::reset()
{
    setDefaults(instance());
}

} // namespace eng
