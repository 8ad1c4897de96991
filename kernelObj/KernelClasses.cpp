/*
 * Enters a prototype for each of twelve shape and part classes, one registerPrototypeOf call per
 * class and in a fixed order. Each call first looks at the flag in the class's own record, so
 * running the function again leaves classes already entered as they are.
 */
#include "kernelObj/KernelClasses.h"

#include "kernelObj/Part.h"
#include "shape/Circle.h"
#include "shape/ConstructionLine.h"
#include "shape/CurveLine.h"
#include "shape/MultiArc.h"
#include "shape/Point.h"
#include "shape/PolyLine.h"
#include "shape/Polygon.h"
#include "shape/Region.h"
#include "shape/SingleArc.h"
#include "shape/StraightLine.h"
#include "shape/Triangle.h"

namespace clf {

void registerKernelClasses()
{
    // The framework classes built so far, in the framework's registration order.
    registerPrototypeOf<Point>();
    registerPrototypeOf<StraightLine>();
    registerPrototypeOf<ConstructionLine>();
    registerPrototypeOf<SingleArc>();
    registerPrototypeOf<MultiArc>();
    registerPrototypeOf<CurveLine>();
    registerPrototypeOf<PolyLine>();
    registerPrototypeOf<Circle>();
    registerPrototypeOf<Part>();
    registerPrototypeOf<Polygon>();
    registerPrototypeOf<Triangle>();
    registerPrototypeOf<Region>();
}

} // namespace clf
