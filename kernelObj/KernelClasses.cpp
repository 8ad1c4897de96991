#include "kernelObj/KernelClasses.h"

#include "kernelObj/Part.h"
#include "shape/Point.h"

namespace clf {

void registerKernelClasses()
{
    // The framework classes built so far, in the framework's registration order.
    registerPrototypeOf<Point>();
    registerPrototypeOf<Part>();
}

} // namespace clf
