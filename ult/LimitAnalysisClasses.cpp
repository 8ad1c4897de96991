#include "ult/LimitAnalysisClasses.h"

#include "ult/CalculationPoint.h"
#include "ult/ConstraintList.h"
#include "ult/ForcePoint.h"
#include "ult/Material.h"
#include "ult/VoverPoint.h"
#include "ult/Zone.h"

#include "kernelObj/KernelClasses.h"

namespace ult {

void registerLimitAnalysisClasses()
{
    clf::registerPrototypeOf<CalculationPoint>();
    CalculationPoint::classRecord().enabled = false;
    clf::registerPrototypeOf<Material>();
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<ConstraintList>();
    clf::registerPrototypeOf<VoverPoint>();
    clf::registerPrototypeOf<ForcePoint>();
}

} // namespace ult
