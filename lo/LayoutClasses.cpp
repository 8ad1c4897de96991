#include "lo/LayoutClasses.h"

#include "lo/Node.h"
#include "lo/Scenario.h"
#include "lo/Zone.h"

#include "kernelObj/KernelClasses.h"

namespace lo {

void registerLayoutClasses()
{
    clf::registerPrototypeOf<Node>();
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<Scenario>();
}

} // namespace lo
