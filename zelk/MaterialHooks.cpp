/*
 * Fills the table of functions through which materials ask about lines and zones. instance()
 * builds one shared table on first use, and the defaults give every entry a target, so a caller
 * need not test for an empty function.
 */
#include "zelk/MaterialHooks.h"

#include "zelk/PotentialVoverLine.h"
#include "zelk/VoverLine.h"
#include "zelk/Zone.h"

namespace zelk {

namespace {

MaterialHooks defaults()
{
    MaterialHooks hooks;
    hooks.isVoverLine = [](const lo::Connection& connection) {
        return dynamic_cast<const VoverLine*>(&connection) != nullptr;
    };
    // Only the product's lines carry resultants (asked of every candidate: no cast).
    hooks.isPotentialVoverLine = [](const lo::PotentialConnection& potential) { return potential.hasResultants(); };
    hooks.resultants = [](const lo::PotentialConnection& potential, double& moment, double& torque, double& shear) {
        potential.resultants(moment, torque, shear);
    };
    hooks.supportStrengthRatio = [](const eng::Zone& zone, double& ratio) {
        // For a zone of another kind ratio is left as the caller set it.
        const auto* product = dynamic_cast<const Zone*>(&zone);
        if (!product)
            return false;
        ratio = product->supportStrengthRatio();
        return true;
    };
    hooks.lineWeight = [](lo::Zone& zone, lo::Node* start, lo::Node* end) {
        auto* product = dynamic_cast<Zone*>(&zone);
        return product ? product->lineWeight(start, end) : 0.0;
    };
    hooks.fixedMasonryShear = [](const eng::Zone& zone) {
        const auto* product = dynamic_cast<const Zone*>(&zone);
        return product && product->fixedMasonryShear();
    };
    hooks.editStressGrid = [](clf::GridValues&, bool, clf::GridValues*&) { return false; };
    return hooks;
}

} // namespace

MaterialHooks& MaterialHooks::instance()
{
    static MaterialHooks hooks = defaults();
    return hooks;
}

// Assigns into the shared table, so references from instance() stay valid; a dialog entry set by
// the GUI is replaced as well.
void MaterialHooks::reset() { instance() = defaults(); }

} // namespace zelk
