#include "eng/EngineClasses.h"

#include "eng/AttachedLoad.h"
#include "eng/LineLoad.h"
#include "eng/LineLoadInfo.h"
#include "eng/PointLoad.h"
#include "eng/PhysicalDefinition.h"
#include "eng/PhysicalDefinitionSpacer.h"
#include "eng/Project.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/Zone.h"
#include "eng/ZoneBuilder.h"
#include "eng/ZoneProperties.h"
#include "kernel/Application.h"
#include "kernel/ProjectServices.h"
#include "kernelObj/KernelClasses.h"
#include "obj/StructuralHooks.h"

namespace eng {

void registerEngineClasses()
{
    clf::registerPrototypeOf<PointLoadInfo>();
    clf::registerPrototypeOf<LineLoadInfo>();
    clf::registerPrototypeOf<PressureLoadInfo>();
    clf::registerPrototypeOf<PointLoad>();
    clf::registerPrototypeOf<LineLoad>();
    clf::registerPrototypeOf<PhysicalDefinition>();
    clf::registerPrototypeOf<PhysicalDefinitionSpacer>();
    clf::registerPrototypeOf<PressureLoad>();
    clf::registerPrototypeOf<Zone>();
    clf::registerPrototypeOf<AttachedLoad>();
    clf::registerPrototypeOf<ZoneProperties>();
    clf::registerPrototypeOf<ZoneBuilder>();
}

void installEngineServices()
{
    clf::projectServices().zoneShortLabel = [](clf::Object* object) {
        const auto* zone = dynamic_cast<const Zone*>(object);
        return zone ? zone->shortLabel() : QString();
    };
    clf::structuralHooks().isProjectEvolving = [] {
        return clf::Application::exists() && Project::isEvolving(clf::Application::instance()->currentProject());
    };
}

} // namespace eng
