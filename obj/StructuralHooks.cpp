#include "obj/StructuralHooks.h"

namespace clf {

namespace {

void setDefaults(StructuralHooks& hooks)
{
    hooks.createSupportSceneObject = [](BaseSupport*) -> so::Base* { return nullptr; };
    hooks.createLoadCaseSceneObject = [](LoadCase*) -> so::Base* { return nullptr; };
}

} // namespace

StructuralHooks& StructuralHooks::instance()
{
    static StructuralHooks* hooks = [] {
        auto* made = new StructuralHooks;
        setDefaults(*made);
        return made;
    }();
    return *hooks;
}

void StructuralHooks::reset()
{
    setDefaults(instance());
}

} // namespace clf
