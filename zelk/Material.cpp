/*
 * Registers a slab material's thickness and unit weight with the attribute sets, gives the
 * programme neutral answers, and rebuilds one partial safety factor per load case.
 * principalCapacities() fills materialFactors_ from the current project, so it has to run before
 * the list is indexed by load case; the masonry material calls it for the factors alone.
 * copyFrom() carries the thickness but not the factors, which are rebuilt.
 */
#include "zelk/Material.h"

#include "zelk/PhysicalDefinition.h"
#include "zelk/ProductConstants.h"

#include "lo/Scenario.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include "eng/PartialSafetyFactors.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"

#include <QCoreApplication>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::Material, lo::Material)

namespace zelk {

namespace {

constexpr int lengthUnit = 2;
constexpr int forcePerVolumeUnit = 4;

} // namespace

Material::Material()
{
    // Type 0 is none of the types diagramTypeName() names (1, 2 and 4).
    setDiagramAfterClick(0);
    setDiagramAfterSolve(0);
}

// Leaves the diagram settings to the base class; thickness_ still starts at 0.25 from its member
// initialiser.
Material::Material(clf::PrototypeTag tag)
    : lo::Material(tag)
{
}

Material::~Material() = default;

QString Material::tr(const char* text) { return QCoreApplication::translate("zelk::Material", text); }

void Material::declareAttributes()
{
    // The XML entry binds to the member itself, while the editor rows below go through getter and
    // setter.
    clf::AttributeSets& sets = classAttributes();
    // No default: every material states its thickness in the file.
    sets.xml.append(new clf::XmlAttributeDirect<Material, double>(&Material::thickness_, QStringLiteral("thickness")));

    auto* thickness = new clf::PEAttribute<Material, double>(
        &Material::thickness, &Material::setThickness, QStringLiteral("Thickness (#L)"),
        QStringLiteral("Thickness (#L)"),
        QStringLiteral("<p>Thickness of the slab in this area.</p><p>Used in conjunction with the Unit Weight to "
                       "determine the self-weight of the slab.</p>"),
        lengthUnit);
    thickness->setDynamic(true);
    // hasThickness() is virtual and is also dispatched virtually through a member pointer, so a
    // derived material can filter this row out by overriding it. The same holds for
    // hasUnitWeight() below.
    thickness->filterFunction(&Material::hasThickness);
    sets.dynamicPe.append(thickness);

    auto* unitWeight = new clf::PEAttribute<Material, double>(
        &Material::unitWeight, &Material::setUnitWeight, QStringLiteral("Unit Weight (#F_V)"),
        QStringLiteral("UnitWeight"),
        QStringLiteral("<p>Unit weight of the slab in this area (#F_V).</p><p>Used in conjunction with the Thickness "
                       "to determine the self-weight of the slab.</p>"),
        forcePerVolumeUnit);
    unitWeight->setDynamic(true);
    unitWeight->filterFunction(&Material::hasUnitWeight);
    sets.dynamicPe.append(unitWeight);
}

const QStringList& Material::csvHeader() { return ProductConstants::materialCsvHeader(); }

void Material::buildLP(lo::Connection*) {}

double Material::check(dlo::Discontinuity*) { return 1.0; }

double Material::check(lo::PotentialConnection*) { return 0.0; }

void Material::update(dlo::Discontinuity*) {}

int Material::variableMask(const eng::Zone*, bool) const { return 0; }

lo::PhysicalDefinition* Material::physicalDefinition() const
{
    // Casting null gives null as well, so one test by the caller covers both a missing owner and
    // an owner of another kind.
    return dynamic_cast<PhysicalDefinition*>(lo::Material::physicalDefinition());
}

void Material::principalCapacities()
{
    // Cleared ahead of the early return, so without a project or load cases the list ends up empty
    // instead of keeping the factors of an earlier solve.
    materialFactors_.clear();
    const ult::Project* project = ult::Project::current();
    const Container<ult::LoadCase>* cases = project ? project->loadCases() : nullptr;
    if (!cases)
        return;
    for (int index = 0; index < cases->count(); ++index) {
        // A load case that is no lo::Scenario gives null here and keeps the factor 1.0 without
        // raising an error.
        const auto* scenario = dynamic_cast<const lo::Scenario*>(cases->at(index));
        // A factor per load case keeps the list in step with the problems;
        // a case without a set of its own divides by nothing.
        double factor = 1.0;
        // When the lookup throws, the assignment has not happened and factor is still 1.0. The
        // message counts from one: index 0 is reported as load case 1.
        try {
            if (const eng::PartialSafetyFactors* set = scenario ? scenario->partialSafetyFactors() : nullptr)
                factor = set->material();
        } catch (const clf::Exception& exception) {
            CLF_INTERNAL_ERROR(QStringLiteral("Load case %1 has no partial-safety-factor set: %2")
                                   .arg(index + 1)
                                   .arg(QString::fromUtf8(exception.message()).trimmed()));
        }
        materialFactors_.push_back(factor);
    }
}

QString Material::diagramTypeName(int type, bool shortName) const
{
    // The values are compared whole, not as bits: 3 is not read as 1 and 2 together but ends in
    // the default.
    switch (type) {
    case 1:
        return shortName ? tr("Torque") : tr("Torsional moment");
    case 2:
        return shortName ? tr("Moment") : tr("Bending moment");
    case 4:
        return shortName ? tr("Shear") : tr("Shear force");
    default:
        return tr("Unknown type");
    }
}

void Material::copyFrom(const ult::Material& other)
{
    ult::Material::copyFrom(other);
    // A source of another kind fails the cast and leaves the thickness already held here.
    if (const auto* product = dynamic_cast<const Material*>(&other))
        thickness_ = product->thickness_;
}

} // namespace zelk
