#include "lo/LayoutClasses.h"

#include "lo/Connection.h"
#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PhysicalDefinition.h"
#include "lo/Scenario.h"
#include "lo/Zone.h"

#include "kernelObj/KernelClasses.h"

namespace lo {

void registerLayoutClasses()
{
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<Node>();
    clf::registerPrototypeOf<PhysicalDefinition>();
    clf::registerPrototypeOf<Material>();
    clf::registerPrototypeOf<Scenario>();
}

} // namespace lo
