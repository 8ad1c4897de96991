/*
 * Builds one shared set of hooks on first use and can restore its defaults.
 */
#include "zelk/ProjectHooks.h"

namespace zelk {

namespace {

void setDefaults(ProjectHooks& hooks)
{
    hooks = ProjectHooks();
    hooks.reloadLoadsExplorer = [](Project*) {};
    hooks.sliderValue = [] { return 0; };
}

} // namespace

ProjectHooks& ProjectHooks::instance()
{
    // Never deleted, so static destructors can still use it.
    static ProjectHooks* hooks = [] {
        auto* made = new ProjectHooks;
        setDefaults(*made);
        return made;
    }();
    return *hooks;
}

void ProjectHooks::reset()
{
    // Overwrites in place, so references already handed out stay valid.
    setDefaults(instance());
}

} // namespace zelk
