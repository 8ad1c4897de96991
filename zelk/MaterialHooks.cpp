#include "zelk/MaterialHooks.h"

namespace zelk {

namespace {

MaterialHooks defaults()
{
    MaterialHooks hooks;
    hooks.isVoverLine = [](const lo::Connection&) { return false; };
    hooks.isPotentialVoverLine = [](const lo::PotentialConnection&) { return false; };
    hooks.resultants = [](const lo::PotentialConnection&, double&, double&, double&) {};
    hooks.supportStrengthRatio = [](const eng::Zone&, double&) { return false; };
    hooks.lineWeight = [](lo::Zone&, lo::Node*, lo::Node*) { return 0.0; };
    hooks.fixedMasonryShear = [](const eng::Zone&) { return false; };
    hooks.editStressGrid = [](clf::GridValues&, bool, clf::GridValues*&) { return false; };
    return hooks;
}

} // namespace

MaterialHooks& MaterialHooks::instance()
{
    static MaterialHooks hooks = defaults();
    return hooks;
}

void MaterialHooks::reset() { instance() = defaults(); }

} // namespace zelk
