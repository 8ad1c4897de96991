// The attribute tables of eng::Zone: property-editor rows, explorer columns
// and the "eng_Zone" element. Kept apart from Zone.cpp, which holds the
// zone's behaviour.
#include "eng/Zone.h"

#include "att/ExplorerAttributeEnum.h"
#include "att/PEAttribGroup.h"
#include "att/PEAttribList.h"
#include "att/PEAttributeEnum.h"
#include "att/XmlAttrib.h"
#include "eng/AttachedLoad.h"
#include "eng/PhysicalDefinition.h"
#include "kernelObj/Product.h"
#include "kernelObj/SearchKey.h"
#include "obj/BaseSupport.h"
#include "shape/BaseRegion.h"

#include <QCoreApplication>

namespace eng {

namespace {

// Unit argument handed to the coordinate and nodal spacing rows below, whose labels carry #L, so a
// change here reaches all of them at once.
constexpr int zoneMetreUnit = 2;

// A choice column of the explorers, narrowed per zone like the editor's row.
class ZoneChoiceColumn : public clf::ExplorerAttributeEnum<Zone, QString>
{
public:
    // Getter and setter types are template parameters so that member pointers and lambdas alike
    // can be passed straight to the base. The choice list is kept here, not handed to the base,
    // because choicesFor cuts its per-zone list out of it.
    template <class G, class S>
    ZoneChoiceColumn(G getter, S setter, const QStringList& choices, const QString& caption, const QString& sortKey)
        : clf::ExplorerAttributeEnum<Zone, QString>(getter, setter, caption, sortKey), choices_(choices)
    {
    }
    // The copy constructor is private, so outside code gets its copies here. A copy carries both
    // the choice list and the exclusion flag, so a cloned support column goes on narrowing its
    // list.
    clf::InterfaceAttrib* clone() const override { return new ZoneChoiceColumn(*this); }
    QStringList choices() const override { return choices_; }
    QStringList choicesFor(const clf::Base* object) const override
    {
        // Starts from the full list and takes away what supportTypeChoices returns, which despite
        // its name are the texts to leave out. If the choices were Fixed, Free and Symmetry and
        // the zone returned Symmetry, then Fixed and Free would remain. Without an owning zone, or
        // with the flag off, the full list comes back.
        QStringList result = choices_;
        if (Zone* zone = owner(object); zone && excludesSupportTypes_)
            for (const QString& excluded : zone->supportTypeChoices())
                result.removeOne(excluded);
        return result;
    }
    // A text pasted into the column that its list leaves out for the zone
    // is refused, as the list would refuse it.
    void setVal(const clf::Base* object, const clf::Variant& value, bool notify = true) override
    {
        // Asking choicesFor keeps the drop-down and the paste under one rule. The match is on
        // exact text, so a different case or a stray blank is refused too. Refusal returns before
        // the base is called, so the zone keeps its value and nothing is notified from here.
        // Without the flag any text goes on to the base.
        if (excludesSupportTypes_ && !choicesFor(object).contains(value.toQString()))
            return;
        clf::ExplorerAttributeEnum<Zone, QString>::setVal(object, value, notify);
    }
    // Only the support column switches this on. The loading type columns reuse the class with it
    // off, since their choices are loading directions and not support types.
    void setExcludesSupportTypes(bool on) { excludesSupportTypes_ = on; }

private:
    ZoneChoiceColumn(const ZoneChoiceColumn&) = default;

    QStringList choices_;
    bool excludesSupportTypes_ = false;
};

// The zone's own region, named by its key. A key naming nothing asks the
// read-fix question; any key that is not this zone's region leaves the zone
// with the region read from its own element, never sharing another object:
// a zone left without one would be saved without it and get a new one only
// when the file is opened again.
class RegionXmlAttribute : public clf::XmlReferenceAttrib<Zone, clf::BaseRegion>
{
public:
    RegionXmlAttribute() : clf::XmlReferenceAttrib<Zone, clf::BaseRegion>(QStringLiteral("region"))
    {
        // Supplies the zone's own region as the value of this reference. No setter is given here,
        // because setXmlVal below never assigns a region.
        getter_ = [](Zone& zone) { return zone.baseRegion(); };
    }
    using clf::XmlAttrib::setDefaultVal;
    // This override would hide the base's other overloads of the name, hence the using line above.
    // The body is empty so that applying a default cannot replace the region the zone already has.
    void setDefaultVal(const clf::Base*, bool) override {}
    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        Zone* zone = owner(object);
        if (!zone)
            return;
        const int fileKey = value.toInt();
        // The key from the file is translated into a live key, with -1 standing for nothing found.
        // The question is asked only while ignoring is off, and a yes switches ignoring on. With
        // three missing region keys the user is asked once if the first answer is yes, and three
        // times if each answer is no.
        const int liveKey = clf::SearchKey::instance().liveKey(fileKey);
        if (liveKey == -1 && !clf::SearchKey::instance().ignoreAllMissing()) {
            if (clf::askIgnoreMissingReference(name().toQString(), fileKey))
                clf::SearchKey::instance().setIgnoreAllMissing(true);
        }
        // Sent for known and missing keys alike, although no region was assigned.
        if (notify)
            notifyObject(object);
    }
};

QString definitionHelp(const char* text, const QString& noun, const QString& tail)
{
    // Both arguments go in with one arg call, so a percent sign in the tail is not taken for a
    // placeholder, as it could be with chained calls. Each %1 in the text is replaced: the noun
    // "material" turns every "%1s" into "materials". An empty tail simply removes %2.
    return QString::fromLatin1(text).arg(noun, tail);
}

} // namespace

void Zone::declareAttributes()
{
    // Product settings are read while these tables are built, so labels, help texts and the
    // presence of a row are settled here. What depends on the single zone is left to the functions
    // passed in: filters, exclusions and read-only tests. In this method a row or column goes into
    // a dynamic table exactly when setDynamic(true) was called on it, so keep the two together
    // when adding one.
    clf::AttributeSets& sets = classRecord().attributes;
    const clf::Product& product = clf::product();
    const bool structural = product.structuralDefinitions;
    const bool water = product.flowBoundaries == clf::Product::FlowBoundaries::Water;

    // ---- property editor
    const QString noun = structural ? QStringLiteral("structural definition") : QStringLiteral("material");
    const QString definitionsLabel = structural ? QStringLiteral("Structural Definition") : QStringLiteral("Material");
    // This text serves both the plain definitions list and the edge group. The note on the lowest
    // factor of safety is added for materials only; a structural product passes an empty tail.
    const QString listHelp = definitionHelp(
        "A list of the <a href=\"sec:materialAssignment\">%1s</a> assigned for use in this zone - click in the "
        "<b>Value</b> field to show the <b>Change</b> button. Click this to add or remove %1s.%2",
        noun,
        structural ? QString()
             : QStringLiteral("<br/><br/>Where multiple materials are assigned, the materials giving the lowest "
                              "factor of safety will be used in the solution."));
    const QString edgeHelp = definitionHelp(
        "A list of the <a href=\"sec:materialAssignment\">%1s</a> assigned for use on the edge of this zone - click "
        "in the <b>Value</b> field to show the <b>Change</b> button. Click this to add or remove %1s.%2",
        noun,
        structural ? QString()
             : QStringLiteral("<br/><br/>Where multiple materials are assigned, the material giving the lowest "
                              "factor of safety will be used in the solution."));
    const QString engineeredHelp = definitionHelp(
        "The engineered <a href=\"sec:materialAssignment\">%1s</a> assigned for use in this zone - click in the "
        "<b>Value</b> field to show the <b>Change</b> button. Click this to add or remove %1s.%2",
        noun,
        structural ? QString()
             : QStringLiteral("<br/><br/>Where more than one material is assigned, the material giving the lowest "
                              "factor of safety will be used in the solution."));

    using DefinitionList = clf::PEAttribList<Zone, PhysicalDefinition>;
    // The item getter casts to a const Zone so that only a const overload of physicalDefinition
    // can be picked. The name is overloaded: the element's list further down also calls a form
    // that takes a definition and an index.
    auto* definitions = new DefinitionList(
        &Zone::numberOfPhysicalDefinitions,
        [](Zone& zone, int index) { return static_cast<const Zone&>(zone).physicalDefinition(index); },
        definitionsLabel, QString(), listHelp);
    definitions->setValueTextFunction(&Zone::physicalDefinitionsText);
    definitions->setDynamic(true);
    definitions->setExpanded(true);
    definitions->filterFunction(&Zone::showsMaterials);
    sets.dynamicPe.append(definitions);

    auto* edgeGroup = new clf::PEAttribGroup<Zone>(definitionsLabel, QString(), listHelp);
    edgeGroup->setDynamic(true);
    edgeGroup->setExpanded(true);
    edgeGroup->filterFunction(&Zone::showsEdgeDefinitions);
    // Both named after the definitions: the two filters never hold together.
    sets.dynamicPe.append(edgeGroup);
    // One table drives three lists that differ only in label, key, accessors and help. The help is
    // held as a pointer to the strings above, which works because it is dereferenced inside this
    // method while they still exist. The keys 1, 3 and 2 put Engineered Element between the two
    // edges when ordered by key, whatever the order of the entries.
    const struct {
        const char* label;
        const char* sortKey;
        int (Zone::*count)() const;
        PhysicalDefinition* (Zone::*item)(int) const;
        QString (Zone::*text)() const;
        const QString* help;
    } edgeLists[] = {
        {"Edge 1", "1", &Zone::numberOfEdge1Definitions, &Zone::edge1Definition, &Zone::edge1DefinitionsText,
         &edgeHelp},
        {"Edge 2", "3", &Zone::numberOfEdge2Definitions, &Zone::edge2Definition, &Zone::edge2DefinitionsText,
         &edgeHelp},
        {"Engineered Element", "2", &Zone::numberOfEngineeredElements, &Zone::engineeredElement,
         &Zone::engineeredElementsText, &engineeredHelp},
    };
    for (const auto& entry : edgeLists) {
        auto* list = new DefinitionList(entry.count, entry.item, QString::fromLatin1(entry.label),
                                        QString::fromLatin1(entry.sortKey), *entry.help);
        list->setValueTextFunction(entry.text);
        list->setDynamic(true);
        list->filterFunction(&Zone::showsEdgeDefinitions);
        // The list is entered in the table and also hung under the group. Both refer to the same
        // object, so a setting made on it counts in both places.
        sets.dynamicPe.append(list);
        edgeGroup->addChild(list);
    }

    // Loading and Self Weight Loading are separate groups because they answer to different zones:
    // this one is filtered to loadable free edges, the next to solids.
    auto* loading = new clf::PEAttribGroup<Zone>(
        QStringLiteral("Loading"), QString(),
        QStringLiteral("Define the applied <a href=\"sec:loadingSpecifying\">loads</a> and <a "
                       "href=\"sec:loadingFavourable\">loading type</a>."));
    loading->setDynamic(true);
    loading->setExpanded(true);
    loading->filterFunction(&Zone::isLoadableFreeEdge);
    sets.dynamicPe.append(loading);

    auto* selfWeight = new clf::PEAttribGroup<Zone>(
        QStringLiteral("Self Weight Loading"), QStringLiteral("Loading"),
        QStringLiteral("Define how the self weight of this zone is treated during analysis."));
    selfWeight->setDynamic(true);
    selfWeight->setExpanded(true);
    selfWeight->filterFunction(&Zone::isSolid);
    sets.dynamicPe.append(selfWeight);

    auto* loads = new clf::PEAttribList<Zone, AttachedLoad>(
        &Zone::numberOfLoadsShown,
        [](Zone& zone, int index) { return static_cast<const Zone&>(zone).load(index); }, QStringLiteral("Loads"),
        QString(), QStringLiteral("Lists the <a href=\"sec:loadingSpecifying\">load types</a> used."));
    loads->setValueTextFunction(&Zone::loadsText);
    loads->setDynamic(true);
    // Where the product does not show the load list it is hidden, not left out, so the row is in
    // the table for every product. The flow rows below are handled differently: without flow
    // boundaries they are not created.
    loads->setHidden(!product.zoneLoadListShown);
    sets.dynamicPe.append(loads);

    // The help follows the product. Where supports can rotate it has four rows and speaks of
    // rotation; otherwise the Simple row goes, and Fixed and Free speak of movement only. This
    // affects the help alone, as the choices come from BaseSupport::choiceList either way.
    const QString supportRows =
        product.supportsRotate ? QStringLiteral("<tr><td>Fixed</td><td>Boundary will not move or rotate</td></tr>"
                              "<tr><td>Free</td><td>Boundary able to move and rotate</td></tr>"
                              "<tr><td>Symmetry</td><td>Emulates symmetry boundary conditions</td></tr>"
                              "<tr><td>Simple</td><td>Boundary will rotate but not move</td></tr>")
             : QStringLiteral("<tr><td>Fixed</td><td>Boundary will not move</td></tr>"
                              "<tr><td>Free</td><td>Boundary able to move</td></tr>"
                              "<tr><td>Symmetry</td><td>Emulates symmetry boundary conditions</td></tr>");
    const QString supportHelp =
        QStringLiteral("Defines the type of <a href=\"sec:boundaryConditions\">support</a> given to this "
                       "boundary:<br/><table>") +
        supportRows + QStringLiteral("</table>");
    auto* support = new clf::PEAttributeEnum<Zone, QString>(&Zone::supportType, &Zone::setSupportType,
                                                            clf::BaseSupport::choiceList(),
                                                            QStringLiteral("Support Type"), QString(), supportHelp);
    support->setDynamic(true);
    // The function gives the texts to leave out for the zone, not those to offer. The explorer
    // column subtracts the same list in choicesFor, so a change in what it returns alters both
    // places.
    support->setExclusionFunction(&Zone::supportTypeChoices);
    support->setChoiceAction(&Zone::supportTypeAction);
    sets.dynamicPe.append(support);

    // This row has no filter and no dynamic mark. It sits in the static table for zones of every
    // kind, and its help therefore speaks of load and self weight together.
    sets.pe.append(new clf::PEAttributeEnum<Zone, QString>(
        &Zone::loadingDirectionText, &Zone::setLoadingDirectionText, loadingDirectionChoices(),
        QStringLiteral("Loading Type"), QStringLiteral("Direction"),
        QStringLiteral("Defines whether the load / self weight acts to make the adequacy factor higher (<a "
                       "href=\"sec:loadingFavourable\">Favourable</a>) or lower (<a "
                       "href=\"sec:loadingFavourable\">Unfavourable</a>). This determines the partial factors to be "
                       "applied to the load / self weight. To apply no partial factors to this load /self weight set "
                       "this parameter to <a href=\"sec:loadingFavourable\">Neutral</a>.")));

    // The editor row, the solids' explorer column and the file attribute all go through adequacy
    // and setAdequacy, so a rule about the value placed in the setter holds for all three.
    auto* adequacyRow = new clf::PEAttribute<Zone, bool>(
        &Zone::adequacy, &Zone::setAdequacy, QStringLiteral("Adequacy"), QString(),
        QStringLiteral("Set this to 'true' to include the self weight of this solid during the computation of the "
                       "global problem <a href=\"sec:loadingAdequecyFactor\">adequacy factor</a>. N.B. when in "
                       "'Factor strength(s)' mode this value may be overridden."));
    adequacyRow->setDynamic(true);
    adequacyRow->filterFunction(&Zone::isSolid);
    sets.dynamicPe.append(adequacyRow);

    const struct {
        const char* label;
        double (Zone::*getter)() const;
        const char* help;
    } coordinates[] = {
        {"x (#L)", &Zone::x, "The <i>x</i> coordinate of this point. Use the <b>Geometry Editor</b> to modify."},
        {"y (#L)", &Zone::y, "The <i>y</i> coordinate of this point. Use the <b>Geometry Editor</b> to modify."},
    };
    for (const auto& entry : coordinates) {
        // A read-only row takes a getter and no setter: the position is shown here, and the help
        // sends the user to the geometry editor to change it.
        auto* row = new clf::PEAttributeReadOnly<Zone, double>(entry.getter, QString::fromLatin1(entry.label),
                                                               QString(), QString::fromLatin1(entry.help), zoneMetreUnit);
        row->setDynamic(true);
        row->filterFunction(&Zone::isVertex);
        sets.dynamicPe.append(row);
    }

    // Starts with a blank and the unit because it is appended right after the closing link of two
    // different openings, one for the solids' group and one for a boundary's single row. By the
    // formula shown, a baseline of 1 with a scale factor of 2 gives an actual spacing of 0.5, so a
    // larger factor means more nodes.
    const QString spacingTail = QStringLiteral(
        " (#L) between nodes.<br/><br/>Used when calculating the actual spacing between nodes to achieve the "
        "<b>Target Number</b>:<br/><center>Actual Nodal Spacing = Baseline Nodal Spacing / Scale Factor</center>");
    auto* spacing = new clf::PEAttribGroup<Zone>(
        QStringLiteral("Baseline Nodal Spacing (#L)"), QString(),
        QStringLiteral("The <a href=\"sec:analysisZoneNodes\">baseline spacing</a>") + spacingTail);
    spacing->setDynamic(true);
    spacing->setExpanded(true);
    spacing->filterFunction(&Zone::isSolid);
    sets.dynamicPe.append(spacing);
    const struct {
        const char* label;
        double (Zone::*getter)() const;
        void (Zone::*setter)(double);
        const char* help;
    } spacings[] = {
        {"<i>x</i> spacing (#L)", &Zone::xSpacing, &Zone::setXSpacing,
         "Baseline nodal spacing in the <i>x</i> direction."},
        {"<i>y</i> spacing (#L)", &Zone::ySpacing, &Zone::setYSpacing,
         "Baseline nodal spacing in the <i>y</i> direction."},
    };
    for (const auto& entry : spacings) {
        // The setter is copied out so that the lambda can hold it by value. The table is local to
        // this method while the row lives on, so capturing the entry by reference would leave the
        // row calling through a dead object.
        const auto setter = entry.setter;
        auto* row = new clf::PEAttribute<Zone, double>(
            entry.getter, [setter](Zone& zone, const double& value) { (zone.*setter)(value); },
            QString::fromLatin1(entry.label), QString(), QString::fromLatin1(entry.help), zoneMetreUnit);
        row->setDynamic(true);
        row->filterFunction(&Zone::isSolid);
        sets.dynamicPe.append(row);
        spacing->addChild(row);
    }
    // A boundary's one spacing, under the group's label.
    auto* boundarySpacing = new clf::PEAttribute<Zone, double>(
        &Zone::xSpacing, [](Zone& zone, const double& value) { zone.setXSpacing(value); },
        QStringLiteral("Baseline Nodal Spacing (#L)"), QStringLiteral("2_spacing"),
        QStringLiteral("The <a href=\"sec:analysisZoneNodes\">baseline nodal spacing</a>") + spacingTail, zoneMetreUnit);
    boundarySpacing->setDynamic(true);
    // For a boundary the row reads and writes the x spacing, through the same accessors as the
    // solids' x row. The y spacing gets no row under this filter.
    boundarySpacing->filterFunction(&Zone::isBoundary);
    sets.dynamicPe.append(boundarySpacing);

    // The keys 1_longName here and 2_spacing on the boundary's spacing begin with a digit, so in
    // text order this row comes first of the two.
    auto* objectId = new clf::PEAttributeReadOnly<Zone, QString>(&Zone::fullLabel, QStringLiteral("Object ID"),
                                                                 QStringLiteral("1_longName"),
                                                                 QStringLiteral("Long Name"));
    objectId->setDynamic(true);
    sets.dynamicPe.append(objectId);

    // With None neither the group nor its two rows are created. Water selects the water labels,
    // and any other setting falls through to the thermal ones.
    if (product.flowBoundaries != clf::Product::FlowBoundaries::None) {
        const QString groupLabel = water ? QStringLiteral("Water flow") : QStringLiteral("Thermal properties");
        auto* flow = new clf::PEAttribGroup<Zone>(groupLabel, QString(), groupLabel);
        flow->setDynamic(true);
        flow->setExpanded(true);
        // For water the group is built and then hidden. The flag is set on the group only; the two
        // rows are still created and entered in their tables.
        flow->setHidden(water);
        flow->filterFunction(&Zone::isBoundary);
        sets.dynamicPe.append(flow);

        const QString typeLabel = water ? QStringLiteral("Water boundary type") : QStringLiteral("Thermal boundary type");
        auto* type = new clf::PEAttributeEnum<Zone, QString>(
            &Zone::flowBoundaryTypeText,
            [](Zone& zone, const QString& text) { zone.setFlowBoundaryTypeText(text); }, flowBoundaryChoiceTexts(),
            typeLabel, QString(), typeLabel);
        type->setDynamic(true);
        // As with the support row, this returns what to leave out of the full list from
        // flowBoundaryChoiceTexts.
        type->setExclusionFunction(&Zone::flowBoundaryChoices);
        sets.dynamicPe.append(type);
        flow->addChild(type);

        const QString constLabel = water ? QStringLiteral("Water const boundary") : QStringLiteral("Const temperature");
        auto* constant = new clf::PEAttribute<Zone, double>(
            &Zone::flowConstBoundary, [](Zone& zone, const double& value) { zone.setFlowConstBoundary(value); },
            constLabel, QString(), constLabel);
        // Whether the value can be edited is asked of the zone, although the row itself is in the
        // static table and its label is fixed when the table is built.
        constant->setReadOnlyFunction(&Zone::isFlowConstBoundaryReadOnly);
        sets.pe.append(constant);
        flow->addChild(constant);
    }

    // ---- explorers
    sets.explorer.append(new clf::ExplorerAttributeReadOnly<Zone, QString>(&Zone::fullLabel,
                                                                          QStringLiteral("Object ID"),
                                                                          QStringLiteral("1")));
    auto* supportColumn = new ZoneChoiceColumn(&Zone::supportType, &Zone::setSupportType,
                                               clf::BaseSupport::choiceList(), QStringLiteral("Support Type"),
                                               QStringLiteral("2"));
    supportColumn->setExcludesSupportTypes(true);
    supportColumn->setDynamic(true);
    // The filter is set only for products that limit supports to boundaries. Elsewhere the column
    // stays unfiltered, and the per-zone exclusions alone narrow what it offers.
    if (product.supportsOnBoundariesOnly)
        supportColumn->filterFunction(&Zone::isBoundary);
    sets.dynamicExplorer.append(supportColumn);

    auto* boundaryDirection =
        new ZoneChoiceColumn(&Zone::loadingDirectionText, &Zone::setLoadingDirectionText, loadingDirectionChoices(),
                             QStringLiteral("Loading Type"), QStringLiteral("3"));
    boundaryDirection->setDynamic(true);
    // This column is always created and merely hidden by the product setting. Its counterpart for
    // solids, with the same caption and key, is created only when the product has adequacy
    // columns.
    boundaryDirection->setHidden(!product.boundaryLoadingColumns);
    boundaryDirection->filterFunction(&Zone::isBoundary);
    sets.dynamicExplorer.append(boundaryDirection);

    // A plain text column without a choice list: making sense of what is typed is left to
    // setLoadingType.
    auto* loadingColumn = new clf::ExplorerAttribute<Zone, QString>(&Zone::loadingTypeText, &Zone::setLoadingType,
                                                                   QStringLiteral("Loading"), QStringLiteral("4"));
    loadingColumn->setDynamic(true);
    loadingColumn->setHidden(!product.boundaryLoadingColumns);
    loadingColumn->filterFunction(&Zone::isBoundary);
    sets.dynamicExplorer.append(loadingColumn);

    // Boundaries and solids get different adequacy columns under one caption: boundaries a text
    // through adequacyText, solids a plain true or false. The filters tell them apart. Sort keys
    // need to suit only the columns shown for one kind of zone, which is why 5 is used for
    // boundaries and 2 for solids.
    if (product.adequacyColumns) {
        auto* adequacyText = new clf::ExplorerAttribute<Zone, QString>(
            &Zone::adequacyText, &Zone::setAdequacyText, QStringLiteral("Adequacy"), QStringLiteral("5"));
        adequacyText->setDynamic(true);
        adequacyText->filterFunction(&Zone::isBoundary);
        sets.dynamicExplorer.append(adequacyText);

        auto* adequacyFlag = new clf::ExplorerAttribute<Zone, bool>(&Zone::adequacy, &Zone::setAdequacy,
                                                                   QStringLiteral("Adequacy"), QStringLiteral("2"));
        adequacyFlag->setDynamic(true);
        adequacyFlag->filterFunction(&Zone::isSolid);
        sets.dynamicExplorer.append(adequacyFlag);

        auto* solidDirection =
            new ZoneChoiceColumn(&Zone::loadingDirectionText, &Zone::setLoadingDirectionText,
                                 loadingDirectionChoices(), QStringLiteral("Loading Type"), QStringLiteral("3"));
        solidDirection->setDynamic(true);
        solidDirection->filterFunction(&Zone::isSolid);
        sets.dynamicExplorer.append(solidDirection);
    }

    // ---- the element, in the order it is written
    auto* counter = new clf::XmlAttributeDirect<Zone, unsigned int>(&Zone::zoneCounter_, QStringLiteral("zoneCounter"));
    counter->setDefaultVariant(clf::Variant(0u));
    sets.xml.append(counter);

    // The support is stored as its text, through the same accessors as the editor row. The
    // attribute name, with its capital S, and the texts are therefore part of the file format:
    // changing either affects files already saved.
    auto* supportType = new clf::XmlAttribute<Zone, QString>(&Zone::supportType, &Zone::setSupportType,
                                                             QStringLiteral("SupportType"));
    supportType->setDefaultVariant(clf::Variant(QStringLiteral("Free")));
    sets.xml.append(supportType);

    sets.xml.append(new RegionXmlAttribute);

    // The lambdas separate the overloads of physicalDefinition: an index alone reads an entry, a
    // definition with an index puts one in place.
    sets.xml.append(new clf::XmlAttribList<Zone, PhysicalDefinition>(
        [](Zone& zone, int index) { return static_cast<const Zone&>(zone).physicalDefinition(index); },
        [](Zone& zone, PhysicalDefinition* definition, int index) { zone.physicalDefinition(definition, index); },
        &Zone::numberOfPhysicalDefinitions, QStringLiteral("physicalDefinitions")));

    auto* violation = new clf::XmlAttribute<Zone, double>(
        &Zone::violation, [](Zone& zone, const double& value) { zone.setViolation(value); },
        QStringLiteral("violation"));
    // The default is asked of the zone through a getter and is not a constant like those of its
    // neighbours, so it can differ between zones.
    violation->setDefaultGetter(&Zone::defaultViolation);
    sets.xml.append(violation);

    // Stored as the text the user picks from, so rewording an entry of loadingDirectionChoices
    // would also change what files hold.
    auto* direction = new clf::XmlAttribute<Zone, QString>(&Zone::loadingDirectionText,
                                                           &Zone::setLoadingDirectionText,
                                                           QStringLiteral("loadingDirection"));
    direction->setDefaultVariant(clf::Variant(QStringLiteral("Neutral")));
    sets.xml.append(direction);

    auto* adequacy = new clf::XmlAttribute<Zone, bool>(
        &Zone::adequacy, [](Zone& zone, const bool& value) { zone.setAdequacy(value); }, QStringLiteral("adequacy"));
    adequacy->setDefaultVariant(clf::Variant(false));
    sets.xml.append(adequacy);

    // The file holds the integer code while the editor row works with the text. The wording of the
    // choices can thus change without touching files, but the codes cannot be renumbered.
    auto* flowType = new clf::XmlAttribute<Zone, int>(
        &Zone::flowBoundaryType, [](Zone& zone, const int& code) { zone.setFlowBoundaryType(code); },
        QStringLiteral("flowBoundaryType"));
    flowType->setDefaultVariant(clf::Variant(3));
    sets.xml.append(flowType);

    // Bound directly to the field, so reading a file does not pass through setFlowConstBoundary as
    // an edit in the property editor does. Checks placed in that setter would not run here.
    auto* flowConstant = new clf::XmlAttributeDirect<Zone, double>(&Zone::flowConstBoundary_,
                                                                   QStringLiteral("flowConstBoundary"));
    flowConstant->setDefaultVariant(clf::Variant(20.0));
    sets.xml.append(flowConstant);
}

} // namespace eng
