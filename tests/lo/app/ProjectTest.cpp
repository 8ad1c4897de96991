// The layout-optimisation project: nodal density through the zones'
// measures, the ground-structure options and the process-wide values they
// set, the file's attributes and phases, opening a sibling's file.
#include "LoApplication.h"

#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PhysicalDefinition.h"
#include "lo/PotentialConnection.h"
#include "lo/Scenario.h"
#include "ult/CalculationPoint.h"
#include "lo/Zone.h"

#include "shape/area/ConcaveHandler.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PhysicalDefinition.h"
#include "shape/Part.h"
#include "kernelObj/SearchKey.h"
#include "shape/BaseRegion.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "ult/Solver.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

using lotest::LoAppTest;

// A layout zone whose measure the test sets.
class MeasuredZone : public lo::Zone {
public:
    // Returns the field as it stands and ignores the shape, so the expected factors can be worked
    // out by hand from the numbers a test hands in.
    double measure() const override { return value; }
    double value = 0.0;
};

// Builds projects whose zones count as plain numbers. measuredSquare goes through add for the
// vertices, the solid and the edges alike, so what each zone contributes to the node count is
// visible at the call.
class LoProjectTest : public LoAppTest {
protected:
    MeasuredZone* add(clf::Shape* shape, double value)
    {
        // In the project first, so that it has its region.
        auto* zone = new MeasuredZone;
        project->parts()->add(zone);
        zone->addShape(shape);
        // Until this line the zone measures 0. The shape is added before, so the value given here
        // is what later solves see.
        zone->value = value;
        return zone;
    }
    // A unit square: its solid measured s, one boundary b, one vertex v.
    void measuredSquare(double s, double b, double v)
    {
        auto* polygon = new clf::Polygon;
        bool first = true;
        for (const auto& c : {std::make_pair(0.0, 0.0), {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
            auto* point = new clf::Point(c.first, c.second, 0.0);
            // Each corner gets a zone, but only the first one a measure, so the vertices add up to
            // v: for v = 4 they count 4, 0, 0 and 0.
            add(point, first ? v : 0.0);
            first = false;
            polygon->addVertex(point);
        }
        polygon->close();
        add(polygon, s);
        for (int i = 0; i < polygon->numLines(); ++i)
            add(polygon->line(i), i == 0 ? b : 0.0);
    }
};

TEST_F(LoProjectTest, NewProjectIsMediumAndPresetsMapTargets)
{
    EXPECT_EQ(project->nodalDensity(), QStringLiteral("Medium"));
    EXPECT_EQ(project->refinement(), 500u);
    EXPECT_EQ(project->nodalScaleFactor(), 1.0);
    EXPECT_TRUE(project->setViaNumPoints());

    // These rows only set the number, so the name shown must be derived from it. 750 lies between
    // two presets and 100 below the smallest, and both read Custom.
    const struct {
        unsigned int target;
        const char* shown;
    } targets[] = {{250, "Coarse"}, {1000, "Fine"}, {2000, "Very Fine"}, {100, "Custom"}, {750, "Custom"}};
    for (const auto& t : targets) {
        project->setRefinement(t.target);
        EXPECT_EQ(project->nodalDensity(), QLatin1String(t.shown)) << t.target;
    }
    // The rows run on one project, so each starts from the target the row before left. Custom
    // gives 100 although 750 was set last; "Extra Fine" and "fine" follow Fine and end at its
    // 1000; Coarse then shows that the target still moves.
    const struct {
        const char* chosen;
        unsigned int target;
    } choices[] = {{"Custom", 100}, {"Fine", 1000}, {"Extra Fine", 1000}, {"fine", 1000}, {"Coarse", 250}};
    for (const auto& c : choices) {
        project->setNodalDensity(QLatin1String(c.chosen));
        EXPECT_EQ(project->refinement(), c.target) << c.chosen;
    }

    // The editor's rows: the density with its two children, in sort-key order.
    clf::PEAttrib* density = lo::Project::classAttributes().pe.find(QStringLiteral("Nodal Density"));
    // The asserts stop the test before a missing entry is dereferenced. The sort keys are strings,
    // and the children carry on the parent's count: 1, then 2 and 3.
    ASSERT_NE(density, nullptr);
    EXPECT_EQ(density->sortKey(), QStringLiteral("1"));
    ASSERT_NE(density->children(), nullptr);
    const struct {
        const char* label;
        const char* key;
    } children[] = {{"Target Number", "2"}, {"Scale Factor", "3"}};
    for (const auto& c : children) {
        clf::PEAttrib* child = density->children()->find(QLatin1String(c.label));
        ASSERT_NE(child, nullptr) << c.label;
        EXPECT_EQ(child->sortKey(), QLatin1String(c.key));
    }
}

TEST_F(LoProjectTest, TargetAndScaleFactorFollowEachOtherThroughTheZoneMeasures)
{
    // The solid's measure counts with the square of the factor, the boundary's linearly and the
    // vertex's as a constant. Of 500 nodes the vertex takes 4, which leaves 496 for the other two
    // terms.
    measuredSquare(100, 40, 4);
    int target = 500;
    project->setTargetNumber(target);
    // The larger root of 100·m² + 40·m − 496 = 0.
    EXPECT_NEAR(project->nodalScaleFactor(), (-40.0 + std::sqrt(1600.0 + 400.0 * 496.0)) / 200.0, 1e-12);
    // The same root as a plain number, independent of the expression above: sqrt(200000) is about
    // 447.2136, less 40 and divided by 200.
    EXPECT_NEAR(project->nodalScaleFactor(), 2.036068, 1e-6);

    // Setting the factor works the other way round: it leaves target mode and derives the target
    // from the measures, here 100·4 + 40·2 + 4 = 484.
    double scale = 2.0;
    project->setNodalScaleFactor(scale);
    EXPECT_FALSE(project->setViaNumPoints());
    EXPECT_EQ(project->refinement(), 484u);
    EXPECT_EQ(project->nodalScaleFactor(), 2.0);

    // Entries that are no finite number above 0 change nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A refused target must not switch the mode back either, so the flag is checked along with the
    // number.
    for (int bad : {0, -5}) {
        project->setTargetNumber(bad);
        EXPECT_FALSE(project->setViaNumPoints()) << bad;
        EXPECT_EQ(project->refinement(), 484u) << bad;
    }
    // NaN compares false with every number, so a test for "0 or less" would let it through, and
    // infinity passes a test for "above 0". Both need their own check.
    for (double bad : {0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
        project->setNodalScaleFactor(bad);
        EXPECT_EQ(project->globalMultiplier(), 2.0) << bad;
        EXPECT_EQ(project->refinement(), 484u) << bad;
    }

    // Back in target mode; while locked the stored factor is shown unchanged.
    project->setTargetNumber(target);
    // The solved factor, about 2.036, is kept for comparison with the locked and the unlocked
    // state.
    const double solved = project->nodalScaleFactor();
    project->setLocked(true);
    // The list holds parts of any kind, hence the cast. Four times the measures make the equation
    // 400·m² + 160·m + 16 = 500, whose root is about 0.918; the locked project must not show it
    // yet.
    for (int i = 0; i < project->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<MeasuredZone*>(project->parts()->at(i)))
            zone->value *= 4.0;
    EXPECT_EQ(project->nodalScaleFactor(), solved);
    project->setLocked(false);
    // Once unlocked, the factor is solved again from the present measures and drops from about
    // 2.036 to about 0.918.
    EXPECT_LT(project->nodalScaleFactor(), solved);
}

// A thin strip's solve takes at least the factor that keeps its spacing within
// five times its width; the editor and the report show that factor, along x
// and at an angle alike, not the target's smaller one.
TEST_F(LoProjectTest, ScaleFactorShownIsTheOneAThinStripSolvesWith)
{
    const double pi = std::acos(-1.0);
    for (const double degrees : {0.0, 45.0}) {
        // The second angle must start from an empty project, or the first strip's measures would
        // count as well.
        project->parts()->deleteAll();
        const double c = std::cos(degrees * pi / 180.0);
        const double s = std::sin(degrees * pi / 180.0);
        auto* polygon = new clf::Polygon;
        for (const auto& p : {std::make_pair(0.0, 0.0), {1000.0, 0.0}, {1000.0, 1.0}, {0.0, 1.0}}) {
            // Rotates the corner about the origin. Length 1000 and width 1 stay the same, so both
            // angles must give one and the same factor, although the rotated strip's extents along
            // x and y are no longer its length and width.
            auto* point = new clf::Point(p.first * c - p.second * s, p.first * s + p.second * c, 0.0);
            add(point, 1.0);
            polygon->addVertex(point);
        }
        polygon->close();
        // With four corners of 1 and no zones on the edges, the target gives 1e6·m² + 4 = 500, so
        // m is about 0.022.
        add(polygon, 1e6);
        project->setTargetNumber(500);
        // globalMultiplier still holds the target's factor, while nodalScaleFactor shows the
        // larger one: a spacing of five times the width 1 means 1 / 5 = 0.2. The tolerance leaves
        // room for the rounding of the rotated corners.
        EXPECT_LT(project->globalMultiplier(), 0.1) << degrees;
        EXPECT_NEAR(project->nodalScaleFactor(), 0.2, 1e-9) << degrees;
    }
}

// Vertices count the same whatever the factor, so there is no equation to solve. The two points
// make 100 nodes, more than the target 1 and fewer than 500 or 5000, and the factor is 1 in each
// case.
TEST_F(LoProjectTest, OnlyVertexZonesGiveScaleOne)
{
    for (double x : {0.0, 1.0})
        add(new clf::Point(x, 0.0, 0.0), 50.0);
    for (int target : {1, 500, 5000}) {
        project->setTargetNumber(target);
        EXPECT_EQ(project->nodalScaleFactor(), 1.0) << target;
    }
}

TEST_F(LoProjectTest, AdaptiveAddingUpToTheNodeLimit)
{
    // The option alone does not decide: the target must also be 500 or less. 501 is the first
    // value on the other side, and the last row shows that a small target does not replace the
    // option.
    const struct {
        unsigned int target;
        bool adaptive;
        bool expected;
    } cases[] = {{500, true, true}, {501, true, false}, {100, true, true}, {500, false, false}};
    for (const auto& c : cases) {
        project->setRefinement(c.target);
        project->setAdaptiveConnectionAdding(c.adaptive);
        EXPECT_EQ(project->useAdaptiveConnectionAdding(), c.expected) << c.target << " " << c.adaptive;
    }
}

TEST_F(LoProjectTest, ProcessWideOptionsOutliveTheProject)
{
    EXPECT_TRUE(lo::Project::centralizeGridInSolids());
    EXPECT_EQ(clf::ConcaveHandler::gridCentring, 0.5);
    // The setter writes the grid factor of the concave handler, 0.5 when centred and 1.0 when not,
    // so the two have to be checked together.
    lo::Project::setCentralizeGridInSolids(false);
    EXPECT_EQ(clf::ConcaveHandler::gridCentring, 1.0);
    EXPECT_FALSE(lo::Project::centralizeGridInSolids());
    lo::Project::setFilterLinks(false);

    // A new project centres the grid again but keeps the link filter.
    readBack(QDomElement());
    EXPECT_EQ(clf::ConcaveHandler::gridCentring, 0.5);
    EXPECT_FALSE(lo::Project::filterLinks());
    // The filter is a static value and would stay off for the tests that follow in the same
    // process.
    lo::Project::setFilterLinks(true);

    // Before a solve the spacing factor becomes the scale factor, and stays.
    measuredSquare(100, 40, 4);
    double scale = 1.75;
    project->setNodalScaleFactor(scale);
    // Set away from 1.75 first, so that the check below passes only if prepareZones writes the
    // factor.
    clf::BaseRegion::setSpacingScaleFactor(1.0);
    project->prepareZones();
    EXPECT_EQ(clf::BaseRegion::spacingScaleFactor(), 1.75);
    // prepareZones leaves the factor behind for the whole process, so it is put back to 1 for
    // later tests.
    clf::BaseRegion::setSpacingScaleFactor(1.0);
}

TEST_F(LoProjectTest, FileAttributesTakeTheirDefaultsOrKeepTheProjectsValues)
{
    QDomDocument document;
    bool gcd = true;
    // The values written here differ from the defaults that the second row below expects: true
    // against false, 0.25 against 0, not adaptive against adaptive, not centred against centred.
    // An attribute that is not read therefore shows.
    project->setUseGCD(gcd);
    project->setSimplificationFactor(0.25);
    project->setAdaptiveConnectionAdding(false);
    lo::Project::setCentralizeGridInSolids(false);
    const QDomElement element = written(*project, document);
    ASSERT_EQ(element.tagName(), QStringLiteral("lo_Project"));
    EXPECT_EQ(element.attribute(QStringLiteral("useGCD")), QStringLiteral("true"));

    // Each row edits the written element and lists what the project read from it must hold. The
    // removed names have to be spelled as in the file, since removing a name the element lacks
    // does nothing, and the written value would be read instead of the default.
    const struct {
        const char* what;
        QStringList removed;
        QList<QPair<QString, QString>> set;
        bool centred, adaptive, gcd;
        double simplification;
        bool viaNumPoints;
        double multiplier;
    } cases[] = {
        {"all present", {}, {}, false, false, true, 0.25, true, 1.0},
        {"defaults absent",
         {"isCentralizeGridInSolids", "simplificationFactor", "sAdaptiveConnectionAdding", "useGCD"},
         {},
         true, true, false, 0.0, true, 1.0},
        {"scale mode", {}, {{"setViaNumPoints", "false"}, {"globalMultiplier", "1.5"}}, false, false, true, 0.25,
         false, 1.5},
    };
    for (const auto& c : cases) {
        // A QDomElement copy shares its node with the original, so without the deep clone the
        // edits of one row would stay in the element for the next.
        QDomElement edited = element.cloneNode(true).toElement();
        for (const QString& name : c.removed)
            edited.removeAttribute(name);
        for (const auto& attribute : c.set)
            edited.setAttribute(attribute.first, attribute.second);
        // The search keys live in one shared instance, so they are cleared before each reading to
        // start the row without entries from the one before.
        clf::SearchKey::instance().clear();
        lo::Project* read = readBack(edited);
        EXPECT_EQ(lo::Project::centralizeGridInSolids(), c.centred) << c.what;
        EXPECT_EQ(read->adaptiveConnectionAdding(), c.adaptive) << c.what;
        EXPECT_EQ(read->useGCD(), c.gcd) << c.what;
        EXPECT_EQ(read->simplificationFactor(), c.simplification) << c.what;
        EXPECT_EQ(read->setViaNumPoints(), c.viaNumPoints) << c.what;
        // In scale mode the file's 1.5 is shown as it is. In target mode the project, which has no
        // zones, shows 1.
        EXPECT_EQ(read->nodalScaleFactor(), c.multiplier) << c.what;
    }
    // The last row read leaves the process-wide centring off, so it is switched on again here.
    lo::Project::setCentralizeGridInSolids(true);
    clf::SearchKey::instance().clear();
}

TEST_F(LoProjectTest, ReadingReplacesTheDefaultDefinitionsAndDropsTheBuiltInSetsOnce)
{
    const int builtIn = eng::PartialSafetyFactors::numberOfDefaultSets();
    // With no built-in sets the counts below would hold without proving that any were dropped.
    ASSERT_GT(builtIn, 0);
    EXPECT_EQ(project->partialSafetyFactors()->count(), builtIn);

    project->addPartialSafetyFactorSet(new eng::PartialSafetyFactors(QStringLiteral("Mine"), 1.35, 1.5, 1.0));
    QDomDocument document;
    const QDomElement element = written(*project, document);
    clf::SearchKey::instance().clear();
    // Stands for a definition the project already has before reading. prepareReadAll must empty
    // the list, or it would remain beside the file's own.
    auto* stale = new eng::PhysicalDefinition;
    project->addDefaultPhysicalDefinition(stale);
    project->prepareReadAll();
    EXPECT_EQ(project->defaultPhysicalDefinitions()->count(), 0);

    // The new project comes with the built-in sets and the file brings builtIn + 1. If the
    // project's own stayed, the count would be 2·builtIn + 1 and index builtIn would not be
    // "Mine".
    lo::Project* read = readBack(element);
    // The file's own copies of the built-in sets and its set remain.
    ASSERT_EQ(read->partialSafetyFactors()->count(), builtIn + 1);
    EXPECT_EQ(read->partialSafetyFactors()->at(builtIn)->name().toQString(), QStringLiteral("Mine"));
    // Dropping the first builtIn sets again at this step would take the file's copies and leave
    // "Mine" alone, hence the second count.
    read->initAfterReadAll();
    EXPECT_EQ(read->partialSafetyFactors()->count(), builtIn + 1);
    clf::SearchKey::instance().clear();
}

// A zone whose potential connections the test can make.
class ConnectionListZone : public lo::Zone {
public:
    // Makes a connection for whichever two nodes it is given, without looking at a shape, since
    // the test's zones have none.
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override
    {
        return new lo::PotentialConnection(start, end);
    }
};

TEST_F(LoProjectTest, UnlockingEmptiesTheListsAndClearsTheSolversResults)
{
    // Two zones, so that emptying just the first would be noticed. The list's backing array lives
    // as long as the variable, so the loop at the end can walk it again.
    const std::initializer_list<ConnectionListZone*> zones = {new ConnectionListZone, new ConnectionListZone};
    for (ConnectionListZone* zone : zones) {
        project->parts()->add(zone);
        auto* a = new lo::Node;
        auto* b = new lo::Node;
        for (lo::Node* node : {a, b}) {
            zone->nodes()->add(node);
            zone->ownNode(node);
        }
        zone->fullGroundStructure()->add(a, b);
    }

    // A status other than the initial one, so that its return to initialStatus proves the reset.
    // The project is locked first to make the second call a real change from locked to unlocked.
    ult::Solver::instance()->setStatus(eng::Solver::failedStatus);
    project->setLocked(true);
    project->setLocked(false);
    EXPECT_EQ(ult::Solver::instance()->status(), eng::Solver::initialStatus);
    // A zone hands out its list only while the solver uses connectivity lists, so the sizes below
    // can be read only if this holds.
    EXPECT_TRUE(ult::Solver::instance()->useConnectivityList());
    for (ConnectionListZone* zone : zones)
        EXPECT_EQ(zone->fullGroundStructure()->size(), 0);
}

TEST_F(LoProjectTest, NodesAndDefinitionsOfTheLayer)
{
    auto* point = new ult::CalculationPoint;
    lo::Node* node = project->createNode(point);
    EXPECT_EQ(node->calculationPoint(), point);
    EXPECT_FALSE(node->ownsCalculationPoint());
    // A plain part is no calculation point, so the node has to make one and own it, unlike the
    // node above, which borrows the point it is given.
    clf::Part notAPoint;
    // The general form, called through clf::Project, returns the base node type; the cast below
    // checks that the layer's own kind was made. Its second argument ends up as the node's flag.
    clf::Node* made = static_cast<clf::Project*>(project)->createNode(&notAPoint, true);
    auto* own = dynamic_cast<lo::Node*>(made);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->ownsCalculationPoint());
    EXPECT_TRUE(own->flag());
    delete own;
    delete node;
    // The node only borrowed this point, so it is deleted separately, and after the node that
    // refers to it.
    delete point;

    auto* material = new lo::Material;
    material->setName(clf::String(QStringLiteral("Concrete")));
    auto* definition = new lo::PhysicalDefinition(material);
    // A definition of the base type comes first in the list, so the search by material name has to
    // get past it to the layer's own.
    project->addDefaultPhysicalDefinition(new eng::PhysicalDefinition);
    project->addDefaultPhysicalDefinition(definition);
    const struct {
        const char* name;
        bool found;
    } names[] = {{"Concrete", true}, {"concrete", false}, {"", false}};
    for (const auto& n : names) {
        EXPECT_EQ(project->physicalDefinitionByMaterialName(QLatin1String(n.name)) == definition, n.found) << n.name;
        EXPECT_EQ(project->isPhysicalDefinitionNameUnused(QLatin1String(n.name)), !n.found) << n.name;
    }
}

TEST_F(LoProjectTest, ModelQueries)
{
    EXPECT_TRUE(project->hasFewerThanTwoZones());
    lo::Zone* zone = project->createZone();
    EXPECT_EQ(zone->parent(), project);
    // A part that is no zone lies between the two zones: counting parts would give 3.
    project->parts()->add(new clf::Part);
    project->createZone();
    EXPECT_EQ(project->zoneCount(), 2u);
    EXPECT_FALSE(project->hasFewerThanTwoZones());

    project->setLoadCaseCount(3);
    // This cast is checked before the loop below uses unchecked ones. Load cases are numbered from
    // 1.
    ASSERT_NE(dynamic_cast<lo::Scenario*>(project->loadCase(1)), nullptr);
    for (int i = 1; i <= 3; ++i)
        static_cast<lo::Scenario*>(project->loadCase(i))->setPsfIndex(i == 3 ? 2 : 1);
    EXPECT_EQ(project->partialFactorSetsInUse(), (QList<int>{1, 1, 2}));
    // The call answers false, yet the scenarios that used set 1 are put to index 0. Scenario 3
    // uses set 2 and keeps it.
    EXPECT_FALSE(project->clearPartialFactorSet(1));
    EXPECT_EQ(project->partialFactorSetsInUse(), (QList<int>{0, 0, 2}));
}

TEST_F(LoProjectTest, SiblingFilesFailToOpenWithoutReadingAnything)
{
    QTemporaryDir folder;
    const struct {
        const char* root;
        // The name is matched whatever its case and also with a suffix, but not as a mere run of
        // first letters: vornx_file does not count as a sibling. For that row the result of open
        // is left free, and just the absence of zones is checked.
        bool foreign;
    } files[] = {{"vorn_file", true}, {"VORN_file_V_2", true}, {"Vorn", true}, {"vornx_file", false}};
    for (const auto& f : files) {
        const QString name = folder.filePath(QStringLiteral("sibling.xml"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("<%1><lo_Project/></%1>").arg(QLatin1String(f.root)).toUtf8());
        // Closed before the project opens the same name, so that the text is on disk by then. The
        // next row truncates and reuses the file.
        file.close();
        const bool opened = project->open(name);
        if (f.foreign) {
            EXPECT_FALSE(opened) << f.root;
        }
        EXPECT_EQ(project->zoneCount(), 0u) << f.root;
    }
}

} // namespace
