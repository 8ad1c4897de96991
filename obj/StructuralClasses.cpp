/*
 * Registers the prototypes of the loads, the supports, the grid values and their common base in
 * one call, with no state of its own.
 */
#include "obj/StructuralClasses.h"

#include "kernelObj/KernelClasses.h"
#include "kernelObj/SpatialValues.h"
#include "obj/BaseLoad.h"
#include "obj/BaseSupport.h"
#include "obj/GridValue.h"
#include "obj/GridValues.h"

namespace clf {

void registerStructuralClasses()
{
    registerPrototypeOf<BaseLoad>();
    registerPrototypeOf<BaseSupport>();
    registerPrototypeOf<GridValue>();
    registerPrototypeOf<GridValues>();
    registerPrototypeOf<SpatialValues>();
}

} // namespace clf
