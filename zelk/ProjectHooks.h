#pragma once

#include <functional>

namespace zelk {

class Project;

// What the product project asks of the main window, which is built apart
// from the model. Each entry has a default for a process without a window, is
// never null, and names the operation that fills it. Tests set entries
// directly and put the defaults back with reset().
struct ProjectHooks {
    // clv::LoadsExplorer::readProject of the main window; nothing without one.
    std::function<void(Project*)> reloadLoadsExplorer;
    // clv::Form::sliderValue, the deformation slider of the main window; 0
    // without one.
    std::function<int()> sliderValue;

    static ProjectHooks& instance();
    static void reset();
};

inline ProjectHooks& projectHooks()
{
    return ProjectHooks::instance();
}

} // namespace zelk
