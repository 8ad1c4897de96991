#pragma once

#include "lo/Scenario.h"

namespace zelk {

// The load case of a Zelk project: a layout-optimisation scenario that names
// its partial-safety-factor set from the project's list and, when it becomes
// current, shows every DLO zone at its own deformation scale.
class Scenario : public lo::Scenario
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Scenario)

public:
    // Refers to the project's first partial-safety-factor set.
    Scenario();
    explicit Scenario(clf::PrototypeTag tag);
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;
    ~Scenario() override;

    static void declareAttributes();

    // The name of the current project's set at the scenario's index; empty
    // without a project or such a set.
    clf::String factorSetName() override;
    void activate() override;
};

} // namespace zelk
