// The default structural definitions of a new project.
#include "zelk/PhysicalDefinition.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/ProductConstants.h"

#include "clfbase/Color.h"

#include <functional>

namespace zelk {

// Adds one read-only definition per table row, in row order; without a container nothing is made.
void PhysicalDefinition::createDefaults(Container<eng::PhysicalDefinition>* container)
{
    if (!container)
        return;
    // Positions in ProductConstants::defaultDefinitionNames.
    enum { UnitMpConcrete, UnitMpWeightless, Shear, Masonry, Opening, RigidWeightless, VonMises, ZeroStrength };
    // The row order sets the order in the container, while the enum value only picks the name: the
    // first row, UnitMpWeightless, takes the name at index 1. Rows can therefore be moved freely,
    // but the enum must stay in step with the list of names. Each row holds a function instead of
    // a material, so that every call makes materials of its own and two projects do not share one.
    const struct {
        int name;
        std::function<Material*()> make;
        double unitWeight;
        int red;
        int green;
        int blue;
    } rows[] = {
        {UnitMpWeightless, [] { return new MaterialSquareVoverCriterion(1, 1, 1, 1, 0, 90); }, 0, 213, 211, 228},
        {ZeroStrength, [] { return new MaterialSquareVoverCriterion(0, 0, 0, 0, 0, 90); }, 0, 189, 185, 206},
        {UnitMpConcrete, [] { return new MaterialSquareVoverCriterion(1, 1, 1, 1, 0, 90); }, 24, 210, 210, 210},
        {RigidWeightless, [] { return new Material; }, 0, 180, 180, 70},
        // 2/√3 to ten digits, as the definition has always been given.
        {VonMises, [] { return new MaterialVonMises(1.154700538); }, 0, 232, 129, 200},
        {Masonry, [] { return new MaterialMasonry(1.0, 1.0); }, 18, 150, 150, 150},
        {Opening, [] { return new MaterialOpening; }, 0, 197, 227, 255},
        {Shear, [] { return new MaterialMasonryShear; }, 0, 132, 163, 135},
    };
    // Must hold at least eight names, as ZeroStrength reads index 7.
    const QStringList& names = ProductConstants::defaultDefinitionNames();
    for (const auto& row : rows) {
        Material* material = row.make();
        material->setUnitWeight(row.unitWeight);
        material->setName(clf::String(names.at(row.name)));
        auto* definition = new PhysicalDefinition(material);
        definition->setColor(new clf::Color(row.red, row.green, row.blue, 255));
        definition->setReadOnly(true);
        container->add(definition);
    }
}

} // namespace zelk
