#include "zelk/ProductClasses.h"

#include "zelk/Material.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/ProductConstants.h"
#include "zelk/Scenario.h"

#include "kernelObj/KernelClasses.h"

namespace zelk {

void registerProductClasses()
{
    clf::registerPrototypeOf<PhysicalDefinition>();
    clf::registerPrototypeOf<Material>();
    clf::registerPrototypeOf<Scenario>();
    ProductConstants::registerResources();
}

} // namespace zelk
