#include "dlo/DloClasses.h"

#include "dlo/Node.h"
#include "dlo/Project.h"
#include "dlo/Settings.h"
#include "dlo/Zone.h"

#include "kernelObj/KernelClasses.h"

namespace dlo {

void registerDloClasses()
{
    // Made here since a static object nobody references is dropped from
    // the library; found by Settings::instance under "dlo".
    static const bool settingsMade = [] {
        static Settings settings;
        return true;
    }();
    Q_UNUSED(settingsMade)
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<Node>();
    // Its type only: a project is made by the application, never by name.
    Project::buildId();
}

} // namespace dlo
