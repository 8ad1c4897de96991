#include "lo/LayoutClasses.h"

#include "lo/Connection.h"
#include "lo/GeometryManager.h"
#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PhysicalDefinition.h"
#include "lo/Scenario.h"
#include "lo/Settings.h"
#include "lo/Zone.h"

#include "kernelObj/KernelClasses.h"

namespace lo {

void registerLayoutClasses()
{
    // The layer's settings: found by Settings::instance under "lo"; made
    // here since a static object nobody references is dropped from the library.
    static const bool settingsMade = [] {
        static Settings settings;
        return true;
    }();
    Q_UNUSED(settingsMade)
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<Node>();
    clf::registerPrototypeOf<PhysicalDefinition>();
    clf::registerPrototypeOf<Material>();
    clf::registerPrototypeOf<Scenario>();
    // Before any project is read, so that every run, batch included, draws
    // and edits through the layer's manager.
    GeometryManager::instance();
}

} // namespace lo
