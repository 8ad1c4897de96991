#include "obj/StructuralClasses.h"

#include "kernelObj/KernelClasses.h"
#include "obj/BaseLoad.h"
#include "obj/BaseSupport.h"

namespace clf {

void registerStructuralClasses()
{
    registerPrototypeOf<BaseLoad>();
    registerPrototypeOf<BaseSupport>();
}

} // namespace clf
