/*
 * Holds the settings of a layout project, saves and shows them through declared attributes, and
 * turns them into the nodal spacing of a solve. The target number of nodes and the scale factor
 * describe one choice: setViaNumPoints_ says which of them leads, and the other is worked out from
 * it. prepareZones brings the pair up to date, raises the factor for narrow slabs, checks that the
 * problem fits and sets the spacing before the base class prepares the zones. Link filtering and
 * grid centring belong to the process, so a change made through one project holds for all.
 */
#include "lo/Project.h"

#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PhysicalDefinition.h"
#include "lo/Scenario.h"

#include "ult/CalculationPoint.h"

#include "ult/Solver.h"

#include "att/PEAttrib.h"
#include "att/PEAttributeEnum.h"
#include "att/XmlAttrib.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PhysicalDefinition.h"
#include "eng/ZoneBuilder.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Selection.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/UnitTable.h"
#include "shape/BaseRegion.h"
#include "shape/area/ConcaveHandler.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace lo {

CLF_DEFINE_OBJECT_CLASS(Project, ult::Project)
CLF_DEFINE_LEVEL_WRITE(Project, ult::Project)
CLF_DEFINE_LEVEL_READ_OR_BASE(Project, ult::Project)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(Project, ult::Project)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Project, ult::Project)

namespace {

// Kept outside the class instances: constructing a project leaves it as it is, whereas the grid
// centring is switched on again.
bool linkFilter = true;

// The target number of nodes: a whole number from 1 up. Any other text (a
// negative or fractional number, a word, a number past the type's range) is
// refused with a line naming it; the project keeps its value and refuses to
// solve until a valid one is set.
class RefinementAttribute : public clf::XmlAttribute<Project, unsigned int>
{
public:
    RefinementAttribute()
        : XmlAttribute(&Project::refinement, &Project::setRefinement, QStringLiteral("refinement"))
    {
    }

    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        auto* project = const_cast<Project*>(dynamic_cast<const Project*>(object));
        if (!project)
            return;
        const QString text = value.toQString().trimmed();
        bool ok = false;
        const qulonglong target = text.toULongLong(&ok);
        // The text is parsed as a 64-bit number first, so that 4294967296, one past a 32-bit
        // unsigned int, is seen as too large instead of wrapping to 0.
        if (!ok || target < 1 || target > std::numeric_limits<unsigned int>::max()) {
            project->refuseRefinement(text);
            return;
        }
        // A null string stands for "nothing refused": a valid number lifts an earlier refusal, and
        // prepareZones lets the solve go on.
        project->refuseRefinement(QString());
        XmlAttribute::setXmlVal(object, value, notify);
    }
};

} // namespace

// Some steps reach beyond the new object: the grid centring is process-wide, and the solver is a
// single shared instance whose results are dropped here. The drawing settings start as a copy of
// the program's.
Project::Project(int problemType)
    : ult::Project(problemType)
{
    setRefinement(500u);
    setCentralizeGridInSolids(true);
    drawSettings_ = DrawSettings::program();
    ult::Solver::instance()->clearResults();
    eng::PartialSafetyFactors::createDefaultSets(partialSafetyFactors());
}

Project::Project(clf::PrototypeTag tag)
    : ult::Project(tag)
{
}

// Runs before the base destructor, so the viewer and the selection let go of their objects while
// the base part of the project still exists. Without a container of load cases none of this is
// done.
Project::~Project()
{
    if (!loadCases())
        return;
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->deselectAll();
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    setLocked(false);
}

// Fills two lists: sets.xml for the values kept in the file and sets.pe for those the user edits.
// Several values stand in both, each time through the same getter and setter, so reading a file
// and editing have the same side effects.
void Project::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    // The lambdas ignore their project because the value is static: reading it from a file changes
    // the centring for the whole process.
    auto* centred = new clf::XmlAttribute<Project, bool>([](Project&) { return centralizeGridInSolids(); },
                                                         [](Project&, bool on) { setCentralizeGridInSolids(on); },
                                                         QStringLiteral("isCentralizeGridInSolids"));
    centred->setDefaultVariant(clf::Variant(true));
    sets.xml.append(centred);
    auto* simplification = new clf::XmlAttribute<Project, double>(
        &Project::simplificationFactor, &Project::setSimplificationFactor, QStringLiteral("simplificationFactor"));
    simplification->setDefaultVariant(clf::Variant(0.0));
    sets.xml.append(simplification);
    auto* adaptive = new clf::XmlAttribute<Project, bool>(&Project::adaptiveConnectionAdding,
                                                          &Project::setAdaptiveConnectionAdding,
                                                          QStringLiteral("sAdaptiveConnectionAdding"));
    adaptive->setDefaultVariant(clf::Variant(true));
    sets.xml.append(adaptive);
    sets.xml.append(new clf::XmlAttributeDirect<Project, bool>(&Project::useGCD_, QStringLiteral("useGCD")));
    // Before the two values whose setters follow the mode.
    sets.xml.append(
        new clf::XmlAttributeDirect<Project, bool>(&Project::setViaNumPoints_, QStringLiteral("setViaNumPoints")));
    // With the mode on, the target works out a factor, which the stored globalMultiplier then
    // replaces. With it off, the target is only stored, and globalMultiplier then recomputes it.
    // If the mode came later, these setters would still follow the previous one.
    sets.xml.append(new RefinementAttribute);
    sets.xml.append(new clf::XmlAttribute<Project, double>(&Project::globalMultiplier, &Project::setGlobalMultiplier,
                                                           QStringLiteral("globalMultiplier")));
    // The generic lambda is instantiated for the type of each option, and T gives the attribute
    // that same type. The member pointer is captured by value because the attribute outlives the
    // call. The attribute's name in the file is derived from the option's text, so rewording an
    // option renames it there and older files no longer match.
    DrawSettings::forEachOption([&](const char* text, const char*, auto member) {
        using T = std::decay_t<decltype(DrawSettings().*member)>;
        sets.xml.append(new clf::XmlAttribute<Project, T>(
            [member](Project& project) { return project.drawSettings_.*member; },
            [member](Project& project, const T& value) { project.drawSettings_.*member = value; },
            clf::String(text).toIdentifier().toQString()));
    });

    auto* density = new clf::PEAttributeEnum<Project, QString>(
        &Project::nodalDensity, &Project::setNodalDensity, nodalDensityNames(), QStringLiteral("Nodal Density"),
        QStringLiteral("1"),
        QStringLiteral("Determines how closely the nodes are spaced during an analysis by modifying the <b>Target "
                       "Number</b>.<br><center><table border=1><tr><th>Setting</th><th>Target Number</th></tr>"
                       "<tr><td>Coarse</td><td>250</td></tr><tr><td>Medium</td><td>500</td></tr>"
                       "<tr><td>Fine</td><td>1000</td></tr><tr><td>Very Fine</td><td>2000</td></tr>"
                       "<tr><td>Custom</td><td>User Defined</td></tr></table></center>A finer <a "
                       "href=\"sec:analysisNodes\">nodal density</a> will improve the accuracy of the result but "
                       "may take more time to solve."));
    // This child and the next are the two ways into the same setting: editing the target makes the
    // target lead, editing the scale factor makes the factor lead, and the other value follows.
    density->addChild(new clf::PEAttribute<Project, int>(
        [](Project& project) { return static_cast<int>(project.refinement()); }, &Project::setTargetNumber,
        QStringLiteral("Target Number"), QStringLiteral("2"),
        QStringLiteral("The total number of nodes that the software will attempt to use when solving the problem. "
                       "Altering it changes the <b>Scale Factor</b> and thus the actual nodal spacing:"
                       "<center>Actual Nodal Spacing = Baseline Nodal Spacing / Scale Factor</center>The actual "
                       "nodal spacing is calculated and cannot be edited directly; modifying the target number "
                       "changes the scale factor.")));
    density->addChild(new clf::PEAttribute<Project, double>(
        &Project::nodalScaleFactor, &Project::setNodalScaleFactor, QStringLiteral("Scale Factor"), QStringLiteral("3"),
        QStringLiteral("A global factor used to scale the <b>Baseline Nodal Spacing</b> to achieve (or alter) the "
                       "<b>Target Number</b> of nodes.<center>Actual Nodal Spacing = Baseline Nodal Spacing / Scale "
                       "Factor</center>i.e. doubling the <b>Scale Factor</b> causes the number of nodes used along "
                       "boundaries to double and the number of nodes used in solids to quadruple. Modifying the "
                       "target number changes the scale factor.")));
    sets.pe.append(density);
    const struct {
        const char* label;
        bool (*getter)();
        void (*setter)(bool);
        const char* help;
    } flags[] = {
        {"Centralize Nodes?", &Project::centralizeGridInSolids, &Project::setCentralizeGridInSolids,
         "Centralize grid of nodes within solid geometry objects."},
        {"Filter links", &Project::filterLinks, &Project::setFilterLinks, "Filter links in potential connection list."},
    };
    // The function pointers are copied into the captures because the flags array is gone once this
    // method returns, while the attributes stay in use.
    sets.pe.append(new clf::PEAttribute<Project, bool>(
        [getter = flags[0].getter](Project&) { return getter(); },
        [setter = flags[0].setter](Project&, const bool& on) { setter(on); }, QString::fromLatin1(flags[0].label),
        QString::fromLatin1(flags[0].label), QString::fromLatin1(flags[0].help)));
    sets.pe.append(new clf::PEAttribute<Project, double>(
        &Project::simplificationFactor, &Project::setSimplificationFactor, QStringLiteral("Simplification Factor"),
        QStringLiteral("Simplification Factor"), QStringLiteral("Simplification factor used to simplify layout.")));
    sets.pe.append(new clf::PEAttribute<Project, bool>(
        &Project::adaptiveConnectionAdding, &Project::setAdaptiveConnectionAdding,
        QStringLiteral("Adaptive Solution?"), QStringLiteral("Adaptive Solution?"),
        QStringLiteral("Specify whether or not to add connections between nodes adaptively during the solution "
                       "process (usually more efficient to use this).")));
    sets.pe.append(new clf::PEAttribute<Project, bool>(
        [getter = flags[1].getter](Project&) { return getter(); },
        [setter = flags[1].setter](Project&, const bool& on) { setter(on); }, QString::fromLatin1(flags[1].label),
        QString::fromLatin1(flags[1].label), QString::fromLatin1(flags[1].help)));
}

// Null when no application exists, when it has no project open or when the open project is of
// another class, so callers must test the result.
Project* Project::current()
{
    if (!clf::Application::exists())
        return nullptr;
    return dynamic_cast<Project*>(clf::Application::instance()->currentProject());
}

// ---- process-wide values

const std::vector<std::pair<QString, unsigned int>>& Project::nodalDensityPresets()
{
    // Used in both directions: setNodalDensity looks up the number for a name, nodalDensity the
    // name for a number. Choosing Custom therefore sets 100 nodes, while a number found nowhere in
    // the table is also shown as Custom.
    static const std::vector<std::pair<QString, unsigned int>> presets = {
        {QStringLiteral("Coarse"), 250u},  {QStringLiteral("Medium"), 500u},  {QStringLiteral("Fine"), 1000u},
        {QStringLiteral("Very Fine"), 2000u}, {QStringLiteral("Custom"), 100u},
    };
    return presets;
}

QStringList Project::nodalDensityNames()
{
    QStringList names;
    for (const auto& preset : nodalDensityPresets())
        names << preset.first;
    return names;
}

bool Project::filterLinks()
{
    return linkFilter;
}

void Project::setFilterLinks(bool filter)
{
    linkFilter = filter;
}

bool Project::centralizeGridInSolids()
{
    // The exact comparison works because 0.5 has an exact binary form and the setter writes that
    // very value; any other value reads as off.
    return clf::ConcaveHandler::gridCentring == 0.5;
}

void Project::setCentralizeGridInSolids(bool centralize)
{
    clf::ConcaveHandler::gridCentring = centralize ? 0.5 : 1.0;
}

// ---- nodal density

void Project::setRefinement(const unsigned int& target)
{
    // While the target leads, the factor is recomputed at once; while the factor leads, only the
    // number is stored. The range is not checked here: setTargetNumber and the file attribute test
    // it before they call.
    refinement_ = target;
    if (setViaNumPoints_)
        globalMultiplier_ = calculationMultiplier(static_cast<double>(target));
}

void Project::setTargetNumber(const int& target)
{
    if (target <= 0)
        return;
    // The mode is switched first, since setRefinement works out the factor only when the target
    // leads.
    setViaNumPoints_ = true;
    setRefinement(static_cast<unsigned int>(target));
}

// The mirror image of setRefinement: while the factor leads, the number of nodes follows, rounded
// to the nearest whole number, so an estimate of 499.6 is kept as 500. While the target leads,
// only the factor is stored.
void Project::setGlobalMultiplier(const double& multiplier)
{
    globalMultiplier_ = multiplier;
    if (!setViaNumPoints_)
        refinement_ = static_cast<unsigned int>(std::lround(estimatedNodeCount(multiplier)));
}

double Project::nodalScaleFactor()
{
    // Reading the factor can change the project: the following value is refreshed first. A locked
    // project is left alone, so that its stored pair stays as it was.
    if (!isLocked())
        updateNodalScale();
    // The factor the solve takes: a thin strip's is capped from below.
    return std::max(globalMultiplier_, narrowestMultiplier());
}

double Project::narrowestMultiplier() const
{
    // Nodes never lie further apart than five times the slab's least width:
    // a strip with elements hundreds of times longer than wide gives no
    // answer worth having, and programmes the optimiser cannot factorise.
    // A strip bent into legs (an L, a U, a zig-zag) has a hull as wide as
    // its legs are long: its mean width measures the legs.
    const double bent = bentStripWidth();
    // The width of a bent strip wins whenever it is positive; otherwise the narrower side of the
    // outline counts.
    const double narrower = bent > 0.0 ? bent : outlineNarrowerSide();
    // This is the smallest factor allowed. With a ratio of five, a width of 0.5 gives 1 / (5 *
    // 0.5) = 0.4, and half that width gives 0.8. A zero, infinite or NaN width gives 0, which sets
    // no limit when the caller takes the larger of the two factors.
    return narrower > 0.0 && std::isfinite(narrower) ? 1.0 / (maximumSpacingRatio * narrower) : 0.0;
}

void Project::setNodalScaleFactor(const double& multiplier)
{
    // NaN fails this test too.
    if (!(multiplier > 0.0) || !std::isfinite(multiplier))
        return;
    // The mode must change before the call below: setGlobalMultiplier recomputes the number of
    // nodes only when the factor leads. A rejected value has returned by now, leaving both the
    // mode and the pair as they were.
    setViaNumPoints_ = false;
    setGlobalMultiplier(multiplier);
}

// Recomputes only the value that follows and leaves the leading one untouched. nodalScaleFactor
// and prepareZones call it, so that they need not rely on what a setter worked out earlier.
void Project::updateNodalScale()
{
    if (setViaNumPoints_)
        globalMultiplier_ = calculationMultiplier(static_cast<double>(refinement_));
    else
        refinement_ = static_cast<unsigned int>(std::lround(estimatedNodeCount(globalMultiplier_)));
}

QString Project::nodalDensity() const
{
    // 500 is found as Medium, while 750 is in no row and falls through to Custom.
    for (const auto& preset : nodalDensityPresets())
        if (preset.second == refinement_)
            return preset.first;
    return QStringLiteral("Custom");
}

void Project::setNodalDensity(const QString& name)
{
    for (const auto& preset : nodalDensityPresets()) {
        if (preset.first != name)
            continue;
        // Going through setRefinement lets the factor follow when the target leads. An unknown
        // name matches no row and changes nothing.
        setRefinement(preset.second);
        // The explorers also show the target number and the scale factor, which may have changed
        // with the density. Without a form there is nothing to refresh.
        if (clf::FormInterface* form = clf::FormInterface::existing())
            form->updateMainExplorers();
        return;
    }
}

// ---- options

bool Project::setUseGCD(const bool& use)
{
    useGCD_ = use;
    return useGCD_;
}

bool Project::useAdaptiveConnectionAdding() const
{
    // The user's option is overruled above the limit but not altered: it takes effect again once
    // the number of nodes is back at the limit or below.
    return refinement_ <= adaptiveNodeLimit && adaptiveConnectionAdding_;
}

// ---- snap and grid options

void Project::loadDrawSettings()
{
    // Copies from the program to the project; saveDrawSettings goes the other way. The copy
    // replaces whatever the project held.
    drawSettings_ = DrawSettings::program();
}

void Project::saveDrawSettings()
{
    DrawSettings::setProgram(drawSettings_);
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->applyDrawSettings();
}

void Project::resetDrawSettings()
{
    // The program's settings are replaced first, with the defaults for the current unit system.
    // Only then does the last call copy them into the project; in the reverse order the project
    // would keep the old ones.
    DrawSettings::setProgram(DrawSettings::factory(clf::UnitTable::isImperial()));
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->applyDrawSettings();
    loadDrawSettings();
}

// ---- model

Node* Project::createNode(ult::CalculationPoint* point)
{
    return new Node(point);
}

clf::Node* Project::createNode(clf::Object* owner, bool flag)
{
    // An owner that is not a calculation point becomes null in the cast, and the node is then made
    // with a null point.
    Node* node = createNode(dynamic_cast<ult::CalculationPoint*>(owner));
    node->setFlag(flag);
    return node;
}

PhysicalDefinition* Project::physicalDefinitionByMaterialName(const QString& name) const
{
    // The first match in container order is returned, and the comparison is case-sensitive.
    // Definitions of another class or without a material are passed over, and a missing container
    // gives null.
    const Container<eng::PhysicalDefinition>* definitions = defaultPhysicalDefinitions();
    for (int i = 0; definitions && i < definitions->count(); ++i) {
        auto* definition = dynamic_cast<PhysicalDefinition*>(definitions->at(i));
        if (definition && definition->material() && definition->material()->name().toQString() == name)
            return definition;
    }
    return nullptr;
}

bool Project::isPhysicalDefinitionNameUnused(const QString& name) const
{
    return physicalDefinitionByMaterialName(name) == nullptr;
}

// The zone joins the project's parts before it is returned, so zoneCount and the loops over parts
// already see it.
Zone* Project::createZone()
{
    auto* zone = new Zone;
    parts()->add(zone);
    return zone;
}

ult::LoadCase* Project::createLoadCase()
{
    return new Scenario;
}

eng::ZoneBuilder* Project::createZoneBuilder()
{
    return new eng::ZoneBuilder;
}

unsigned int Project::zoneCount() const
{
    unsigned int count = 0;
    if (const Container<clf::Part>* list = parts())
        for (int i = 0; i < list->count(); ++i)
            if (dynamic_cast<const Zone*>(list->at(i)))
                ++count;
    return count;
}

// Builds a new list on each call, in the order of the load cases and without those of another
// class. The pointers are borrowed: deleting a load case leaves its entry dangling.
std::vector<Scenario*> Project::scenarios() const
{
    std::vector<Scenario*> list;
    if (const Container<ult::LoadCase>* cases = loadCases())
        for (int i = 0; i < cases->count(); ++i)
            if (auto* scenario = dynamic_cast<Scenario*>(cases->at(i)))
                list.push_back(scenario);
    return list;
}

bool Project::clearPartialFactorSet(int index)
{
    // Scenarios that use this set fall back to set 0. For index 2, a scenario at 2 moves to 0 and
    // one at 1 stays.
    for (Scenario* scenario : scenarios())
        if (static_cast<int>(scenario->psfIndex()) == index)
            scenario->setPsfIndex(0);
    return false;
}

QList<int> Project::partialFactorSetsInUse() const
{
    // One entry per scenario, repeats included: scenarios using sets 0, 2 and 2 give 0, 2, 2.
    QList<int> indexes;
    for (const Scenario* scenario : scenarios())
        indexes << static_cast<int>(scenario->psfIndex());
    return indexes;
}

// ---- document

bool Project::open(const QString& fileName)
{
    // The file's own name says it is a sibling product's, whichever product runs.
    if (filePrefix(fileName).toLower() == QLatin1String("vorn"))
        return openForeignFile(fileName);
    return ult::Project::open(fileName);
}

bool Project::openForeignFile(const QString& fileName)
{
    Q_UNUSED(fileName)
    // Nothing of such a file can be read here: the open fails rather than
    // showing an empty project as the file.
    return false;
}

void Project::unlock()
{
    // The inner list, a zone's connections, hides the outer one, the project's parts; the loop
    // header still reads the outer one.
    if (Container<clf::Part>* list = parts())
        for (int i = 0; i < list->count(); ++i)
            if (auto* zone = dynamic_cast<Zone*>(list->at(i)))
                if (PCL* list = zone->fullGroundStructure())
                    list->clear();
    // The connections and the solver's results belong to the finished solve, so both are cleared
    // before the base class unlocks the project.
    ult::Solver::instance()->clearResults();
    ult::Project::unlock();
}

void Project::updateViewer()
{
    ult::Project::updateViewer();
    std::vector<Zone*> zones;
    if (Container<clf::Part>* list = parts())
        for (int i = 0; i < list->count(); ++i)
            if (auto* zone = dynamic_cast<Zone*>(list->at(i)))
                zones.push_back(zone);
    // The passes are kept apart: all zones are hidden before the first is shown again, and all are
    // shown before the first is refreshed. Merging the loops would mix shown and hidden zones
    // during the update.
    for (Zone* zone : zones)
        zone->setVisualShown(false);
    for (Zone* zone : zones)
        zone->setVisualShown(true);
    for (Zone* zone : zones)
        zone->refreshDisplay();
}

void Project::refuseRefinement(const QString& text)
{
    // The text is recorded even when no application is there to print the message, because
    // prepareZones decides by this field.
    refusedRefinement_ = text;
    if (text.isNull() || !clf::Application::exists())
        return;
    clf::Application::instance()->output(
        QCoreApplication::translate("lo::Project", "The target number of nodes \"%1\" is refused: it must be a whole "
                                                   "number from 1 to %2.")
            .arg(text)
            .arg(std::numeric_limits<unsigned int>::max()));
}

bool Project::prepareZones()
{
    // The test is for null, not for empty: null means that no refusal stands, while an empty
    // string that is not null still blocks the solve.
    if (!refusedRefinement_.isNull()) {
        if (clf::Application::exists())
            clf::Application::instance()->output(
                QCoreApplication::translate("lo::Project", "The solve is refused: the target number of nodes \"%1\" "
                                                           "was not taken.")
                    .arg(refusedRefinement_));
        return false;
    }
    // Must come before the factor is read below: when the target leads, this call works the factor
    // out again.
    updateNodalScale();
    const double narrowLeast = narrowestMultiplier();
    // The larger factor wins, giving the closer spacing: 0.25 against a least of 0.4 solves with
    // 0.4. globalMultiplier_ keeps its own value, and nodalScaleFactor takes the same maximum, so
    // the factor shown agrees with the one used.
    const double multiplier = std::max(globalMultiplier_, narrowLeast);
    // Refused before a node is made: a target far beyond the memory would
    // otherwise grow for minutes before failing.
    if (!Zone::groundStructureFits(*this, multiplier, std::max(leastCalculationMultiplier(), narrowLeast), refinement_))
        return false;
    // A static value, set before the base class prepares the zones. A refusal above returns
    // earlier and leaves the previous spacing factor in place.
    clf::BaseRegion::setSpacingScaleFactor(multiplier);
    return ult::Project::prepareZones();
}

void Project::deleteDefaultPhysicalDefinitions()
{
    // Pointers obtained from physicalDefinitionByMaterialName are invalid after this.
    if (Container<eng::PhysicalDefinition>* definitions = defaultPhysicalDefinitions())
        definitions->deleteAll();
}

bool Project::prepareWriteAll()
{
    // The file's drawing options are read from the project's copy, so the program's current
    // settings are fetched before writing.
    loadDrawSettings();
    return ult::Project::prepareWriteAll();
}

void Project::prepareReadAll()
{
    // The file's definitions take the place of the defaults.
    deleteDefaultPhysicalDefinitions();
    ult::Project::prepareReadAll();
}

void Project::initAfterReadAll()
{
    ult::Project::initAfterReadAll();
    rebuildZoneAdjacency();
    Container<eng::PartialSafetyFactors>* sets = partialSafetyFactors();
    // The constructor has already made the default sets, so a larger count means the file brought
    // its own. If there were 3 defaults, a file with 2 sets gives 5 and the defaults go; a file
    // with none leaves 3 and they stay. The flag allows the removal once only, since a second one
    // could take the file's sets.
    if (!defaultSetsDropped_ && sets && sets->count() > eng::PartialSafetyFactors::numberOfDefaultSets()) {
        eng::PartialSafetyFactors::removeDefaultSets(sets);
        defaultSetsDropped_ = true;
    }
}

void Project::finishAfterReadAll()
{
    ult::Project::finishAfterReadAll();
    // The counterpart of prepareWriteAll: the options read into the project become the program's,
    // and an open viewer applies them.
    saveDrawSettings();
}

} // namespace lo
