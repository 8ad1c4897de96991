/*
 * Adapts the DLO zone to slabs: it creates the vover lines between product nodes, decides which
 * variables they may carry, and gives boundaries their support options. Support type, lift-off and
 * the masonry-shear mark set in classifyKind feed the variable masks from which the connection
 * tables are built. After a solve, the result methods walk the zone's connections and pick out the
 * vover lines for the largest rotation and the dissipated energy. Generated loads and problem
 * factors belong to the zone until it is reset or destroyed. Changing the definitions also frees
 * internal edges whose support is no longer offered.
 */
#include "zelk/Zone.h"

#include "zelk/LineContactList.h"
#include "zelk/Material.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/Node.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/PotentialVoverLine.h"
#include "zelk/VoverLine.h"
#include "zelk/VoverLineVariable.h"

#include "lo/Project.h"
#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"

#include "eng/Load.h"
#include "mpl/ProblemFactors.h"

#include "att/PEAttrib.h"
#include "att/PEAttributeEnum.h"
#include "att/PEAttributes.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "kernelObj/UnitTable.h"
#include "obj/BaseSupport.h"
#include "shape/Facet.h"
#include "shape/Line.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <memory>
#include <typeinfo>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::Zone, dlo::Zone)

namespace zelk {

// One value for all zones: updateMaxRotation can only raise it, so after several zones have been
// visited it holds the maximum over them.
double Zone::largestRotation_ = 0.0;

namespace {

// These codes have to agree with the numbers paired with the names in supportTypes.
constexpr int freeCode = 0;
constexpr int simpleCode = 3;
constexpr int partiallyFixedCode = 7;
constexpr int knifeEdgeCode = 8;
constexpr double defaultStrengthRatio = 0.5;
// The unit table's dimensions of a moment and of a moment per length.
constexpr int momentDimension = 12;
constexpr int momentPerLengthDimension = 13;

bool isSimpleOrKnifeEdge(int code) { return code == simpleCode || code == knifeEdgeCode; }

// The support types by code, in the order the choice lists show them.
QVector<QPair<int, QString>> supportTypes()
{
    // The numbers do not follow the list order: Simple is code 3 but stands fifth. Find an entry
    // by its code, not by its position.
    return {{0, clf::BaseSupport::tr("Free")},    {1, clf::BaseSupport::tr("Symmetry")},
            {4, clf::BaseSupport::tr("Fixed")},   {5, clf::BaseSupport::tr("Customized")},
            {3, clf::BaseSupport::tr("Simple")},  {6, clf::BaseSupport::tr("Free (Evolving)")},
            {7, clf::BaseSupport::tr("Partially Fixed")}, {8, clf::BaseSupport::tr("Knife-Edge")}};
}

// Whether the definition is a product definition whose material is one of
// MaterialClass.
template <class MaterialClass>
bool holdsMaterialOf(const eng::PhysicalDefinition* definition)
{
    // A null definition, or a product definition without a material, fails the casts and gives
    // false, so callers need no null check of their own.
    const auto* product = dynamic_cast<const PhysicalDefinition*>(definition);
    return product && dynamic_cast<const MaterialClass*>(product->material()) != nullptr;
}

// A line of the console about a value of the zone that was not taken.
void reportRefused(const Zone& zone, const QString& attribute, const QString& text, const QString& kept)
{
    const QString line = QStringLiteral("%1: \"%2\" is no valid value of \"%3\"; %4 is kept.\n")
                             .arg(zone.fullLabel(), text, attribute, kept);
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Ignores case and surrounding blanks, so " TRUE " and "1" both give true. For other text, such as
// "yes", it returns false and leaves value unwritten.
bool parseBool(const QString& text, bool& value)
{
    const QString trimmed = text.trimmed().toLower();
    if (trimmed == QLatin1String("true") || trimmed == QLatin1String("1"))
        value = true;
    else if (trimmed == QLatin1String("false") || trimmed == QLatin1String("0"))
        value = false;
    else
        return false;
    return true;
}

// Zero is accepted and there is no upper limit, so 1.5 is a valid ratio. Negative, infinite and
// undefined numbers are refused. The setter and the XML parser share this test, so both ways in
// keep the same rule.
bool isValidRatio(double ratio) { return clf::isDefinedNumber(ratio) && std::isfinite(ratio) && ratio >= 0.0; }

// A support option read from a file or the command line: a text that is
// not a value of the option leaves the zone's value as it is.
template <class T>
class SupportOptionAttribute : public clf::XmlAttributeDirect<Zone, T>
{
public:
    using Parse = bool (*)(const QString& text, T& value);
    SupportOptionAttribute(T Zone::*member, const QString& name, Parse parse, T fallback)
        : clf::XmlAttributeDirect<Zone, T>(member, name), member_(member), parse_(parse)
    {
        // The fallback becomes the attribute's default value; it is not what a refused text leads
        // to, as that keeps the zone's current value.
        this->setDefaultVariant(clf::VariantValue<T>::to(fallback));
    }
    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        Zone* zone = this->owner(object);
        if (!zone)
            return;
        T parsed{};
        // The text is parsed into a local first, so the zone's member is still intact when the
        // parser refuses, and its value can be named in the console line.
        if (!parse_(value.toQString(), parsed)) {
            reportRefused(*zone, this->name().toQString(), value.toQString(),
                          clf::Variant(clf::VariantValue<T>::to(zone->*member_)).toQString());
            return;
        }
        // Passes on the parsed value rather than the text, so what is stored has been through the
        // parser's check.
        this->setVal(object, clf::VariantValue<T>::to(parsed), notify);
    }

private:
    T Zone::*member_;
    Parse parse_;
};

bool parseRatio(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && isValidRatio(value);
}

void hideRows(clf::PEAttributes& list, const QString& name)
{
    // Goes on after a match, so several rows with the same name are all hidden.
    for (clf::PEAttrib* attribute : list)
        if (attribute->name().toQString() == name)
            attribute->setHidden(true);
}

} // namespace

Zone::Zone(eng::PhysicalDefinition* definition)
    : dlo::Zone(definition)
{
    // Zones made by this constructor start with adequacy switched on; the prototype constructor
    // does not set it.
    setAdequacy(true);
}

Zone::Zone(clf::PrototypeTag tag)
    : dlo::Zone(tag)
{
}

// The generated loads and factors are held as raw pointers, so they have to be deleted here if no
// reset has done so.
Zone::~Zone() { deleteGenerated(); }

QString Zone::tr(const char* text) { return QCoreApplication::translate("zelk::Zone", text); }

void Zone::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();

    const QString tableHead = QStringLiteral(
        "<br/><table border=\"1\" cellpadding=\"3\" align=\"center\"><tr><th>Type</th><th>Description</th></tr>");
    const QString freeRow = QStringLiteral(
        "<tr><td>Free</td><td width=\"50%\">The boundary is free to displace and / or rotate in any "
        "direction.</td></tr>");
    const QString tableEnd = QStringLiteral("</table></center>");
    const QString externalHelp =
        QStringLiteral("Defines the <a href=\"sec:boundaryConditions\">type of external support</a> given to this "
                       "boundary.<br/><br/>This may be:<br/>") +
        tableHead + freeRow +
        QStringLiteral("<tr><td>Simple</td><td>The boundary is fixed against displacements in all directions. "
                       "Rotations of the slab around the axis of the boundary are permitted without vover-line "
                       "formation.</td></tr>") +
        QStringLiteral("<tr><td>Fixed</td><td>The boundary is fixed against displacements in all directions. "
                       "Rotations of the slab around the axis of the boundary are only permitted as a result of "
                       "vover-line formation.</td></tr>") +
        QStringLiteral("<tr><td>Partially Fixed</td><td>The boundary is fixed against displacements in all "
                       "directions. Rotations of the slab around the axis of the boundary are only permitted as a "
                       "result of vover-line formation at a moment equal to the specified ratio multiplied by the "
                       "strength of the adjacent slab.</td></tr>") +
        QStringLiteral("<tr><td>Symmetry</td><td>The boundary represents a line of symmetry in the model.</td></tr>") +
        tableEnd;
    const QString internalHelp =
        QStringLiteral("Defines the <a href=\"sec:boundaryConditions\">type of internal support</a> given to this "
                       "boundary.<br/><br/>This may be:<br/>") +
        tableHead + freeRow +
        QStringLiteral("<tr><td>Knife-Edge</td><td>The boundary is fixed against displacements in all directions. "
                       "The overlying slab is considered to be continuous,") +
        QStringLiteral("with moments over the support and rotation around the line of the axis being permitted. A "
                       "vover-line will form if the hogging moment over the ") +
        QStringLiteral("support reaches or surpasses the limiting moment resistance of the slab.</td></tr>") + tableEnd;
    const QString liftOffHelp =
        QStringLiteral("In certain circumstances it may be desirable to allow a slab to be supported from vertical "
                       "downwards displacement, ") +
        QStringLiteral("but for it to be able to move vertically upwards. Setting <b>Support Lift-Off</b> to "
                       "\"true\" allows this to occur.");
    const QString ratioHelp =
        QStringLiteral("For <b>Partially Fixed</b> boundaries, rotations of the slab around the axis of the boundary "
                       "are only permitted as a result of vover-line") +
        QStringLiteral("formation at a moment equal to the specified <b>Support Strength Ratio</b> multiplied by the "
                       "strength of the adjacent slab.");

    // Each entry pairs a filter with the help text for that kind of edge. The filter decides for
    // which zones the row applies.
    const struct {
        bool (eng::Zone::*filter)() const;
        const QString* help;
    } supportRows[] = {{&eng::Zone::isFreeBoundary, &externalHelp}, {&eng::Zone::isInternalBoundary, &internalHelp}};
    // The same property is registered twice, with the same getter, setter and exclusion function.
    // Only the filter and the help differ, so an outer edge and an internal edge each get the
    // explanation of their own support types.
    for (const auto& row : supportRows) {
        auto* support = new clf::PEAttributeEnum<eng::Zone, QString>(
            &eng::Zone::supportType, &eng::Zone::setSupportType, clf::BaseSupport::choiceList(),
            QStringLiteral("Support Type"), QStringLiteral("Support Type"), *row.help);
        support->setDynamic(true);
        support->filterFunction(row.filter);
        support->setExclusionFunction(&eng::Zone::supportTypeChoices);
        support->setChoiceAction(&eng::Zone::supportTypeAction);
        sets.dynamicPe.append(support);
    }

    auto* liftOff = new clf::PEAttribute<Zone, bool>(&Zone::supportLiftOff, &Zone::setSupportLiftOff,
                                                     QStringLiteral("Support Lift-Off"),
                                                     QStringLiteral("Support Type2"), liftOffHelp);
    liftOff->setDynamic(true);
    // Lift-off applies to codes 3 and 8, the same two for which variableMask consults
    // simpleVariableMask; with other support types the option has no influence on the mask.
    liftOff->filterFunction([](Zone& zone) { return isSimpleOrKnifeEdge(zone.supportTypeIndex()); });
    sets.dynamicPe.append(liftOff);

    auto* ratio = new clf::PEAttribute<Zone, double>(&Zone::supportStrengthRatio, &Zone::setSupportStrengthRatio,
                                                     QStringLiteral("Support Strength Ratio"),
                                                     QStringLiteral("Support Type2"), ratioHelp);
    ratio->setDynamic(true);
    // The ratio row applies to Partially Fixed only, while the value itself stays stored when the
    // support type changes.
    ratio->filterFunction([](Zone& zone) { return zone.supportTypeIndex() == partiallyFixedCode; });
    sets.dynamicPe.append(ratio);

    // The file and command line values get their own descriptors, apart from the property rows
    // above, because refused text has to be reported and the old value kept.
    sets.xml.append(new SupportOptionAttribute<bool>(&Zone::supportLiftOff_, QStringLiteral("supportLiftOff"),
                                                     &parseBool, false));
    sets.xml.append(new SupportOptionAttribute<double>(&Zone::supportStrengthRatio_,
                                                       QStringLiteral("supportStrengthRatio"), &parseRatio,
                                                       defaultStrengthRatio));

    // The engine zone's rows these replace or the slab has no use for; they
    // are the engine's shared descriptors, so this holds for every zone.
    clf::AttributeSets& engine = eng::Zone::classAttributes();
    // The hiding goes by name in the engine's own sets. The two Support Type rows added above are
    // in this class's sets and stay visible.
    for (const char* name : {"Loading", "Self Weight Loading", "Support Type"})
        hideRows(engine.dynamicPe, QString::fromLatin1(name));
    hideRows(engine.pe, QStringLiteral("Loading Type"));
    for (clf::PEAttrib* attribute : engine.dynamicPe)
        if (attribute->name().toQString() == QLatin1String("Adequacy"))
            attribute->setSortKey(QStringLiteral("Loads 2"));
}

// ---- the product's operations

int Zone::variableMask() const { return allVoverLineVariables; }

void Zone::updateMaxRotation()
{
    for (int index = 0; index < connections()->count(); ++index) {
        const auto* line = dynamic_cast<const VoverLine*>(connections()->at(index));
        if (!line)
            continue;
        // The sign is dropped, so a rotation of -0.02 counts as 0.02. A line on a free zone, or on
        // an edge shared with a free zone, counts as 0 and therefore cannot raise the maximum.
        const double rotation = isFreeOrCommonZoneFree(*line) ? 0.0 : std::fabs(line->rotation());
        if (rotation > largestRotation_)
            largestRotation_ = rotation;
    }
}

bool Zone::isFreeOrCommonZoneFree(const lo::Connection& connection) const
{
    if (isFree())
        return true;
    // The zone's own state has been tested by now; what remains is the edge zone between the
    // line's two nodes. If there is none, the line is not free.
    auto& line = const_cast<lo::Connection&>(connection);
    const lo::Zone* common = const_cast<Zone*>(this)->commonZone(line.startNode(), line.endNode());
    return common && common->isFree();
}

// Weight of the slab area that belongs to the line between two nodes: the area from the nodes'
// loading values, times the weight per area summed over the zone's definitions. Missing nodes, a
// boundary without a product solid above it, or no matching line in that solid all give 0.
double Zone::lineWeight(lo::Node* start, lo::Node* end)
{
    if (!start || !end)
        return 0.0;
    Zone* zone = this;
    if (isBoundary()) {
        // For a boundary, both the definitions and the nodes are taken from the solid above, so
        // the rest of the method works on that solid instead of this zone.
        zone = dynamic_cast<Zone*>(solidAbove());
        if (!zone)
            return 0.0;
        const ult::CalculationPoint* a = start->calculationPoint();
        const ult::CalculationPoint* b = end->calculationPoint();
        lo::Connection* match = nullptr;
        for (int index = 0; index < zone->connections()->count() && !match; ++index) {
            lo::Connection* connection = zone->connections()->at(index);
            if (!connection)
                continue;
            const ult::CalculationPoint* first = connection->startPoint();
            const ult::CalculationPoint* second = connection->endPoint();
            // Points are compared by address and in both orders, since the solid's line may run
            // the opposite way to the boundary's. The loop stops at the first match.
            if ((first == a && second == b) || (first == b && second == a))
                match = connection;
        }
        if (!match || !match->startNode() || !match->endNode())
            return 0.0;
        // The loading values are read from the nodes, not from the shared calculation points, so
        // the solid's own nodes must replace the boundary's before the area is worked out.
        start = match->startNode();
        end = match->endNode();
    }
    // Weight per area: a unit weight of 24 and a thickness of 0.2 add 4.8. Several definitions on
    // one zone add up.
    double weight = 0.0;
    const Container<eng::PhysicalDefinition>* definitions = zone->physicalDefinitionsConst();
    for (int index = 0; definitions && index < definitions->count(); ++index) {
        const auto* definition = dynamic_cast<const PhysicalDefinition*>(definitions->at(index));
        const Material* material = definition ? definition->material() : nullptr;
        // A value that is no defined number never enters a weight.
        if (material && clf::isDefinedNumber(material->unitWeight()) && clf::isDefinedNumber(material->thickness()))
            weight += material->unitWeight() * material->thickness();
    }
    // The difference of the loading values, less the trapezoid between the line and the x axis.
    // From (0, 0) to (4, 2) the trapezoid is 1 * 4 = 4, so a difference of 10 leaves an area of 6.
    const double area = (end->loadingValue1() - start->loadingValue1()) -
                        (start->y() + end->y()) / 2.0 * (end->x() - start->x());
    // Swapping start and end flips the sign of the area, 6 becoming -6, so the absolute value
    // makes the weight independent of the line's direction.
    return std::fabs(area * weight);
}

void Zone::setSupportStrengthRatio(const double& ratio)
{
    // A refused ratio is reported on the console and the old one stays; the caller gets no other
    // sign of it.
    if (!isValidRatio(ratio)) {
        reportRefused(*this, QStringLiteral("supportStrengthRatio"), QString::number(ratio),
                      QString::number(supportStrengthRatio_));
        return;
    }
    supportStrengthRatio_ = ratio;
}

// Adds up the dissipated energy of the zone's vover lines; connections of another class are
// skipped.
double Zone::simplifiedResultContribution() const
{
    double sum = 0.0;
    for (int index = 0; index < connections()->count(); ++index)
        if (const auto* line = dynamic_cast<const VoverLine*>(connections()->at(index)))
            sum += line->dissipatedEnergy();
    return sum;
}

// The zone takes ownership of the load and deletes it in deleteGenerated. The scenario is only
// noted and is not deleted with it.
void Zone::addGeneratedLoad(eng::Load* load, Scenario* scenario, double value)
{
    generatedLoads_.push_back({load, scenario, value});
}

void Zone::addProblemFactors(mpl::ProblemFactors* factors)
{
    // Ownership passes to the zone here too. A null pointer is ignored and never enters the list.
    if (factors)
        problemFactors_.push_back(factors);
}

void Zone::deleteGenerated()
{
    for (GeneratedLoad& generated : generatedLoads_)
        delete generated.load;
    // Clearing the lists after the deletes is what lets the method run again, as it does when a
    // zone is reset and later destroyed, without deleting anything twice.
    generatedLoads_.clear();
    for (mpl::ProblemFactors* factors : problemFactors_)
        delete factors;
    problemFactors_.clear();
}

// ---- part and engine zone

void Zone::viewDeformation()
{
    const lo::Project* project = lo::Project::current();
    if (!project)
        return;
    // The scale is set to 1 whatever the simplification factor is; the base class's view follows
    // only when that factor is exactly 0.
    if (auto* scenario = dynamic_cast<ult::LoadCase*>(const_cast<lo::Project*>(project)->currentLoadCase()))
        scenario->setMechanismScale(1.0);
    if (project->simplificationFactor() == 0.0)
        dlo::Zone::viewDeformation();
}

void Zone::identifySolids()
{
    // A solid that is an opening is left out of the identification; boundaries and other solids go
    // to the base class.
    if (isSolid() && isOpening())
        return;
    dlo::Zone::identifySolids();
}

void Zone::classifyKind()
{
    const Container<eng::PhysicalDefinition>* definitions = physicalDefinitionsConst();
    for (int index = 0; definitions && index < definitions->count(); ++index)
        if (auto* definition = dynamic_cast<PhysicalDefinition*>(definitions->at(index)))
            if (Material* material = definition->material())
                material->principalCapacities();
    // Derived afresh on every classification: a mark kept from before a
    // change of support or definitions would free the twist and shear of a
    // support that no longer holds masonry shear.
    fixedMasonryShear_ = false;
    // The base class has to run first, because isSimple below depends on its classification. Its
    // tables still see the mark as false.
    dlo::Zone::classifyKind();
    if (!isSimple())
        return;
    for (int index = 0; definitions && index < definitions->count(); ++index)
        if (holdsMaterialOf<MaterialMasonryShear>(definitions->at(index)))
            fixedMasonryShear_ = true;
    // The tables were built before the mark: build them again with it.
    if (fixedMasonryShear_) {
        // With the mark set, simpleVariableMask gives 4 + 8 + 16 = 28 where it would otherwise
        // give 8 for a support without lift-off. Both tables are rebuilt, one for each value of
        // the flag.
        connectionVariableTable(0).build(variableMask(false));
        connectionVariableTable(1).build(variableMask(true));
    }
}

void Zone::reset()
{
    // Deletes what was generated for the zone before the base class resets the rest.
    deleteGenerated();
    dlo::Zone::reset();
}

QString Zone::supportTypeText() const
{
    // Adds the option that matters for the support type to the base text, for instance " (Lift-Off
    // = False)" for a simple edge or " (Strength Ratio = 0.5)" for a partially fixed one. It is
    // meant for display: with the suffix the text would no longer match an entry of the choice
    // list.
    const QString text = dlo::Zone::supportTypeText();
    const int code = supportTypeIndex();
    if (isSimpleOrKnifeEdge(code))
        return text + (supportLiftOff_ ? QStringLiteral(" (Lift-Off = True)") : QStringLiteral(" (Lift-Off = False)"));
    if (code == partiallyFixedCode)
        return text + QStringLiteral(" (Strength Ratio = %1)").arg(supportStrengthRatio_, 0, 'g', 6);
    return text;
}

// Returns the names to leave out, not those to offer. A free boundary keeps Free, Symmetry, Fixed,
// Simple and Partially Fixed; an internal one keeps Free and Knife-Edge; for a zone that is
// neither, the whole list is excluded.
QStringList Zone::supportTypeChoices() const
{
    const bool freeBoundary = isFreeBoundary();
    const bool internal = isInternalBoundary();
    QStringList excluded;
    for (const auto& entry : supportTypes()) {
        const int code = entry.first;
        // Starts as true so that a zone which is neither kind of boundary is offered nothing.
        bool leaveOut = true;
        if (freeBoundary)
            leaveOut = code == 2 || code == 5 || code == 6 || code == knifeEdgeCode;
        else if (internal)
            leaveOut = code != freeCode && code != knifeEdgeCode;
        if (leaveOut)
            excluded << entry.second;
    }
    return excluded;
}

QStringList Zone::offeredSupportTypes() const
{
    // The exclusion works by comparing translated names, so the names in supportTypes have to
    // equal those of the choice list; an entry worded differently would stay on offer.
    QStringList offered = clf::BaseSupport::choiceList();
    for (const QString& excluded : supportTypeChoices())
        offered.removeAll(excluded);
    return offered;
}

void Zone::addPhysicalDefinition(eng::PhysicalDefinition* definition)
{
    dlo::Zone::addPhysicalDefinition(definition);
    // Comes after the base call in all three methods that change the definitions, so the edges are
    // judged with the new set in place.
    freeInternalEdgesWithSupportsNotOffered();
}

void Zone::removePhysicalDefinition(eng::PhysicalDefinition* definition)
{
    dlo::Zone::removePhysicalDefinition(definition);
    freeInternalEdgesWithSupportsNotOffered();
}

void Zone::clearPhysicalDefinitions()
{
    dlo::Zone::clearPhysicalDefinitions();
    freeInternalEdgesWithSupportsNotOffered();
}

void Zone::freeInternalEdgesWithSupportsNotOffered()
{
    // Only a solid whose region is a facet has edges to look at; for a boundary zone the pointer
    // stays null and nothing happens.
    const auto* facet = isSolid() ? dynamic_cast<const clf::Facet*>(regionShape()) : nullptr;
    if (!facet)
        return;
    for (clf::Line* line : facet->lines()) {
        // An edge zone is reached as the parent of its line in the facet. Lines without a product
        // zone as parent are passed over.
        auto* edge = line ? dynamic_cast<Zone*>(line->parent()) : nullptr;
        // An internal edge that still carries Fixed, for example, is set to Free, because only
        // Free and Knife-Edge are offered there. Edges that are not internal keep their support.
        if (edge && edge->isInternalBoundary() && !edge->offeredSupportTypes().contains(edge->supportType()))
            edge->setSupportTypeIndex(freeCode);
    }
}

int Zone::variableMask(bool flag) const
{
    // Simple and knife-edge supports use one mask whatever the flag says; the other support types
    // are left to the base class, which may tell the two cases apart.
    if (isSimpleOrKnifeEdge(supportTypeIndex()))
        return simpleVariableMask();
    return dlo::Zone::variableMask(flag);
}

int Zone::freeVariableMask() const { return allVoverLineVariables; }

// Leaves out Rotation, the bit of value 8, so the mask is 4 + 16 = 20.
int Zone::symmetryVariableMask() const { return ShearDisplacement | TorsionalRotation; }

int Zone::simpleVariableMask() const
{
    // Without lift-off or masonry shear a line on the support may only rotate (mask 8). Either one
    // alone is enough to add shear and twist as well (mask 28).
    return supportLiftOff_ || fixedMasonryShear_ ? allVoverLineVariables : static_cast<int>(Rotation);
}

// Checks whether a definition may be assigned and assigns nothing itself. 0 means no objection, 1
// and 2 are refusals, and 3 is a question for the user. The order matters: a definition already
// present gives 1, not the offer to replace it. The message is written only with a result other
// than 0.
int Zone::assignMaterial(eng::PhysicalDefinition* definition, QString& message, int)
{
    const Container<eng::PhysicalDefinition>* definitions = physicalDefinitionsConst();
    if (definition && definitions && definitions->indexOf(definition) >= 0) {
        message = tr("The selected structural definition is already present in this solid.");
        return 1;
    }
    // A null definition passes this test and the one above, but still gets the replacement
    // question if the zone already holds a definition.
    if (holdsMaterialOf<MaterialOpening>(definition) && !isSolid()) {
        message = tr("An opening structural definition can only be applied to a Solid object.");
        return 2;
    }
    if (numberOfPhysicalDefinitions() > 0) {
        message = tr("This solid already contains a structural definition, do you want to replace it?");
        return 3;
    }
    return 0;
}

// ---- layout and DLO zone

lo::Connection* Zone::createConnection(lo::PotentialConnection* potential)
{
    auto* line = new VoverLine(potential);
    // Keep this after the construction: the line's constructor is handed the potential connection
    // while that still has its nodes. A null potential gives a line without one.
    if (potential)
        potential->clearNodes();
    return line;
}

namespace {

// Asked for both ends of every entry of the list: a node of exactly the
// product's class is recognised without a cast.
Node* productNode(lo::Node* node)
{
    // Comparing the exact type makes the static_cast valid and spares the slower dynamic_cast in
    // the usual case. A class derived from Node still goes through the dynamic_cast, and a null
    // node gives null.
    return node && typeid(*node) == typeid(Node) ? static_cast<Node*>(node) : dynamic_cast<Node*>(node);
}

} // namespace

lo::Connection* Zone::createConnection(lo::Node* start, lo::Node* end)
{
    Node* a = productNode(start);
    Node* b = productNode(end);
    if (!a || !b) {
        // Covers a null node as well as one of a foreign class. The result is then null, so
        // callers have to be ready for it.
        CLF_INTERNAL_ERROR(QStringLiteral("A vover line joins two product nodes"));
        return nullptr;
    }
    return new VoverLine(a, b);
}

lo::PotentialConnection* Zone::createPotentialConnection(lo::Node* start, lo::Node* end)
{
    Node* a = productNode(start);
    Node* b = productNode(end);
    if (!a || !b) {
        CLF_INTERNAL_ERROR(QStringLiteral("A potential vover line joins two product nodes"));
        return nullptr;
    }
    // The caller receives a newly allocated object made from the checked product nodes, as with
    // createConnection.
    return new PotentialVoverLine(a, b);
}

void Zone::initCalculationPoint(ult::CalculationPoint* point)
{
    if (!point)
        return;
    point->setXTerms(7);
    // The constraints are rebuilt after the number of terms has been set, so this order has to
    // stay.
    point->rebuildConstraints();
}

dlo::LineContactList* Zone::createLineContactList(std::vector<dlo::LineContact*>* lineContacts)
{
    // Takes over the vector passed in: its contents move into the new list, and the emptied vector
    // is deleted on return. The contacts it points to are not deleted here. A null pointer gives
    // an empty list.
    const std::unique_ptr<std::vector<dlo::LineContact*>> owned(lineContacts);
    return new LineContactList(owned ? std::move(*owned) : std::vector<dlo::LineContact*>());
}

dlo::EdgeActionValues Zone::addEdgeActions(dlo::EdgeActionValues values, dlo::LineContact* contact, double& normal,
                                           double& shear, double& normalPerLength, double& shearPerLength,
                                           double& moment, double& horizontal, double& vertical)
{
    // The base call comes first because it receives the numbers by reference and may change them;
    // the entries below are read from them afterwards.
    values = dlo::Zone::addEdgeActions(std::move(values), contact, normal, shear, normalPerLength, shearPerLength,
                                       moment, horizontal, vertical);
    // On a slab the solid's normal value is the torque and its shear value
    // the moment.
    values.second.push_back({shearPerLength, momentPerLengthDimension});
    // The six entries must stay in the order of the headings in addEdgeActionColumns: moment and
    // torque per length, moment, torque, then the horizontal and vertical terms. Swapping two here
    // would put values under the wrong heading.
    values.second.push_back({normalPerLength, momentPerLengthDimension});
    values.second.push_back({shear, momentDimension});
    values.second.push_back({normal, momentDimension});
    values.second.push_back({horizontal, momentDimension});
    values.second.push_back({vertical, momentDimension});
    return values;
}

dlo::EdgeActionColumns Zone::addEdgeActionColumns(dlo::EdgeActionColumns columns)
{
    columns = dlo::Zone::addEdgeActionColumns(std::move(columns));
    // One row for each value appended by addEdgeActions, in the same order. The two switches
    // choose where a column shows: moment per unit length goes to the CSV and the tool tip, moment
    // to the CSV only, and the other four to neither.
    const struct {
        const char* name;
        bool inCsv;
        bool inToolTip;
    } added[] = {
        {"Moment per unit length", true, true},
        {"Torque per unit length", false, false},
        {"Moment", true, false},
        {"Torque", false, false},
        {"Moment/Torque Horizontal Equilibrium Term", false, false},
        {"Moment/Torque Vertical Equilibrium Term", false, false},
    };
    for (const auto& column : added) {
        QString name = QString::fromLatin1(column.name);
        // Works on the string in place, so it has to come before the name is copied into the
        // column.
        clf::UnitTable::replacePlaceholders(name);
        columns.second.push_back({name, QString(), column.inCsv, column.inToolTip});
    }
    return columns;
}

// ---- object

} // namespace zelk
