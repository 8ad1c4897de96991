/*
 * Connects the engine layer to the kernel below it. One table of classes feeds both
 * registerEngineClasses and engineClassNames, so the names reported and the prototypes registered
 * keep the same order. Registration also fills the shared dialog tables and adds the settings
 * level, while installEngineServices separately hands the lower layers callbacks into Zone and
 * Project.
 */
#include "eng/EngineClasses.h"

#include "eng/AttachedLoad.h"
#include "eng/CalculationPoint.h"
#include "eng/Connection.h"
#include "eng/DesignFactors.h"
#include "eng/LineLoad.h"
#include "eng/LineLoadInfo.h"
#include "eng/PointLoad.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PhysicalDefinition.h"
#include "eng/PhysicalDefinitionSpacer.h"
#include "eng/Project.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Settings.h"
#include "eng/Zone.h"
#include "eng/ZoneBuilder.h"
#include "eng/ZoneProperties.h"
#include "kernel/Application.h"
#include "kernel/ProjectServices.h"
#include "kernelObj/KernelClasses.h"
#include "obj/StructuralHooks.h"

namespace eng {

namespace {

// The creatable engine classes in the order they are registered; the
// reader creates each element's object by these names.
const struct {
    // registerPrototypeOf is not passed this string, which only feeds engineClassNames; it has to
    // be kept equal to the class's own name by hand.
    const char* name;
    void (*registerPrototype)();
} engineClasses[] = {
    {"eng::PressureLoad", &clf::registerPrototypeOf<PressureLoad>},
    {"eng::PointLoad", &clf::registerPrototypeOf<PointLoad>},
    {"eng::LineLoad", &clf::registerPrototypeOf<LineLoad>},
    {"eng::Zone", &clf::registerPrototypeOf<Zone>},
    {"eng::DesignFactors", &clf::registerPrototypeOf<DesignFactors>},
    {"eng::PhysicalDefinition", &clf::registerPrototypeOf<PhysicalDefinition>},
    {"eng::SelfWeightLoad", &clf::registerPrototypeOf<SelfWeightLoad>},
    {"eng::PointLoadInfo", &clf::registerPrototypeOf<PointLoadInfo>},
    {"eng::LineLoadInfo", &clf::registerPrototypeOf<LineLoadInfo>},
    {"eng::PressureLoadInfo", &clf::registerPrototypeOf<PressureLoadInfo>},
    {"eng::Connection", &clf::registerPrototypeOf<Connection>},
    {"eng::PartialSafetyFactors", &clf::registerPrototypeOf<PartialSafetyFactors>},
    {"eng::PhysicalDefinitionSpacer", &clf::registerPrototypeOf<PhysicalDefinitionSpacer>},
    {"eng::ZoneBuilder", &clf::registerPrototypeOf<ZoneBuilder>},
    {"eng::ZoneProperties", &clf::registerPrototypeOf<ZoneProperties>},
    {"eng::CalculationPoint", &clf::registerPrototypeOf<CalculationPoint>},
    {"eng::AttachedLoad", &clf::registerPrototypeOf<AttachedLoad>},
};

// The engine's settings level: the object found while clf::Settings::level
// is "eng". Made and registered once; it lives until the process ends.
void registerEngineSettings()
{
    // The initialiser of a local static runs on the first call only, which is what keeps later
    // calls from reaching registerLevel.
    static const bool registered = [] {
        // Static as well, so the address given to registerLevel stays valid after the lambda
        // returns.
        static Settings settings;
        clf::BaseSettings::registerLevel("eng", &settings);
        return true;
    }();
    Q_UNUSED(registered)
}

// The tables the dialogs share, built before any translator is installed
// so that they keep their source texts.
void buildStaticTables()
{
    // The results are dropped: each call is made to have its text built now.
    // LineLoad::positionPattern, for one, fills a local static on its first call and returns that
    // same string afterwards.
    Load::categoryTable();
    Zone::loadingDirectionChoices();
    Zone::flowBoundaryChoiceTexts();
    PointLoad::positionPattern();
    LineLoad::positionPattern();
}

} // namespace

void registerEngineClasses()
{
    for (const auto& engineClass : engineClasses)
        engineClass.registerPrototype();
    buildStaticTables();
    registerEngineSettings();
}

QStringList engineClassNames()
{
    QStringList names;
    for (const auto& engineClass : engineClasses)
        names << QString::fromLatin1(engineClass.name);
    return names;
}

void installEngineServices()
{
    // The caller knows only clf::Object, so the zone is found by a cast; null or an object of
    // another class gives an empty label.
    clf::projectServices().zoneShortLabel = [](clf::Object* object) {
        const auto* zone = dynamic_cast<const Zone*>(object);
        return zone ? zone->shortLabel() : QString();
    };
    // exists() is asked first, so without an application the answer is false and instance() is not
    // called.
    clf::structuralHooks().isProjectEvolving = [] {
        return clf::Application::exists() && Project::isEvolving(clf::Application::instance()->currentProject());
    };
}

} // namespace eng
