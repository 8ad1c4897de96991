#include "zelk/Scenario.h"

#include "dlo/Zone.h"
#include "ult/Project.h"

#include "clfbase/Exception.h"
#include "eng/PartialSafetyFactors.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::Scenario, lo::Scenario)

namespace zelk {

Scenario::Scenario() { resetPsfIndex(); }

Scenario::Scenario(clf::PrototypeTag tag)
    : lo::Scenario(tag)
{
}

Scenario::~Scenario() = default;

void Scenario::declareAttributes() {}

clf::String Scenario::factorSetName()
{
    // Asked by the result table and the report, which must not fail on a
    // project that has lost the set.
    try {
        const eng::PartialSafetyFactors* set = partialSafetyFactors();
        return set ? set->name() : clf::String();
    } catch (const clf::Exception&) {
        return clf::String();
    }
}

void Scenario::activate()
{
    lo::Scenario::activate();
    ult::Project* project = ult::Project::current();
    Container<clf::Part>* parts = project ? project->parts() : nullptr;
    if (!parts)
        return;
    // A file keeps the scale its mechanism was last shown at; until the
    // project is solved again there is no mechanism and the zones stay drawn.
    const double scale = project->isLocked() ? deformationScale() : 0.0;
    for (int index = 0; index < parts->count(); ++index)
        if (auto* zone = dynamic_cast<dlo::Zone*>(parts->at(index)))
            zone->updateDeformedDisplay(scale);
}

} // namespace zelk
