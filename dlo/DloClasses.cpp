#include "dlo/DloClasses.h"

#include "dlo/Node.h"
#include "dlo/Project.h"
#include "dlo/Settings.h"
#include "dlo/Solid.h"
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
    // Solids are rebuilt after every solve: never made by name, never written.
    clf::registerPrototypeOf<Solid>();
    Solid::classRecord().enabled = false;
    // Its type only: a project is made by the application, never by name.
    Project::buildId();
}

} // namespace dlo
