/*
 * Ties the engine's project to the slab product: it supplies the product's nodes, zones and load
 * cases, declares the detail fields that are edited and stored, and completes what a file leaves
 * out. On reading, the root tag sets flags in the converter, and the step after reading uses those
 * flags to decide whether an old file still needs loads. The zone queries at the end share
 * productZones(), which picks the product's zones out of the parts. Converter and report data are
 * made in the default constructor and deleted in the destructor.
 */
#include "zelk/Project.h"

#include "zelk/CheckSnapshot.h"
#include "zelk/Material.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/Node.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/ProjectHooks.h"
#include "zelk/ReportData.h"
#include "zelk/Scenario.h"
#include "zelk/XmlIOConverter.h"
#include "zelk/Zone.h"

#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"

#include "eng/LineLoadInfo.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"

#include "att/PEAttrib.h"
#include "att/PEAttribGroup.h"
#include "att/XmlAttrib.h"
#include "kernel/Settings.h"

#include <QCoreApplication>

CLF_DEFINE_OBJECT_CLASS(zelk::Project, dlo::Project)
CLF_DEFINE_LEVEL_WRITE(zelk::Project, dlo::Project)
CLF_DEFINE_LEVEL_READ_OR_BASE(zelk::Project, dlo::Project)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(zelk::Project, dlo::Project)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(zelk::Project, dlo::Project)

namespace zelk {

namespace {

// The kind of problem the limit analysis builds for a slab.
constexpr int slabProblemKind = 4;
// The width of hatching this product draws with; the store keeps its own.
constexpr double productHatchWidth = 0.3;

QString textOf(const clf::String& text) { return text.toQString(); }

} // namespace

const QStringList& Project::supportedFileTags()
{
    // The current tag comes again last: both entries are written.
    static const QStringList tags{
        QStringLiteral("ZELK_file_V_2_1_a"), QStringLiteral("ZELK_file_V_2_1_b"), QStringLiteral("ZELK_file_V_2_1_c"),
        QStringLiteral("ZELK_file_V_2_1_d"), QStringLiteral("ZELK_file_V_2_0_b"), QStringLiteral("ZELK_file_V_2_1_e"),
        QStringLiteral("ZELK_file_V_2_2_0"), QStringLiteral("ZELK_file_V_2_2_1"), QStringLiteral("ZELK_file_V_2_2_2"),
        QStringLiteral("ZELK_file_V_2_3_1"),
    };
    return tags;
}

Project::Project()
    : dlo::Project(slabProblemKind)
{
    setCurrentFileTag(fileVersionTag());
    // The project owns the converter and the report data below; both are held through the base
    // class's setters and released in the destructor.
    setConverter(new XmlIOConverter);
    if (clf::Settings* settings = clf::Settings::instance())
        settings->setHatchWidth(productHatchWidth);
    PhysicalDefinition::createDefaults(defaultPhysicalDefinitions());
    setFilterPassAllowed(false);
    setReportData(new ReportData);
}

// A prototype gets none of the set-up above, so code that uses the converter has to cope with its
// absence.
Project::Project(clf::PrototypeTag tag)
    : dlo::Project(tag)
{
}

Project::~Project()
{
    // The pointers held by the base are set to null here because the base destructor runs after
    // this body and would otherwise still see the addresses of deleted objects.
    delete reportData();
    setReportData(nullptr);
    clf::XmlIOConverter* owned = converter();
    setConverter(nullptr);
    delete owned;
}

QString Project::tr(const char* text) { return QCoreApplication::translate("zelk::Project", text); }

void Project::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    using Getter = QString (*)(Project&);
    using Setter = void (*)(Project&, const clf::String&);
    // The position of a row matters: the XML table further down takes its accessors as details[0]
    // to details[5], so a row inserted in the middle would store one field under another's name.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* label;
        const char* sortKey;
        const char* help;
        Getter get;
        Setter set;
    } details[] = {
        {"Reference Number", "1", "A reference number for this project.",
         [](Project& p) { return p.reference(); }, [](Project& p, const clf::String& v) { p.setReference(textOf(v)); }},
        {"Location", "2", "The physical location of the project.",
         [](Project& p) { return p.location(); }, [](Project& p, const clf::String& v) { p.setLocation(textOf(v)); }},
        {"Engineer", "4", "Name of the engineer responsible for this project.",
         [](Project& p) { return p.engineer(); }, [](Project& p, const clf::String& v) { p.setEngineer(textOf(v)); }},
        {"Organization", "5", "Name of the organization responsible for this project.",
         [](Project& p) { return p.organization(); },
         [](Project& p, const clf::String& v) { p.setOrganization(textOf(v)); }},
        {"Comments", "6", "Comments.", [](Project& p) { return textOf(p.comments()); },
         [](Project& p, const clf::String& v) { p.setComments(v); }},
        {"Tags", "7", "Tags.", [](Project& p) { return textOf(p.tags()); },
         [](Project& p, const clf::String& v) { p.setTags(v); }},
    };
    auto* group = new clf::PEAttribGroup<Project>(
        QStringLiteral("Project Details"), QStringLiteral("2"),
        QStringLiteral("Define general information about the project:<br/><ul><li>Reference Number</li><li>Engineer</"
                       "li><li>Organization</li><li>Comments</li><li>Tags</li>"));
    sets.pe.append(group);
    for (const auto& entry : details) {
        // The pointers are copied and captured by value, because the table is a local array that
        // is gone when this function returns while the attributes live on.
        const Getter get = entry.get;
        const Setter set = entry.set;
        auto* row = new clf::PEAttribute<Project, clf::String>(
            [get](Project& p) { return clf::String(get(p)); }, [set](Project& p, const clf::String& v) { set(p, v); },
            QString::fromLatin1(entry.label), QString::fromLatin1(entry.sortKey), QString::fromLatin1(entry.help));
        sets.pe.append(row);
        // A row goes into the attribute set and also under its group.
        group->addChild(row);
    }

    // No defaults: every value is written on every save.
    const struct {
        // These names are what the file holds, so renaming one would leave the value in existing
        // files unread. The title appears here as "Name" but has no row among the details above.
        const char* name;
        Getter get;
        Setter set;
    } attributes[] = {
        {"Name", [](Project& p) { return textOf(p.title()); }, [](Project& p, const clf::String& v) { p.setTitle(v); }},
        {"reference", details[0].get, details[0].set},
        {"location", details[1].get, details[1].set},
        {"engineer", details[2].get, details[2].set},
        {"organization", details[3].get, details[3].set},
        {"comments", details[4].get, details[4].set},
        {"tags", details[5].get, details[5].set},
    };
    for (const auto& entry : attributes) {
        const Getter get = entry.get;
        const Setter set = entry.set;
        sets.xml.append(new clf::XmlAttribute<Project, clf::String>(
            [get](Project& p) { return clf::String(get(p)); }, [set](Project& p, const clf::String& v) { set(p, v); },
            QString::fromLatin1(entry.name)));
    }
}

// ---- factories

Node* Project::createNode(ult::CalculationPoint* point)
{
    return new Node(point);
}

Zone* Project::createZone()
{
    // The zone is already among the parts when it is returned, so a caller must not add it again.
    // createNode() and createLoadCase() differ: they hand back an object that has been added
    // nowhere.
    auto* zone = new Zone;
    parts()->add(zone);
    return zone;
}

ult::LoadCase* Project::createLoadCase()
{
    return new Scenario;
}

QString Project::newPhysicalDefinitionName() const
{
    // Takes the lowest free number, so gaps are filled: with 1 and 3 in use the result ends in 2.
    // The search has no upper limit and ends only when a name is unused.
    for (unsigned long long n = 1;; ++n) {
        const QString name = tr("New Structural Definition %1").arg(n);
        if (isPhysicalDefinitionNameUnused(name))
            return name;
    }
}

PhysicalDefinition* Project::physicalDefinitionByMaterialName(const QString& name) const
{
    // Null means either that nothing matched or that the match is not a product definition.
    return dynamic_cast<PhysicalDefinition*>(dlo::Project::physicalDefinitionByMaterialName(name));
}

// ---- file identity

void Project::registerSupportedVersions()
{
    dlo::Project::registerSupportedVersions();
    for (const QString& tag : supportedFileTags())
        registerFileVersion({tag, 0});
}

bool Project::acceptFileTag(const QDomElement& root, const QString& fileName)
{
    // Every tag is accepted here; an old one only sets the converter's flags and marks the project
    // for conversion. The flags have to be set at this point because completeLoadsOfOldFile() asks
    // for them after reading.
    Q_UNUSED(fileName)
    // The converter knows the old tags and the rules each needs.
    if (auto* own = dynamic_cast<XmlIOConverter*>(converter()))
        if (own->setFlagsForFileTag(root.tagName()))
            setNeedsConversion(true);
    return true;
}

int Project::converterFlags() const
{
    const auto* own = dynamic_cast<const XmlIOConverter*>(converter());
    return own ? own->flags() : 0;
}

bool Project::hasCompletionFlag() const
{
    const auto* own = dynamic_cast<const XmlIOConverter*>(converter());
    return own && own->hasCompletionFlag();
}

// ---- reading

void Project::initAfterReadAll()
{
    // Zone adjacency (never written) and the built-in factor sets ahead of
    // the file's go first: the steps below and every set index rely on them.
    dlo::Project::initAfterReadAll();
    // Only an empty list is filled, so a file's own definitions are left alone. This has to come
    // before the completion step, which searches the list for "Unit pressure" and adds no loads
    // without it.
    if (loadInfos() && loadInfos()->count() == 0)
        addDefaultLoadDefinitions();
    completeLoadsOfOldFile();
}

void Project::addDefaultLoadDefinitions()
{
    const std::vector<eng::LoadInfo*> made{
        new eng::PointLoadInfo(QStringLiteral("Unit point")),
        new eng::LineLoadInfo(QStringLiteral("Unit line")),
        new eng::PressureLoadInfo(QStringLiteral("Unit pressure")),
    };
    for (eng::LoadInfo* info : made) {
        // With a value of 1.0 the definition is a true unit load.
        info->setValue(1.0);
        info->setCategory(1);
        loadInfos()->add(info);
    }
    // Called once after the loop, so the explorer is reloaded with all three definitions present.
    projectHooks().reloadLoadsExplorer(this);
}

void Project::completeLoadsOfOldFile()
{
    // Acts only on a flagged file whose single load case is empty, so loads that came with the
    // file are never doubled. Load cases are counted from 1 here, unlike the load definitions
    // below, which start at 0.
    if (!hasCompletionFlag() || numLoadCases() != 1)
        return;
    ult::LoadCase* first = loadCase(1);
    if (!first || !first->loads() || first->loads()->count() != 0)
        return;
    eng::PressureLoadInfo* unitPressure = nullptr;
    // Stops at the first match. Letter case is ignored, so "UNIT PRESSURE" also counts, but a
    // point or line load of that name does not, because the cast fails first.
    for (int i = 0; !unitPressure && i < loadInfos()->count(); ++i) {
        auto* info = dynamic_cast<eng::PressureLoadInfo*>(loadInfos()->at(i));
        if (info && info->name().toQString().compare(QLatin1String("Unit pressure"), Qt::CaseInsensitive) == 0)
            unitPressure = info;
    }
    // A file that brought its own definitions without this one gets no loads.
    if (!unitPressure)
        return;
    // Each solid gets a load of its own and all of them share the one definition: three solids
    // give three loads that refer to the same unit pressure.
    for (Zone* solid : productSolids()) {
        auto* load = new eng::PressureLoad(unitPressure, solid);
        load->setDirection(1);
        load->setAdequacy(true);
        first->loads()->add(load);
    }
}

// ---- zones

std::vector<Zone*> Project::productZones(const clf::Project* project)
{
    // A null project or a missing part list gives an empty result, and parts of other classes are
    // passed over. The zones keep the order of the part list, and the pointers stay owned by the
    // project.
    std::vector<Zone*> zones;
    const Container<clf::Part>* list = project ? project->parts() : nullptr;
    for (int i = 0; list && i < list->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(list->at(i)))
            zones.push_back(zone);
    return zones;
}

std::vector<Zone*> Project::productSolids() const
{
    std::vector<Zone*> solids;
    for (Zone* zone : productZones())
        if (zone->isSolid())
            solids.push_back(zone);
    return solids;
}

double Project::computeMaxViolation(eng::Iteration* iteration)
{
    // The snapshot has to be a named local so that it lives until the base call returns; an
    // unnamed temporary would be gone before the check starts. PotentialVoverLine::resultants()
    // looks for a current snapshot and reads the nodes directly when there is none.
    const CheckSnapshot snapshot(this);
    return dlo::Project::computeMaxViolation(iteration);
}

void Project::collectViolators(eng::Iteration* iteration)
{
    const CheckSnapshot snapshot(this);
    dlo::Project::collectViolators(iteration);
}

void Project::forEachZone(ZoneAction action)
{
    // Solids are visited before all other zones, each group in part order: with parts A (not
    // solid), B (solid) and C (not solid) the order is B, A, C. Both passes use one list taken at
    // the start, so a zone added by the action is not visited.
    const std::vector<Zone*> zones = productZones();
    for (Zone* zone : zones)
        if (zone->isSolid())
            zone->forEachZone(action);
    for (Zone* zone : zones)
        if (!zone->isSolid())
            zone->forEachZone(action);
}

bool Project::hasMasonryMaterial() const
{
    for (Zone* zone : productZones()) {
        const Container<eng::PhysicalDefinition>* definitions = zone->physicalDefinitionsConst();
        for (int i = 0; definitions && i < definitions->count(); ++i) {
            const auto* definition = dynamic_cast<const PhysicalDefinition*>(definitions->at(i));
            const Material* material = definition ? definition->material() : nullptr;
            // Openings and masonry shear count as masonry too, and one such definition on any zone
            // settles the answer. A definition without a product material yields null, which fails
            // all three casts.
            if (dynamic_cast<const MaterialMasonry*>(material) || dynamic_cast<const MaterialOpening*>(material)
                || dynamic_cast<const MaterialMasonryShear*>(material))
                return true;
        }
    }
    return false;
}

double Project::adjustResult(double value)
{
    // A factor of exactly 0.0 returns the value untouched. With any other factor the argument
    // plays no part and the zones' contributions replace it: 1.5 and 2.5 give 4.0, and a project
    // without zones gives 0.0.
    if (simplificationFactor() == 0.0)
        return value;
    double sum = 0.0;
    for (Zone* zone : productZones())
        sum += zone->simplifiedResultContribution();
    return sum;
}

} // namespace zelk
