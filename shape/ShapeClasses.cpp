/*
 * Start-up code that connects the shape classes to the kernel. One function registers a prototype
 * of each class in a fixed sequence; the other fills a slot in the kernel's shared hook table, so
 * that kernel code holding only a Line can have it split. Neither keeps state here: the results
 * live in the class records and the hook table.
 */
#include "shape/ShapeClasses.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Part.h"
#include "shape/Circle.h"
#include "shape/Column.h"
#include "shape/ConstructionLine.h"
#include "shape/CurveLine.h"
#include "shape/Cylinder.h"
#include "shape/Hexahedron.h"
#include "shape/MultiArc.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/PolyLine.h"
#include "shape/Quadrilateral.h"
#include "shape/Region.h"
#include "shape/SingleArc.h"
#include "shape/Sphere.h"
#include "shape/StraightLine.h"
#include "shape/Triangle.h"

namespace clf {

void registerShapeClasses()
{
    // The framework's shapes and parts, in the framework's registration order
    // (its loads, supports and grid values come from registerStructuralClasses).
    registerPrototypeOf<Point>();
    registerPrototypeOf<ConstructionLine>();
    registerPrototypeOf<Part>();
    registerPrototypeOf<Polygon>();
    registerPrototypeOf<StraightLine>();
    registerPrototypeOf<Quadrilateral>();
    registerPrototypeOf<SingleArc>();
    registerPrototypeOf<Column>();
    // Registered, but made by no class name and written nowhere.
    Column::classRecord().enabled = false;
    registerPrototypeOf<MultiArc>();
    registerPrototypeOf<Sphere>();
    registerPrototypeOf<Cylinder>();
    registerPrototypeOf<PolyLine>();
    registerPrototypeOf<Circle>();
    registerPrototypeOf<Hexahedron>();
    registerPrototypeOf<Triangle>();
    registerPrototypeOf<CurveLine>();
    registerPrototypeOf<Region>();
}

void installShapeHooks()
{
    // Must stay a reference: the assignment has to reach the shared table, not a copy.
    KernelHooks& hooks = kernelHooks();
    // A null line, or one that is not a StraightLine, answers false and nothing is split. The
    // three out pointers are dropped, so callers learn only whether it worked.
    hooks.splitLine = [](Line* line, Point* point) {
        auto* straight = dynamic_cast<StraightLine*>(line);
        StraightLine* made = nullptr;
        StraightLine* atLast = nullptr;
        StraightLine* atFirst = nullptr;
        return straight && straight->splitAt(point, made, atLast, atFirst);
    };
}

} // namespace clf
