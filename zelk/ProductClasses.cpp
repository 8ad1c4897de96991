/*
 * Registers a prototype for each product class that takes part in creation by name, then builds
 * the project's type and hands over the images. The vover line needs its steps in order: its class
 * record is switched off first and its prototype registered afterwards.
 */
#include "zelk/ProductClasses.h"

#include "zelk/Material.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/Node.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/ProductConstants.h"
#include "zelk/Project.h"
#include "zelk/Scenario.h"
#include "zelk/VoverLine.h"
#include "zelk/Zone.h"

#include "kernelObj/KernelClasses.h"

namespace zelk {

void registerProductClasses()
{
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<Node>();
    clf::registerPrototypeOf<PhysicalDefinition>();
    // Made by name as none, and never written.
    VoverLine::classRecord().enabled = ProductConstants::voverLineClassEnabled;
    // The record is already off when this call runs, so the registration does not meet the class
    // in its enabled state.
    clf::registerPrototypeOf<VoverLine>();
    clf::registerPrototypeOf<MaterialVonMises>();
    clf::registerPrototypeOf<MaterialSquareVoverCriterion>();
    clf::registerPrototypeOf<MaterialMasonry>();
    clf::registerPrototypeOf<MaterialOpening>();
    clf::registerPrototypeOf<Material>();
    clf::registerPrototypeOf<MaterialMasonryShear>();
    // A new product class that is to be made by name needs a line of its own in this list.
    clf::registerPrototypeOf<Scenario>();
    // Its type only: a project is made by the application, never by name.
    Project::buildId();
    ProductConstants::registerResources();
}

} // namespace zelk
