/*
 * Keeps one shared hook table, filled with do-nothing defaults on first use and refilled with them
 * by each reset.
 */
#include "dlo/DloHooks.h"

namespace dlo {

namespace {

void setDefaults(DloHooks& hooks)
{
    hooks.showContourGrid = [](const std::vector<ContourRow>&) {};
}

} // namespace

DloHooks& DloHooks::instance()
{
    static DloHooks hooks = [] {
        DloHooks made;
        setDefaults(made);
        return made;
    }();
    return hooks;
}

void DloHooks::reset()
{
    setDefaults(instance());
}

} // namespace dlo
