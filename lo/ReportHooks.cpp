/*
 * Keeps one process-wide hook table, filled with defaults on first use and again by reset.
 */
#include "lo/ReportHooks.h"

namespace lo {

namespace {

void setDefaults(ReportHooks& hooks)
{
    hooks.showOptionsDialog = [](ReportOptionsData&) { return true; };
}

} // namespace

ReportHooks& ReportHooks::instance()
{
    static ReportHooks* hooks = [] {
        // Never deleted, so it stays usable during static destruction.
        auto* made = new ReportHooks;
        setDefaults(*made);
        return made;
    }();
    return *hooks;
}

void ReportHooks::reset()
{
    setDefaults(instance());
}

} // namespace lo
