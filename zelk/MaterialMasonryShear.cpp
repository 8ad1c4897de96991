/*
 * Prices sliding and twisting along the vover lines of a wall in the linear programme. For each
 * line buildLP turns the weight above it into a normal stress, that stress into a capped friction
 * strength, and the strength into work coefficients on paired columns. All that can end in a
 * refusal is settled before the first column is added, so a refused line leaves no columns behind.
 * The three inputs are read afresh for each line, so no derived value has to be renewed when one
 * changes.
 */
#include "zelk/MaterialMasonryShear.h"

#include "zelk/MaterialHooks.h"
#include "zelk/VoverLineVariable.h"

#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/Zone.h"
#include "ult/Matrix.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"

#include <cmath>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::MaterialMasonryShear, zelk::Material)

namespace zelk {

namespace {

// Unit index for the two stress rows, whose labels hold #P; the friction coefficient is a pure
// ratio and gets -1 instead.
constexpr int pressureUnit = 8;

} // namespace

MaterialMasonryShear::MaterialMasonryShear()
{
    setDiagramAfterClick(0);
    setDiagramAfterSolve(0);
}

MaterialMasonryShear::MaterialMasonryShear(clf::PrototypeTag tag)
    : Material(tag)
{
}

MaterialMasonryShear::~MaterialMasonryShear() = default;

// The editor rows go through the getters and setters, the XML attributes straight to the fields: a
// check put into a setter would not reach values read from XML.
void MaterialMasonryShear::declareAttributes()
{
    using Self = MaterialMasonryShear;
    clf::AttributeSets& sets = classAttributes();
    const struct {
        double (Self::*getter)() const;
        void (Self::*setter)(const double&);
        const char* label;
        int unit;
    } rows[] = {
        {&Self::shearStrength, &Self::setShearStrength, "Initial shear stress (#P)", pressureUnit},
        {&Self::frictionCoef, &Self::setFrictionCoef, "Friction Coefficient", -1},
        {&Self::maxShearStrength, &Self::setMaxShearStrength, "Max. shear stress (#P)", pressureUnit},
    };
    for (const auto& row : rows)
        sets.pe.append(new clf::PEAttribute<Self, double>(row.getter, row.setter, QString::fromLatin1(row.label),
                                                          QString::fromLatin1(row.label), QString(), row.unit));
    // No defaults: all three are written for every material.
    sets.xml.append(new clf::XmlAttributeDirect<Self, double>(&Self::shearStrength_, QStringLiteral("shearStrength")));
    sets.xml.append(new clf::XmlAttributeDirect<Self, double>(&Self::frictionCoef_, QStringLiteral("frictionCoef")));
    sets.xml.append(
        new clf::XmlAttributeDirect<Self, double>(&Self::maxShearStrength_, QStringLiteral("maxShearStrength")));
}

void MaterialMasonryShear::buildLP(lo::Connection* connection)
{
    if (!MaterialTerms::isVoverLine(connection))
        return;
    MaterialTerms::WorkRows rows;
    if (!terms_.workRows(*this, rows))
        return;
    lo::Node* start = connection->startNode();
    lo::Node* end = connection->endNode();
    lo::Zone* startZone = start ? start->zone() : nullptr;
    const double length = connection->length();
    // Coincident nodes: no direction, so no normal stress and no torsion.
    const double cosine = length > 0.0 && start && end ? std::fabs((end->x() - start->x()) / length) : 0.0;
    const double effective = MaterialTerms::simplificationFactor() + length;

    const double t = thickness();
    const double section = t * cosine * length;
    double stress = 0.0;
    if (section > 0.0 && startZone)
        stress = MaterialHooks::instance().lineWeight(*startZone, start, end) / section;
    double strength = frictionCoef_ * stress + shearStrength_;
    if (strength > maxShearStrength_)
        strength = maxShearStrength_;
    const double shearWork = t * strength * effective;
    // Per unit of effective length the example above gives 0.1 · 1 = 0.1 for shear and 0.1 · 1 · 3
    // / 6 = 0.05 for torsion. The squared cosine takes the torsion term to zero on an upright
    // line.
    const double torsionWork = t * strength * length / 6.0 * cosine * cosine * effective;
    if (!std::isfinite(shearWork) || !std::isfinite(torsionWork)) {
        terms_.refuse(*this, QStringLiteral("a strength, thickness or length that is not a number"));
        return;
    }

    // Free rotation along a Simple boundary of masonry shear; a vover line
    // without a rotation row has nothing to free.
    mpl::Constraint* rotationRow = connection->constraint(Rotation);
    if (startZone && rotationRow && MaterialHooks::instance().fixedMasonryShear(*startZone)) {
        // Neither column gets a coefficient in the work rows, so rotation costs nothing in either
        // direction. They are added ahead of the test for the shear and torsion rows and do not
        // depend on it.
        MaterialTerms::addPlasticColumn(rotationRow, 1.0);
        MaterialTerms::addPlasticColumn(rotationRow, -1.0);
    }
    mpl::Constraint* shearRow = connection->constraint(ShearDisplacement);
    mpl::Constraint* torsionRow = connection->constraint(TorsionalRotation);
    if (!shearRow || !torsionRow)
        return;
    mpl::Variable* shearPlus = MaterialTerms::addPlasticColumn(shearRow, 1.0);
    mpl::Variable* shearMinus = MaterialTerms::addPlasticColumn(shearRow, -1.0);
    mpl::Variable* torsionPlus = MaterialTerms::addPlasticColumn(torsionRow, 1.0);
    mpl::Variable* torsionMinus = MaterialTerms::addPlasticColumn(torsionRow, -1.0);

    ult::Matrix* matrix = ult::Matrix::instance();
    // Both signs of a movement cost the same, as friction resists either way; a larger factor
    // lowers the cost in its own row.
    for (const auto& [row, factor] : rows) {
        if (!row)
            continue;
        matrix->addCoefficient(shearPlus, row, shearWork / factor);
        matrix->addCoefficient(shearMinus, row, shearWork / factor);
        matrix->addCoefficient(torsionPlus, row, torsionWork / factor);
        matrix->addCoefficient(torsionMinus, row, torsionWork / factor);
    }
}

int MaterialMasonryShear::variableMask(const eng::Zone*, bool) const { return ShearDisplacement | TorsionalRotation; }

void MaterialMasonryShear::copyFrom(const ult::Material& other)
{
    // The shared data is copied whatever the source's class; the three inputs follow only from
    // another masonry shear material.
    Material::copyFrom(other);
    const auto* source = dynamic_cast<const MaterialMasonryShear*>(&other);
    if (!source)
        return;
    shearStrength_ = source->shearStrength_;
    frictionCoef_ = source->frictionCoef_;
    maxShearStrength_ = source->maxShearStrength_;
}

int MaterialMasonryShear::readCsvFields(const QStringList&, const QStringList&) { return 0; }

} // namespace zelk
