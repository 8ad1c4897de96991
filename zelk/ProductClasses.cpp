#include "zelk/ProductClasses.h"

#include "zelk/Material.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/ProductConstants.h"
#include "zelk/Scenario.h"

#include "kernelObj/KernelClasses.h"

namespace zelk {

void registerProductClasses()
{
    clf::registerPrototypeOf<PhysicalDefinition>();
    clf::registerPrototypeOf<MaterialVonMises>();
    clf::registerPrototypeOf<MaterialSquareVoverCriterion>();
    clf::registerPrototypeOf<MaterialMasonry>();
    clf::registerPrototypeOf<MaterialOpening>();
    clf::registerPrototypeOf<Material>();
    clf::registerPrototypeOf<MaterialMasonryShear>();
    clf::registerPrototypeOf<Scenario>();
    ProductConstants::registerResources();
}

} // namespace zelk
