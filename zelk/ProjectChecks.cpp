// The checks of a slab before it is solved: what the layers below find, then
// solids without definition, supports a boundary between two solids cannot
// take, definitions and factor sets a solve cannot use, loads that disagree
// with their definition between scenarios (repaired), loads outside the
// slab, scenarios without loads or without an adequacy load, duplicated
// pressures, and self weight that does not match the definitions'
// self-weight properties.
#include "zelk/Project.h"

#include "zelk/Material.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Zone.h"

#include "lo/GeometryManager.h"
#include "lo/Scenario.h"
#include "ult/LoadCase.h"
#include "ult/Solver.h"

#include "eng/LineLoad.h"
#include "eng/LoadInfo.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"

#include "att/XmlAttrib.h"
#include "clfbase/BoundingBox.h"
#include "clfbase/Numeric.h"
#include "obj/GridValues.h"
#include "obj/SpatialFunctionBilinearGrid.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/Shape.h"
#include "att/XmlAttributes.h"
#include "shape/DiagnosticList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zelk {

namespace {

const QString separator = QStringLiteral(", ");

// Two loads agree when no component differs by more than this.
constexpr double componentTolerance = 1e-10;

bool componentsDiffer(const eng::Load& a, const eng::Load& b)
{
    const double first[6] = {a.fx(), a.fy(), a.fz(), a.mx(), a.my(), a.mz()};
    const double second[6] = {b.fx(), b.fy(), b.fz(), b.mx(), b.my(), b.mz()};
    for (int i = 0; i < 6; ++i)
        if (std::fabs(first[i] - second[i]) > componentTolerance)
            return true;
    return false;
}

// Whether a numeric value of the object is infinite or no number.
bool holdsUndefinedNumber(const clf::Object& object)
{
    clf::XmlAttributes attributes;
    object.xmlAttributes(attributes);
    for (int i = 0; i < attributes.count(); ++i) {
        const clf::XmlAttrib* attribute = attributes.at(i);
        if (!attribute)
            continue;
        const clf::Variant value = attribute->getVal(&object);
        if (value.isNumber() && !std::isfinite(value.toDouble()))
            return true;
    }
    return false;
}

// "name = value" of the first moment capacity below zero; empty when none.
QString negativeCapacity(const clf::Object& material)
{
    clf::XmlAttributes attributes;
    material.xmlAttributes(attributes);
    for (int i = 0; i < attributes.count(); ++i) {
        const clf::XmlAttrib* attribute = attributes.at(i);
        if (!attribute || !attribute->name().toQString().startsWith(QLatin1String("momentCapacity")))
            continue;
        const clf::Variant value = attribute->getVal(&material);
        if (value.isNumber() && value.toDouble() < 0.0)
            return attribute->name().toQString() + QStringLiteral(" = ") + QString::number(value.toDouble());
    }
    return QString();
}

// "name = text" of the first value read from the file as a text that is no
// number and still none; empty when there is none.
QString unreadNumber(const Material& material)
{
    clf::XmlAttributes attributes;
    material.xmlAttributes(attributes);
    for (int i = 0; i < attributes.count(); ++i) {
        const clf::XmlAttrib* attribute = attributes.at(i);
        if (!attribute)
            continue;
        const QString name = attribute->name().toQString();
        const clf::Variant value = attribute->getVal(&material);
        if (value.isNumber() && !std::isfinite(value.toDouble()) && !material.unreadValue(name).isEmpty())
            return name + QStringLiteral(" = ") + material.unreadValue(name);
    }
    return QString();
}

// A load definition's value as the file or the override gave it: an empty
// text shown as "".
QString unreadValueText(const eng::LoadInfo& info)
{
    if (!info.hasUnreadValue())
        return QString::number(info.value());
    return info.unreadValue().isEmpty() ? QStringLiteral("\"\"") : info.unreadValue();
}

// Two numbers in as few significant digits (at least 6) as show what
// `shown` asks of their texts.
template <class Shown>
std::pair<QString, QString> numbersShowing(double first, double second, Shown shown)
{
    QString a;
    QString b;
    for (int digits = 6; digits <= 17; ++digits) {
        a = QString::number(first, 'g', digits);
        b = QString::number(second, 'g', digits);
        if (shown(a, b))
            break;
    }
    return {a, b};
}

// Two different numbers as show them apart: a corner 2e-6 m off a plane at
// 7 m reads 7.000002, not 7.
std::pair<QString, QString> distinctNumbers(double first, double second)
{
    return numbersShowing(first, second, [](const QString& a, const QString& b) { return a != b; });
}

// The slab's extent in plan; 1 for an outline without one.
double slabExtent(const clf::BoundingBox& outline)
{
    if (!outline.isValid() || outline.isEmpty())
        return 1.0;
    return std::max(outline.maxX() - outline.minX(), outline.maxY() - outline.minY());
}

// Whether the terms of a magnitude on a slab of this extent are too large
// (1) or too small (-1) to solve with, else 0 (also for 0). A load's work
// is at most its value times the extent cubed (a pressure over the slab's
// area, at its extent from a corner), a capacity's the capacity times the
// extent (a vover line across the slab), summed again over many vover
// lines: beyond 1e300 those sums would leave the numbers. Below 1e-300 (for
// an extent under 1 m, its power taken) the terms of short lines would come
// near the denormal numbers, whose last bits are lost (4.9e-324 has one),
// and one over the work row's mean, which scales it, would be infinite.
int termRange(double magnitude, double extent, int power)
{
    if (magnitude == 0.0)
        return 0;
    const double largest = magnitude * std::pow(std::max(1.0, extent), power);
    if (!std::isfinite(largest) || largest >= 1e300)
        return 1;
    return magnitude * std::pow(std::min(1.0, extent), power) < 1e-300 ? -1 : 0;
}

// The moment capacities a definition solves with, each as its magnitude and
// "name = value"; false for a definition that takes its capacities from other
// values (masonry), which keeps them unused.
bool momentCapacities(const Material& material, std::vector<std::pair<double, QString>>& capacities)
{
    const auto* square = dynamic_cast<const MaterialSquareVoverCriterion*>(&material);
    if (square && !square->capacitiesEditable())
        return false;
    clf::XmlAttributes attributes;
    material.xmlAttributes(attributes);
    for (int i = 0; i < attributes.count(); ++i) {
        const clf::XmlAttrib* attribute = attributes.at(i);
        if (!attribute || !attribute->name().toQString().startsWith(QLatin1String("momentCapacity")))
            continue;
        const clf::Variant value = attribute->getVal(&material);
        if (value.isNumber())
            capacities.emplace_back(std::fabs(value.toDouble()),
                                    attribute->name().toQString() + QStringLiteral(" = ") +
                                        QString::number(value.toDouble()));
    }
    return true;
}

// "name = value" of a moment capacity too large to solve with on a slab of
// this extent, else of the largest when it is too small (range gets 1 or
// -1); empty when none.
QString capacityOutOfRange(const Material& material, double extent, int& range)
{
    std::vector<std::pair<double, QString>> capacities;
    if (!momentCapacities(material, capacities))
        return QString();
    QString largest;
    double largestValue = 0.0;
    for (const auto& [magnitude, text] : capacities) {
        if (termRange(magnitude, extent, 1) > 0) {
            range = 1;
            return text;
        }
        if (magnitude > largestValue) {
            largestValue = magnitude;
            largest = text;
        }
    }
    // The others are raised to a share of the largest.
    range = termRange(largestValue, extent, 1);
    return range < 0 ? largest : QString();
}

// The estimates of an answer (a capacity over the loads' work, below) out
// of which the answer itself comes by a factor of the slab's shape and
// supports. Over the work at the slab's least width (a pressure times its
// square) that factor is 24 for the sample (10 / (1 x 5^2) = 0.4 against
// 9.6), 43 with its edges fixed, 8 to 16 for a strip however long (its
// width spans it), and some hundreds at most, a fan of vover lines within
// the narrowest part bounding it: below 1e-328 no slab's answer reaches
// 4.9e-324, the least number. Over the work at the slab's extent it was
// down to 2.4e-3 where capacities raised to 1e-4 of the largest govern, and
// lies lower where the floor does (a millionth): beyond 1e315 no slab's
// answer comes under 1.8e308 by much. Nearer, the solve's own check of its
// answer ends the run after its first round.
constexpr long double smallestAnswerEstimate = 1e-328L;
constexpr long double largestAnswerEstimate = 1e315L;

bool hasSelfWeightProperties(const Material& material)
{
    return material.thickness() * material.unitWeight() > 0.0;
}

const Material* materialOf(const eng::PhysicalDefinition* definition)
{
    const auto* product = dynamic_cast<const PhysicalDefinition*>(definition);
    return product ? product->material() : nullptr;
}

eng::Zone* zoneActedOn(const eng::Load* load)
{
    if (const auto* pressure = dynamic_cast<const eng::PressureLoad*>(load))
        return pressure->affectedZone();
    if (const auto* selfWeight = dynamic_cast<const eng::SelfWeightLoad*>(load))
        return selfWeight->affectedZone();
    return nullptr;
}

} // namespace

void Project::checkModel(clf::DiagnosticList& list)
{
    dlo::Project::checkModel(list);
    addPlaneErrors(list);
    addInternalBoundarySupportErrors(list);
    addStructuralDefinitionErrors(list);
    addCapacityContrastErrors(list);
    addPartialFactorErrors(list);

    if (!checkLoadConsistency())
        list.add(tr("One or more loads are inconsistent between scenarios. Load information has been reapplied from "
                    "the loads database. You are advised to check this is as intended."),
                 1);
    addLoadDefinitionErrors(list);
    applyLoadDefinitions();

    const QStringList outside = loadsOutsideModel();
    if (!outside.isEmpty())
        list.add(tr("One or more loads exist outside the slab: %1.").arg(outside.join(separator)), 1);

    const QStringList empty = loadCasesWithoutLoads();
    if (!empty.isEmpty())
        list.add(tr("Found load case(s) containing no loads: %1.").arg(empty.join(separator)), 2);

    const QStringList withoutAdequacy = loadCasesWithoutAdequacyLoad();
    if (!withoutAdequacy.isEmpty())
        list.add(tr("<p>No loads with \"Adequacy = True\" found in load case(s): %1.</p><p>Set \"Adequacy = True\" "
                    "for at least one load.</p>")
                     .arg(withoutAdequacy.join(separator)),
                 2);

    const std::set<eng::Load*> duplicated = duplicateLoads();
    if (!duplicated.empty()) {
        QStringList labels;
        for (eng::Load* load : duplicated)
            if (const eng::Zone* zone = zoneActedOn(load))
                if (!labels.contains(zone->shortLabel()))
                    labels << zone->shortLabel();
        labels.sort();
        list.add(tr("<p>Found solid(s) with duplicated self-weight / pressure load. Please use the Load Case Manager "
                    "to identify and fix the duplicated loads.</p><p>Affected solids: %1</p>")
                     .arg(labels.join(separator)),
                 2);
    }

    addSelfWeightFindings(list);
    addAnswerRangeErrors(list);
}

void Project::listZonesWithoutMaterial(clf::DiagnosticList& list)
{
    QStringList links;
    for (Zone* solid : productSolids())
        if (solid->hasNoPhysicalDefinition())
            links << solid->materialsLink();
    if (links.isEmpty())
        return;
    list.add(tr("%1 Solid(s) with no structural definition applied (%2).<br/><br/>A Solid with no structural "
                "definition applied will be modelled as rigid with zero self-weight.")
                 .arg(links.size())
                 .arg(links.join(separator)),
             1);
}

void Project::addPlaneErrors(clf::DiagnosticList& list)
{
    // The solve works in plan but takes each corner as it stands: a corner
    // lifted off its solid's plane would change the answer without a word.
    for (Zone* solid : productSolids()) {
        const auto* facet = dynamic_cast<const clf::Facet*>(solid->regionShape());
        if (!facet)
            continue;
        std::vector<double> heights;
        for (const clf::Point* point : facet->points())
            if (point && std::isfinite(point->z()))
                heights.push_back(point->z());
        if (heights.empty())
            continue;
        // The height the most corners share.
        std::sort(heights.begin(), heights.end());
        double plane = heights.front();
        std::size_t most = 0;
        for (std::size_t first = 0, last = 0; first < heights.size(); first = last) {
            while (last < heights.size() && clf::compareWithTolerance(heights[last], "==", heights[first]))
                ++last;
            if (last - first > most) {
                most = last - first;
                plane = heights[first];
            }
        }
        for (const clf::Point* point : facet->points()) {
            if (!point || (std::isfinite(point->z()) && clf::compareWithTolerance(point->z(), "==", plane)))
                continue;
            const eng::Zone* vertex = lo::GeometryManager::zoneOf(point);
            const auto [pointZ, planeZ] = distinctNumbers(point->z(), plane);
            list.add(tr("Solid %1 is not plane: its point %2 lies at z = %3, its plane at z = %4.")
                         .arg(solid->materialsLink(),
                              vertex ? vertex->materialsLink() : point->name().toQString().toHtmlEscaped(),
                              pointZ, planeZ),
                     2);
            break;
        }
    }
}

void Project::addInternalBoundarySupportErrors(clf::DiagnosticList& list)
{
    // The window offers Free and Knife-Edge between two solids; the other
    // supports, which a file or an override can give, solved there to
    // answers that changed between versions.
    for (Zone* boundary : productZones()) {
        if (!boundary->isInternalBoundary())
            continue;
        QStringList offered = boundary->offeredSupportTypes();
        if (offered.contains(boundary->supportType()))
            continue;
        const QString last = offered.isEmpty() ? QString() : offered.takeLast();
        const QString choices = offered.isEmpty() ? last : tr("%1 or %2").arg(offered.join(separator), last);
        list.add(tr("Boundary %1 lies between two solids and has the support %2; it may take %3.")
                     .arg(boundary->materialsLink(), boundary->supportType(), choices),
                 2);
    }
}

void Project::addStructuralDefinitionErrors(clf::DiagnosticList& list)
{
    // A capacity or weight that is no number would reach the programme's
    // coefficients and give a result that means nothing.
    std::set<const eng::PhysicalDefinition*> reported;
    for (Zone* zone : productZones()) {
        const Container<eng::PhysicalDefinition>* definitions = zone->physicalDefinitionsConst();
        for (int i = 0; definitions && i < definitions->count(); ++i) {
            const eng::PhysicalDefinition* definition = definitions->at(i);
            if (!definition || reported.count(definition))
                continue;
            const Material* material = materialOf(definition);
            if (!holdsUndefinedNumber(*definition) && !(material && holdsUndefinedNumber(*material)))
                continue;
            reported.insert(definition);
            const QString name = material ? material->name().toQString() : definition->name().toQString();
            const QString text = material ? unreadNumber(*material) : QString();
            if (!text.isEmpty())
                list.add(tr("Structural definition %1 has %2, which is not a number.").arg(name, text), 2);
            else
                list.add(tr("Structural definition %1 holds a value that is not a number.").arg(name), 2);
        }
        for (int i = 0; definitions && i < definitions->count(); ++i) {
            const eng::PhysicalDefinition* definition = definitions->at(i);
            const Material* material = materialOf(definition);
            if (!material || reported.count(definition))
                continue;
            // Moment capacities are magnitudes: a negative one would be taken
            // as its absolute value and solved with confidence.
            const QString negative = negativeCapacity(*material);
            if (!negative.isEmpty()) {
                reported.insert(definition);
                list.add(tr("Structural definition %1 has a negative moment capacity: %2.")
                             .arg(material->name().toQString(), negative),
                         2);
                continue;
            }
            int range = 0;
            const QString outOfRange = capacityOutOfRange(*material, slabExtent(outlineBox()), range);
            if (outOfRange.isEmpty())
                continue;
            reported.insert(definition);
            if (range > 0)
                list.add(tr("Structural definition %1 has %2, which is too large to solve with.")
                             .arg(material->name().toQString(), outOfRange),
                         2);
            else
                list.add(tr("Structural definition %1 has %2, which is too small to solve with.")
                             .arg(material->name().toQString(), outOfRange),
                         2);
        }
    }
    addStressGridErrors(list);
}

void Project::addStressGridErrors(clf::DiagnosticList& list)
{
    // A masonry stress grid in use must make a function and reach every
    // solid the definition is applied to: outside it the stress would be 0.
    std::vector<const MaterialMasonry*> order;
    std::map<const MaterialMasonry*, QStringList> uncovered;
    for (Zone* solid : productSolids()) {
        const Container<eng::PhysicalDefinition>* definitions = solid->physicalDefinitionsConst();
        for (int i = 0; definitions && i < definitions->count(); ++i) {
            const auto* masonry = dynamic_cast<const MaterialMasonry*>(materialOf(definitions->at(i)));
            const clf::GridValues* grid = masonry ? masonry->activeStressGrid() : nullptr;
            if (!grid)
                continue;
            if (!uncovered.count(masonry))
                order.push_back(masonry);
            QStringList& solids = uncovered[masonry];
            if (!grid->hasEveryValue())
                continue;
            const clf::SpatialFunctionBilinearGrid extent({}, grid->nx(), grid->ny(), grid->xOrigin(),
                                                         grid->yOrigin(), grid->dx(), grid->dy());
            clf::Shape* shape = solid->regionShape();
            if (!shape)
                continue;
            const clf::BoundingBox box = shape->boundingBox();
            const bool covered = clf::compareWithTolerance(box.minX(), ">=", extent.minX()) &&
                                 clf::compareWithTolerance(box.maxX(), "<=", extent.maxX()) &&
                                 clf::compareWithTolerance(box.minY(), ">=", extent.minY()) &&
                                 clf::compareWithTolerance(box.maxY(), "<=", extent.maxY());
            if (!covered && !solids.contains(solid->shortLabel()))
                solids << solid->shortLabel();
        }
    }
    for (const MaterialMasonry* masonry : order) {
        const QString name = masonry->name().toQString();
        if (!masonry->activeStressGrid()->hasEveryValue())
            list.add(tr("Structural definition %1 has a stress grid that cannot be used: it needs 2 to 999 points "
                        "and a spacing other than 0 in each direction, and a number at every point.")
                         .arg(name),
                     2);
        else if (!uncovered[masonry].isEmpty())
            list.add(tr("Structural definition %1 has a stress grid that does not cover the solid(s) %2.")
                         .arg(name, uncovered[masonry].join(separator)),
                     2);
    }
}

namespace {

// Strengths further apart than MaterialSquareVoverCriterion::resolvedContrast
// are not resolved by the solve. Its terms are scaled by the largest, and the
// objective, made of the weak solids' terms, then lies far below 1, where the
// optimiser's gap and feasibility tolerances are absolute: with m = 1e8 beside
// 10 it was 3.6e-5, and gaps of 6e-4 of it passed as optimal. Two solids of
// m = 10 kNm/m beside a third of 1e7 answer as if it were rigid; of 1e8, 0.05
// to 0.33 % high, of 1e9 up to 31 %, and further anything, without a word
// (1e-7 beside 1: 2.7 %). At 1e6 apart (1e3 beside 1e9, 1e-6 beside 1) the
// answers lie within 0.05 % of the value they settle at as the strong one
// grows. A Partially Fixed edge's moment, its ratio times the slab's
// capacity, is such a strength too: the sample's settles from a ratio of 10
// to 1e6 and left that value from 1e9 on.
constexpr double resolvedContrast = MaterialSquareVoverCriterion::resolvedContrast;
constexpr int partiallyFixedSupport = 7;

// A definition's moment capacities, each with its "name = value".
using Capacities = std::vector<std::pair<double, QString>>;

double largestOf(const Capacities& capacities, QString* text = nullptr)
{
    double largest = 0.0;
    for (const auto& [magnitude, name] : capacities)
        if (std::isfinite(magnitude) && magnitude > largest) {
            largest = magnitude;
            if (text)
                *text = name;
        }
    return largest;
}

// A strength and the bound it is judged by, each in as few significant digits
// (at least 6) as show that the one lies beyond resolvedContrast times the
// other: 1.000001e+07 against 10, never 1e+07.
std::pair<QString, QString> contrastNumbers(double strong, double weak)
{
    return numbersShowing(strong, weak, [](const QString& a, const QString& b) {
        return a.toDouble() > resolvedContrast * b.toDouble();
    });
}

// "name = value" of a capacity with the value in the given digits.
QString capacityText(const QString& capacity, const QString& value)
{
    return capacity.section(QStringLiteral(" = "), 0, 0) + QStringLiteral(" = ") + value;
}

// A definition's largest capacity and its "name = value".
struct Largest {
    const Material* material = nullptr;
    double value = 0.0;
    QString capacity;
};

// The largest capacity of each judged definition a zone carries (none
// without capacities of its own or out of range).
std::vector<Largest> largestOfZone(const Zone& zone, double extent)
{
    std::vector<Largest> result;
    const Container<eng::PhysicalDefinition>* definitions = zone.physicalDefinitionsConst();
    for (int i = 0; definitions && i < definitions->count(); ++i) {
        const Material* material = materialOf(definitions->at(i));
        int range = 0;
        Capacities capacities;
        if (!material || !capacityOutOfRange(*material, extent, range).isEmpty() ||
            !momentCapacities(*material, capacities))
            continue;
        Largest largest;
        largest.material = material;
        largest.value = largestOf(capacities, &largest.capacity);
        if (largest.value > 0.0)
            result.push_back(largest);
    }
    return result;
}

} // namespace

double Project::largestSolidCapacity() const
{
    const double extent = slabExtent(outlineBox());
    double largest = 0.0;
    for (Zone* solid : productSolids())
        for (const Largest& each : largestOfZone(*solid, extent))
            largest = std::max(largest, each.value);
    return largest;
}

void Project::addCapacityContrastErrors(clf::DiagnosticList& list)
{
    // Users give a region a huge capacity to make it rigid, an edge a huge
    // definition or strength ratio to fix it: the answer would leave its
    // value without a word. Each strength is judged where it is held, by
    // its largest capacity: a weak one (a weak direction, a small ratio, 0)
    // is never refused, as a smaller one or 0 answers; the floor and the
    // solve's own reading of what it carries answer for it.
    const double extent = slabExtent(outlineBox());
    const QString contrast = QString::number(resolvedContrast);
    const auto named = [](const Largest& s, const QString& value) {
        return tr("%1 of %2").arg(capacityText(s.capacity, value), s.material->name().toQString());
    };

    // The solids' definitions among themselves.
    std::vector<Largest> solids;
    for (Zone* solid : productSolids())
        for (const Largest& largest : largestOfZone(*solid, extent))
            if (std::none_of(solids.begin(), solids.end(),
                             [&largest](const Largest& s) { return s.material == largest.material; }))
                solids.push_back(largest);
    const auto weaker = [](const Largest& a, const Largest& b) { return a.value < b.value; };
    if (!solids.empty()) {
        // The first of equals, in the definitions' order.
        const Largest& weakest = *std::min_element(solids.begin(), solids.end(), weaker);
        const Largest& strongest = *std::max_element(solids.begin(), solids.end(), weaker);
        if (strongest.value > resolvedContrast * weakest.value) {
            const auto [strong, weak] = contrastNumbers(strongest.value, weakest.value);
            list.add(tr("Structural definitions %1 and %2 have moment capacities more than %3 times apart (%4 "
                        "against %5), further than the solve resolves: to make the solids of %1 rigid, give them "
                        "a Rigid definition (such as Rigid Weightless).")
                         .arg(strongest.material->name().toQString(), weakest.material->name().toQString(),
                              contrast, capacityText(strongest.capacity, strong),
                              capacityText(weakest.capacity, weak)),
                     2);
        }
    }

    // An edge's own definitions and a Partially Fixed edge's moment, each
    // beside the weakest definition of the slab along the edge.
    for (Zone* edge : productZones()) {
        if (!edge->isBoundary())
            continue;
        std::vector<Largest> beside;
        const BaseContainer<clf::Part>* bodies = edge->adjacentBodies();
        for (int b = 0; bodies && b < bodies->count(); ++b)
            if (const auto* solid = dynamic_cast<const Zone*>(bodies->at(b)))
                if (solid->isSolid())
                    for (const Largest& largest : largestOfZone(*solid, extent))
                        beside.push_back(largest);
        if (beside.empty())
            continue;
        const Largest& slab = *std::min_element(beside.begin(), beside.end(), weaker);
        const std::vector<Largest> own = largestOfZone(*edge, extent);
        if (!own.empty()) {
            const Largest& strongest = *std::max_element(own.begin(), own.end(), weaker);
            if (strongest.value > resolvedContrast * slab.value) {
                const auto [strong, weak] = contrastNumbers(strongest.value, slab.value);
                list.add(tr("Edge %1 has the structural definition %2 with %3, more than %4 times %5 beside it, "
                            "further than the solve resolves: give its capacities at most %6.")
                             .arg(edge->shortLabel(), strongest.material->name().toQString(),
                                  capacityText(strongest.capacity, strong), contrast, named(slab, weak),
                                  QString::number(resolvedContrast * slab.value, 'g', 6)),
                         2);
            }
        }
        // The zone keeps only ratios of 0 or more; the ratio scales the
        // square criterion's capacities of the slab along the edge.
        const double ratio = edge->supportStrengthRatio();
        if (edge->supportTypeIndex() != partiallyFixedSupport || !std::isfinite(ratio) ||
            !(ratio > resolvedContrast) || !dynamic_cast<const MaterialSquareVoverCriterion*>(slab.material))
            continue;
        const auto [moment, weak] = contrastNumbers(ratio * slab.value, slab.value);
        list.add(tr("Partially Fixed edge %1 has a support moment of %2 (its strength ratio %3 times %4), more "
                    "than %5 times %4, further than the solve resolves: give it a strength ratio of at most %5, "
                    "or make it Fixed.")
                     .arg(edge->shortLabel(), moment, contrastNumbers(ratio, 1.0).first, named(slab, weak),
                          contrast),
                 2);
    }
}

void Project::addLoadDefinitionErrors(clf::DiagnosticList& list)
{
    const double extent = slabExtent(outlineBox());
    for (int d = 0; loadInfos() && d < loadInfos()->count(); ++d) {
        const eng::LoadInfo* info = loadInfos()->at(d);
        if (!info || info->numberOfLoads() == 0)
            continue;
        if (!std::isfinite(info->value()))
            list.add(tr("Load definition %1 has the value %2, which is not a number.")
                         .arg(info->name().toQString(), unreadValueText(*info)),
                     2);
        else if (termRange(std::fabs(info->value()) * info->numberOfLoads(), extent, 3) > 0)
            list.add(tr("Load definition %1 has the value %2, which is too large to solve with.")
                         .arg(info->name().toQString(), QString::number(info->value())),
                     2);
        else if (termRange(std::fabs(info->value()), extent, 3) < 0)
            list.add(tr("Load definition %1 has the value %2, which is too small to solve with.")
                         .arg(info->name().toQString(), QString::number(info->value())),
                     2);
        else if (info->value() == 0.0 && drivesAdequacyLoad(*info))
            list.add(tr("Load definition %1 has the value 0, but an adequacy load takes its value from it.")
                         .arg(info->name().toQString()),
                     2);
    }
}

void Project::addAnswerRangeErrors(clf::DiagnosticList& list)
{
    // A scenario's answer scales as the largest moment capacity over the
    // work of its adequacy loads: a pressure's grows with the square of the
    // slab's size, a line load's with the size. The least answer comes with
    // the size taken as the extent, the greatest with the least width (the
    // one the node spacing is kept within): a strip's width spans it,
    // however long. An answer that no number holds would otherwise be
    // solved round after round as 0 (or infinity).
    const double extent = slabExtent(outlineBox());
    const double bent = bentStripWidth();
    const double narrower = bent > 0.0 ? bent : outlineNarrowerSide();
    const double width = narrower > 0.0 && narrower < extent ? narrower : extent;
    long double capacity = 0.0L;
    QString capacityText;
    QString definitionName;
    for (Zone* solid : productSolids()) {
        const Container<eng::PhysicalDefinition>* definitions = solid->physicalDefinitionsConst();
        for (int i = 0; definitions && i < definitions->count(); ++i) {
            const Material* material = materialOf(definitions->at(i));
            if (!material)
                continue;
            // Capacities taken from other values (masonry) are not known here.
            std::vector<std::pair<double, QString>> capacities;
            if (!momentCapacities(*material, capacities))
                return;
            for (const auto& [magnitude, text] : capacities)
                if (std::isfinite(magnitude) && magnitude > capacity) {
                    capacity = magnitude;
                    capacityText = text;
                    definitionName = material->name().toQString();
                }
        }
    }
    if (!(capacity > 0.0L))
        return;

    // The load whose work is the largest at one size, and its value.
    struct LargestLoad {
        long double work = 0.0L;
        const eng::Load* load = nullptr;
        double value = 0.0;
        void take(long double loadWork, const eng::Load* candidate, double candidateValue)
        {
            if (loadWork > work) {
                work = loadWork;
                load = candidate;
                value = candidateValue;
            }
        }
    };
    QStringList said;
    for (int k = 1; k <= numLoadCases(); ++k) {
        ult::LoadCase* named = loadCase(k);
        const auto* scenario = dynamic_cast<const lo::Scenario*>(named);
        // A scenario naming a factor set that does not exist is named above.
        const Container<eng::PartialSafetyFactors>* sets = partialSafetyFactors();
        if (!scenario || !sets || scenario->psfIndex() >= static_cast<unsigned int>(sets->count()))
            continue;
        const Container<eng::Load>* loads = scenario->loads();
        long double work = 0.0L;
        LargestLoad atExtent;
        // At the width, the load of largest work alone: a fan of vover lines
        // about it bounds the answer, which loads acting with it only lower.
        LargestLoad atWidth;
        for (int i = 0; loads && i < loads->count(); ++i) {
            const eng::Load* load = loads->at(i);
            if (!load || !load->adequacy())
                continue;
            double value = std::fabs(load->fz());
            int power = 2;
            if (const auto* selfWeight = dynamic_cast<const eng::SelfWeightLoad*>(load)) {
                const auto* zone = dynamic_cast<const Zone*>(selfWeight->affectedZone());
                const Container<eng::PhysicalDefinition>* definitions =
                    zone ? zone->physicalDefinitionsConst() : nullptr;
                const Material* material =
                    definitions && definitions->count() > 0 ? materialOf(definitions->at(0)) : nullptr;
                value = material ? std::fabs(material->thickness() * material->unitWeight()) : 0.0;
            } else if (dynamic_cast<const eng::LineLoad*>(load)) {
                power = 1;
            } else if (dynamic_cast<const eng::PointLoad*>(load)) {
                power = 0;
            } else if (!dynamic_cast<const eng::PressureLoad*>(load)) {
                continue;
            }
            const long double factored = std::fabs(static_cast<long double>(scenario->loadFactor(*load)) * value);
            const long double loadWork = factored * std::pow(static_cast<long double>(extent), power);
            if (!std::isfinite(loadWork))
                continue;
            work += loadWork;
            atExtent.take(loadWork, load, value);
            atWidth.take(factored * std::pow(static_cast<long double>(width), power), load, value);
        }
        if (!atExtent.load || !atWidth.load)
            continue;
        long double factored = capacity;
        const eng::PartialSafetyFactors* set = scenario->partialSafetyFactors();
        if (set && std::isfinite(set->material()) && set->material() > 0.0)
            factored /= set->material();
        const long double greatest = factored / atWidth.work;
        const long double least = factored / work;
        const bool tooSmall = greatest < smallestAnswerEstimate;
        if (!tooSmall && !(least > largestAnswerEstimate))
            continue;
        const LargestLoad& governing = tooSmall ? atWidth : atExtent;
        const QString text =
            (tooSmall ? tr("Scenario %1 has an answer too small to solve with: of the order of %2, from %3 of "
                           "structural definition %4 over the load %5 of %6 on a slab %7 m wide (a pressure "
                           "times the width squared, a line load times the width), where no number lies "
                           "between 0 and 4.9e-324.")
                      : tr("Scenario %1 has an answer too large to solve with: of the order of %2, from %3 of "
                           "structural definition %4 over the load %5 of %6 on a slab %7 m across (a pressure "
                           "times the extent squared, a line load times the extent), where no number lies "
                           "beyond 1.8e+308."))
                .arg(named->name().toQString(), ult::Solver::sizeText(tooSmall ? greatest : least), capacityText,
                     definitionName, governing.load->name().toQString(), QString::number(governing.value),
                     QString::number(tooSmall ? width : extent));
        if (!said.contains(text)) {
            said << text;
            list.add(text, 2);
        }
    }
}

bool Project::drivesAdequacyLoad(const eng::LoadInfo& info)
{
    for (int k = 1; k <= numLoadCases(); ++k) {
        const Container<eng::Load>* loads = loadCase(k) ? loadCase(k)->loads() : nullptr;
        for (int i = 0; loads && i < loads->count(); ++i)
            if (const eng::Load* load = loads->at(i))
                if (load->info() == &info && load->adequacy())
                    return true;
    }
    return false;
}

void Project::applyLoadDefinitions()
{
    // A load bound to a definition takes its value, name and category from
    // it: a value changed in the file, by -p or in the loads explorer reaches
    // the solve through this.
    for (int d = 0; loadInfos() && d < loadInfos()->count(); ++d) {
        eng::LoadInfo* info = loadInfos()->at(d);
        for (int k = 1; info && std::isfinite(info->value()) && k <= numLoadCases(); ++k) {
            const Container<eng::Load>* loads = loadCase(k) ? loadCase(k)->loads() : nullptr;
            for (int i = 0; loads && i < loads->count(); ++i)
                if (eng::Load* load = loads->at(i))
                    if (load->info() == info && load->fz() != -info->value())
                        load->updateFromInfo(info);
        }
    }
}

void Project::addPartialFactorErrors(clf::DiagnosticList& list)
{
    // The materials divide their capacities by the factor.
    const Container<eng::PartialSafetyFactors>* sets = partialSafetyFactors();
    std::set<const eng::PartialSafetyFactors*> reported;
    for (int k = 1; sets && k <= numLoadCases(); ++k) {
        ult::LoadCase* named = loadCase(k);
        const auto* scenario = dynamic_cast<const lo::Scenario*>(named);
        if (!scenario)
            continue;
        if (!sets || scenario->psfIndex() >= static_cast<unsigned int>(sets->count())) {
            // Read as an unsigned number: a negative index in the file is
            // a huge one here.
            const QString index = scenario->psfIndexText().isEmpty()
                                      ? QString::number(static_cast<int>(scenario->psfIndex()))
                                      : scenario->psfIndexText();
            list.add(tr("Scenario %1 names partial factor set %2, which does not exist.")
                         .arg(named->name().toQString())
                         .arg(index),
                     2);
            continue;
        }
        const eng::PartialSafetyFactors* set = sets->at(static_cast<int>(scenario->psfIndex()));
        if (!set || reported.count(set) || (std::isfinite(set->material()) && set->material() > 0.0))
            continue;
        reported.insert(set);
        list.add(tr("Partial factor set %1 has a material factor that is not a positive number.")
                     .arg(set->name().toQString()),
                 2);
    }
}

bool Project::checkLoadConsistency()
{
    bool differ = false;
    for (int a = 1; a <= numLoadCases() && !differ; ++a) {
        const Container<eng::Load>* first = loadCase(a) ? loadCase(a)->loads() : nullptr;
        for (int i = 0; first && i < first->count() && !differ; ++i) {
            const eng::Load* x = first->at(i);
            if (!x || !x->info())
                continue;
            for (int b = a + 1; b <= numLoadCases() && !differ; ++b) {
                const Container<eng::Load>* second = loadCase(b) ? loadCase(b)->loads() : nullptr;
                for (int j = 0; second && j < second->count() && !differ; ++j) {
                    const eng::Load* y = second->at(j);
                    if (!y || !y->info() || x->info()->name() != y->info()->name())
                        continue;
                    differ = componentsDiffer(*x, *y);
                }
            }
        }
    }
    if (!differ)
        return true;

    for (int d = 0; loadInfos() && d < loadInfos()->count(); ++d) {
        eng::LoadInfo* info = loadInfos()->at(d);
        for (int k = 1; info && k <= numLoadCases(); ++k) {
            const Container<eng::Load>* loads = loadCase(k) ? loadCase(k)->loads() : nullptr;
            for (int i = 0; loads && i < loads->count(); ++i)
                if (eng::Load* load = loads->at(i))
                    if (load->info() == info)
                        load->setInfo(info);
        }
    }
    return false;
}

QStringList Project::loadCasesWithoutLoads()
{
    QStringList names;
    for (int k = 1; k <= numLoadCases(); ++k)
        if (ult::LoadCase* scenario = loadCase(k))
            if (!scenario->loads() || scenario->loads()->count() == 0)
                names << scenario->name().toQString();
    return names;
}

QStringList Project::loadCasesWithoutAdequacyLoad()
{
    QStringList names;
    for (int k = 1; k <= numLoadCases(); ++k) {
        ult::LoadCase* scenario = loadCase(k);
        if (!scenario)
            continue;
        bool adequacy = false;
        const Container<eng::Load>* loads = scenario->loads();
        for (int i = 0; loads && i < loads->count() && !adequacy; ++i)
            adequacy = loads->at(i) && loads->at(i)->adequacy();
        if (!adequacy)
            names << scenario->name().toQString();
    }
    return names;
}

void Project::addSelfWeightFindings(clf::DiagnosticList& list)
{
    bool mismatch = false;
    bool weightless = false;
    bool selfWeightLoadSeen = false;
    bool propertiesSeen = false;
    QString text = QStringLiteral("<p>Solid(s) identified with a mismatch between self-weight loading status and "
                                  "properties:</p><ul>");
    const QString entry = QStringLiteral("<li>[%1, %2] - %3 </li>");
    const QString loadWithoutProperties = tr("Self-weight loading, NO self-weight properties");
    const QString propertiesWithoutLoad = tr("NO self-weight loading, self-weight properties");

    for (Zone* solid : productSolids()) {
        const Container<eng::PhysicalDefinition>* definitions = solid->physicalDefinitionsConst();
        for (int i = 0; definitions && i < definitions->count(); ++i) {
            const Material* material = materialOf(definitions->at(i));
            bool withProperties = false;
            if (material && hasSelfWeightProperties(*material)) {
                propertiesSeen = true;
                withProperties = true;
                weightless = false;
            } else if (material && material->name().toQString() == QLatin1String("Unit MP Weightless")
                       && !propertiesSeen) {
                weightless = true;
            }
            for (int k = 1; k <= numLoadCases(); ++k) {
                ult::LoadCase* scenario = loadCase(k);
                if (!scenario)
                    continue;
                bool loaded = false;
                const Container<eng::Load>* loads = scenario->loads();
                for (int j = 0; loads && j < loads->count(); ++j) {
                    const auto* selfWeight = dynamic_cast<const eng::SelfWeightLoad*>(loads->at(j));
                    if (!selfWeight || selfWeight->affectedZone() != solid)
                        continue;
                    loaded = true;
                    selfWeightLoadSeen = true;
                    if (!withProperties) {
                        text += entry.arg(solid->materialsLink(), scenario->name().toQString(), loadWithoutProperties);
                        mismatch = true;
                    }
                }
                if (!loaded && withProperties) {
                    text += entry.arg(solid->materialsLink(), scenario->name().toQString(), propertiesWithoutLoad);
                    mismatch = true;
                }
            }
        }
    }
    text += QStringLiteral("</ul>");

    if (weightless && selfWeightLoadSeen)
        list.add(tr("Problem uses \"Unit MP Weightless\" definition throughout, however self-weight loading is also "
                    "specified. In order to have any effect, one or more solids will require a definition with "
                    "non-zero self-weight properties."),
                 0);
    else if (mismatch && !weightless)
        list.add(text, 1);
}

} // namespace zelk
