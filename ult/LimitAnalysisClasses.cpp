/*
 * Makes the limit-analysis classes known to the object system and creates the settings and the
 * violator list that the layer shares.
 */
#include "ult/LimitAnalysisClasses.h"

#include "ult/CalculationPoint.h"
#include "ult/ConstraintList.h"
#include "ult/ForcePoint.h"
#include "ult/LoadCase.h"
#include "ult/Material.h"
#include "ult/Settings.h"
#include "ult/Violator.h"
#include "ult/VoverPoint.h"
#include "ult/Zone.h"

#include "kernelObj/KernelClasses.h"

namespace ult {

void registerLimitAnalysisClasses()
{
    clf::registerPrototypeOf<CalculationPoint>();
    CalculationPoint::classRecord().enabled = false;
    // The layer's settings: found by Settings::instance under "ult"; lives
    // until the process ends.
    static const bool settingsMade = [] {
        // Both statics are initialised on the first call only, so later calls reuse the same
        // settings object.
        static Settings settings;
        return true;
    }();
    Q_UNUSED(settingsMade)
    clf::registerPrototypeOf<LoadCase>();
    clf::registerPrototypeOf<Material>();
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<ConstraintList>();
    // The test keeps a list that already exists, along with the violators in it.
    if (!violatorList)
        violatorList = new std::vector<Violator*>;
    clf::registerPrototypeOf<VoverPoint>();
    clf::registerPrototypeOf<ForcePoint>();
}

} // namespace ult
