/*
 * Exercises ult::Project through the UltAppTest fixture: the XML round trip, access to load cases
 * and factor sets by number, the solve type texts, and the copying of loads between zones. Small
 * helpers turn a DOM element into plain string lists and catch what a call prints, so the tests
 * compare simple values. Constructing a project also makes it the current one, so tests that build
 * a second one hand the fixture's project back to the application before deleting theirs. The zone
 * tests share three zones and one pressure definition, and they change static state of eng::Zone
 * that has to be reset afterwards.
 */
#include "UltApplication.h"

#include "clfbase/Exception.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernelObj/SearchKey.h"
#include "shape/Part.h"
#include "ult/ConstraintList.h"
#include "ult/Matrix.h"
#include "ult/Solver.h"

#include "mpl/Constraint.h"

#include <QDomDocument>

namespace {

using ulttest::UltAppTest;

// A project that stores the strength-search options, as the
// layout-optimisation project will.
class StoringProject : public ult::Project {
public:
    StoringProject()
        : ult::Project(4)
    {
    }
    void setSolutionTolerance(double value) override { tolerance = value; }
    double solutionTolerance() const override { return tolerance; }
    void setAutomaticAdequacyOnLoad(bool on) override { adequacy = on; }
    bool automaticAdequacyOnLoad() const override { return adequacy; }
    // Public, so a test can set it before writing and look at it after reading without going
    // through the overrides. The round trip stores 2.5, which differs from this start value, so a
    // value that was never read back would show.
    double tolerance = 1.0;
    // Starts true while the round trip stores false, for the same reason as the tolerance: an
    // attribute that got lost would leave true behind.
    bool adequacy = true;
};

// Sorted because a QDomNamedNodeMap promises no order; without the sort a comparison with a fixed
// list could fail from one run to the next.
QStringList attributeNames(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    names.sort();
    return names;
}

// Keeps document order and sees elements only, so text and comment nodes are skipped. The round
// trip test depends on that order when it looks at tags 1 and 2.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

// Runs the action with standard output redirected and returns what it printed. Captures cannot be
// nested, and an action that throws would leave the redirection open, so exceptions have to be
// dealt with inside the action.
QString captured(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return QString::fromStdString(testing::internal::GetCapturedStdout());
}

TEST_F(UltAppTest, NewProjectWritesItsElementAroundTheEngineOneWithoutAttributesOrContainers)
{
    QDomDocument document;
    const QDomElement element = written(*project, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("ult_Project"));
    EXPECT_TRUE(attributeNames(element).isEmpty());
    EXPECT_EQ(childTags(element), QStringList{QStringLiteral("eng_Project")});

    int type = 1;
    project->setSolveType(type);
    // A target of 1.0 is expected to leave no trace in the text: the list below holds solveType
    // alone, whereas the 1.4 of the round trip test counts among its seven attributes.
    project->setTargetAF(1.0);
    QDomDocument second;
    const QDomElement typed = written(*project, second);
    EXPECT_EQ(attributeNames(typed), QStringList{QStringLiteral("solveType")});
    EXPECT_EQ(typed.attribute(QStringLiteral("solveType")), QStringLiteral("1"));
}

TEST_F(UltAppTest, ProjectRoundTripKeepsItsAttributesFactorSetsAndLoadCases)
{
    // The source takes the place of the fixture's project as the current one until setProject is
    // called further down.
    auto* source = new StoringProject;
    int type = 1;
    source->setSolveType(type);
    source->tolerance = 2.5;
    source->adequacy = false;
    source->setArtificialStrengthIntercept(0.3);
    source->setTargetAF(1.4);
    source->setDesignFactorsCount(2);
    source->designFactors(2)->setName(clf::String(QStringLiteral("Second")));
    source->setLoadCaseCount(2);
    // Case 2 points at factor set 2 and case 1 at none, so the reading side has to restore a link
    // as well as an absent one.
    source->loadCase(2)->setDesignFactors(source->designFactors(2));
    QDomDocument document;
    const QDomElement element = written(*source, document);
    // The passes and the convection switch have no setter of their own: set in the text.
    QDomElement edited = element;
    // QDomElement copies share one underlying node, so what is set on edited also appears in
    // element, although element is const. The count of seven and readXml below both rely on this.
    edited.setAttribute(QStringLiteral("evolvingIterationNo"), 3);
    edited.setAttribute(QStringLiteral("useModelConvection"), QStringLiteral("true"));
    // Five attributes come from the setters and fields above (solve type, tolerance, adequacy,
    // strength intercept, target) and two from the text edits.
    EXPECT_EQ(attributeNames(element).size(), 7);
    const QStringList tags = childTags(element);
    ASSERT_EQ(tags.size(), 3);
    EXPECT_EQ(tags.at(1), QStringLiteral("designFactors_container"));
    EXPECT_EQ(tags.at(2), QStringLiteral("loadCases_container"));
    // The fixture's project becomes current again first, so the application is not left with a
    // deleted one.
    application->setProject(project);
    delete source;

    // Emptied between writing and reading, and once more at the end, so that entries made for one
    // project do not carry over into the next.
    clf::SearchKey::instance().clear();
    auto* target = new StoringProject;
    // Reading takes three steps in this order. The link from load case 2 to its factor set is
    // checked only after initAfterReadAll, the last of them.
    target->readXml(element, true);
    target->readAttributes();
    target->initAfterReadAll();
    EXPECT_EQ(target->solveType(), 1);
    EXPECT_DOUBLE_EQ(target->tolerance, 2.5);
    EXPECT_FALSE(target->adequacy);
    EXPECT_DOUBLE_EQ(target->artificialStrengthIntercept(), 0.3);
    EXPECT_DOUBLE_EQ(target->targetAF(), 1.4);
    EXPECT_EQ(target->evolvingIterationNo(), 3u);
    EXPECT_TRUE(target->isEvolving());
    EXPECT_TRUE(target->useModelConvection());
    ASSERT_EQ(target->numLoadCases(), 2);
    ASSERT_NE(target->designFactors(2), nullptr);
    // Compares pointers, not names: the restored link must lead to the target's own second factor
    // set.
    EXPECT_EQ(target->loadCase(2)->designFactors(), target->designFactors(2));
    EXPECT_EQ(target->loadCase(2)->factorSetName().toQString(), QStringLiteral("Second"));
    EXPECT_EQ(target->loadCase(1)->designFactors(), nullptr);
    EXPECT_TRUE(target->loadCase(1)->factorSetName().toQString().isEmpty());
    application->setProject(project);
    delete target;
    clf::SearchKey::instance().clear();
}

// Numbers run from 1 to the count. With three load cases, 1 and 3 are the ends of the range and 0
// and 4 the first numbers beyond it, which give null and a printed line naming the range and the
// function.
TEST_F(UltAppTest, NumberedAccessAnswersNullWithTheRangeOutsideIt)
{
    project->setLoadCaseCount(3);
    project->setDesignFactorsCount(2);
    struct Case {
        int number;
        bool found;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{4, false}}) {
        ult::LoadCase* found = nullptr;
        const QString line = captured([&] { found = project->loadCase(c.number); });
        EXPECT_EQ(found != nullptr, c.found) << c.number;
        if (c.found) {
            EXPECT_TRUE(line.isEmpty());
            // The list behind the numbers counts from 0, so number 3 is entry 2.
            EXPECT_EQ(found, project->loadCases()->at(c.number - 1));
        } else {
            EXPECT_TRUE(line.contains(QStringLiteral("Index %1 is out of range 1 - 3").arg(c.number)));
            EXPECT_TRUE(line.contains(QStringLiteral("ult::Project::loadCase")));
        }
    }
    const QString line = captured([&] { EXPECT_EQ(project->designFactors(3u), nullptr); });
    EXPECT_TRUE(line.contains(QStringLiteral("Index 3 is out of range 1 - 2 in function ult::Project::designFactors")));
    EXPECT_NE(project->designFactors(2u), nullptr);
}

TEST_F(UltAppTest, CurrentAndCriticalLoadCasesReportWhatIsMissing)
{
    project->setLoadCaseCount(2);
    EXPECT_EQ(project->setCurrentLoadCase(project->loadCase(2)), 1);
    EXPECT_EQ(project->currentLoadCaseNumber(), 2);
    EXPECT_EQ(project->currentLoadCase(), project->loadCase(2));

    // A load case of another project serves as the foreign one. Building that project changes the
    // current project, hence the setProject call before the checks go on.
    auto* other = new ult::Project(4);
    other->setLoadCaseCount(1);
    ult::LoadCase* foreign = other->loadCase(1);
    application->setProject(project);
    // A refused case does not leave the earlier choice in place: after -1 the current number drops
    // from 2 to 0, and asking for the current case prints a line and gives null.
    EXPECT_EQ(project->setCurrentLoadCase(foreign), -1);
    EXPECT_EQ(project->currentLoadCaseNumber(), 0);
    const QString line = captured([&] { EXPECT_EQ(project->currentLoadCase(), nullptr); });
    EXPECT_TRUE(line.contains(QStringLiteral(
        "No ult load case corresponds to the current mpl problem in the matrix in function ult::Project::currentLoadCase")));
    delete other;
    application->setProject(project);

    // No critical scenario has been set yet, so the index is -1 and asking for the case itself
    // throws instead of returning null.
    EXPECT_EQ(project->criticalLoadCaseIndex(), -1);
    try {
        project->criticalLoadCase();
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& exception) {
        EXPECT_TRUE(QString::fromUtf8(exception.what()).contains(QStringLiteral("Index out of range")));
    }
    // One past the two existing cases, so this must throw just as the unset number does; 2 is then
    // the last valid one.
    project->setCriticalScenarioNumber(3);
    EXPECT_THROW(project->criticalLoadCase(), clf::Exception);
    project->setCriticalScenarioNumber(2);
    EXPECT_EQ(project->criticalLoadCase(), project->loadCase(2));
    // Cases that were never named answer with the word "Scenario" and their number.
    EXPECT_EQ(project->loadCaseNames(), (QStringList{QStringLiteral("Scenario 1"), QStringLiteral("Scenario 2")}));
    EXPECT_EQ(project->firstLoadCaseName(), QStringLiteral("Scenario 1"));
}

TEST_F(UltAppTest, LoadCaseCountMakesTheFirstCurrentBeforeDeletingOrAppendsNewCases)
{
    project->setLoadCaseCount(3);
    ASSERT_EQ(project->numLoadCases(), 3);
    // Makes the last case current, so that shrinking the list removes the very case in use and
    // forces a new current one.
    project->setCurrentLoadCase(project->loadCase(3));
    ult::LoadCase* first = project->loadCase(1);
    project->setLoadCaseCount(1);
    EXPECT_EQ(project->numLoadCases(), 1);
    // The same object must survive: shrinking drops cases from the end and does not rebuild the
    // list.
    EXPECT_EQ(project->loadCase(1), first);
    EXPECT_EQ(project->currentLoadCaseNumber(), 1);
    EXPECT_TRUE(first->isActive());
    // The counter is read beforehand and compared with "greater than", so the test does not depend
    // on how many updates came earlier or how many one change causes.
    const int spins = form->spinUpdates;
    project->setLoadCaseCount(0);
    EXPECT_EQ(project->numLoadCases(), 0);
    EXPECT_GT(form->spinUpdates, spins);
    // Tests for a null string, which is stricter than an empty one: QString tells the two apart.
    EXPECT_TRUE(project->firstLoadCaseName().isNull());

    // The load cases go with the load definitions.
    project->setLoadCaseCount(2);
    project->loadInfos()->add(new eng::PressureLoadInfo(QStringLiteral("Imposed")));
    project->deleteLoadDefinitions();
    EXPECT_EQ(project->numLoadCases(), 0);
    EXPECT_EQ(project->loadInfos()->count(), 0);
}

TEST_F(UltAppTest, SolveTypeTextsAndNotices)
{
    EXPECT_EQ(ult::Project::solveTypeChoices,
              (QStringList{QStringLiteral("Factor Load(s)"), QStringLiteral("Factor Strength(s)")}));
    project->solveTypeAttrib(clf::String(QStringLiteral("Factor Strength(s)")));
    EXPECT_EQ(project->solveType(), 1);
    EXPECT_EQ(form->solveTypeUpdates, 1);
    // The same text again is no change, so the form's counter must stay at 1. An unknown text
    // likewise leaves both the type and the counter alone.
    project->solveTypeAttrib(clf::String(QStringLiteral("Factor Strength(s)")));
    EXPECT_EQ(form->solveTypeUpdates, 1);
    const QString line = captured([&] { project->solveTypeAttrib(clf::String(QStringLiteral("Factor Everything"))); });
    EXPECT_TRUE(line.contains(QStringLiteral("Unknown type in function ult::Project::solveTypeAttrib")));
    EXPECT_EQ(project->solveType(), 1);
    EXPECT_EQ(form->solveTypeUpdates, 1);
    EXPECT_EQ(project->solveTypeText().toQString(), QStringLiteral("Factor Strength(s)"));
    // A number with no text is still stored; only the text lookup reports it as unknown. The
    // static solveTypeName answers such a number with an empty string instead.
    int seven = 7;
    project->setSolveType(seven);
    EXPECT_EQ(project->solveTypeText().toQString(), QStringLiteral("Unknown type"));
    EXPECT_EQ(ult::Project::solveTypeName(0), QStringLiteral("Factor Load(s)"));
    EXPECT_EQ(ult::Project::solveTypeName(1), QStringLiteral("Factor Strength(s)"));
    EXPECT_TRUE(ult::Project::solveTypeName(2).isEmpty());
}

// Zones A, B and C with a pressure definition, as a copy of zones meets them.
class ZoneLoadsTest : public UltAppTest {
protected:
    // The base SetUp comes first because the zones, the definition and the load cases are all
    // added to the project it provides.
    void SetUp() override
    {
        UltAppTest::SetUp();
        // Looping over the addresses of the three members lets one body create and register all
        // the zones.
        for (eng::Zone** zone : {&a, &b, &c}) {
            *zone = new eng::Zone;
            project->parts()->add(*zone);
        }
        info = new eng::PressureLoadInfo(QStringLiteral("Imposed"));
        info->setValue(5.0);
        info->setCategory(1);
        project->loadInfos()->add(info);
        project->setLoadCaseCount(2);
    }
    void TearDown() override
    {
        // Both settings are static in eng::Zone and would otherwise reach into the next test.
        eng::Zone::setKeepFirstPropertySource(false);
        eng::Zone::clearCache();
        UltAppTest::TearDown();
    }

    // Counts loads of one kind on one zone in the load case with this number, counted from 1. The
    // flag picks pressure or self-weight; a load of another type, such as a point load, fails both
    // casts and adds nothing.
    int count(int loadCase, eng::Zone* zone, bool pressure) const
    {
        int found = 0;
        const auto* loads = project->loadCase(loadCase)->loads();
        for (int i = 0; i < loads->count(); ++i) {
            if (auto* p = dynamic_cast<eng::PressureLoad*>(loads->at(i)))
                found += pressure && p->affectedZone() == zone;
            if (auto* s = dynamic_cast<eng::SelfWeightLoad*>(loads->at(i)))
                found += !pressure && s->affectedZone() == zone;
        }
        return found;
    }
    // Gives the first load of type T on the zone, or null when there is none, so callers assert
    // the result before using it.
    template <class T>
    T* first(int loadCase, eng::Zone* zone) const
    {
        const auto* loads = project->loadCase(loadCase)->loads();
        for (int i = 0; i < loads->count(); ++i)
            if (auto* load = dynamic_cast<T*>(loads->at(i)); load && load->affectedZone() == zone)
                return load;
        return nullptr;
    }

    eng::Zone* a = nullptr;
    eng::Zone* b = nullptr;
    eng::Zone* c = nullptr;
    eng::PressureLoadInfo* info = nullptr;
};

TEST_F(ZoneLoadsTest, CopyingAZoneCopiesItsZoneLoadsOncePerPair)
{
    // Case 1 gets a load tied to the shared definition, case 2 one without a definition, so a
    // single copy goes through both ways of making the new load.
    auto* pressure = new eng::PressureLoad(info, a);
    pressure->setDirection(2);
    pressure->setAdequacy(true);
    project->loadCase(1)->loads()->add(pressure);
    auto* selfWeight = new eng::SelfWeightLoad(nullptr, a);
    selfWeight->setDirection(1);
    project->loadCase(2)->loads()->add(selfWeight);
    // A load that is of neither zone kind, placed among the others to show that the copy gets past
    // it.
    project->loadCase(2)->loads()->add(new eng::PointLoad);

    // The destination comes first and the source second: the loads on zone a must appear on zone b
    // in the same load cases.
    project->copyZoneLoads(b, a);
    EXPECT_EQ(count(1, b, true), 1);
    EXPECT_EQ(count(1, b, false), 0);
    EXPECT_EQ(count(2, b, false), 1);
    EXPECT_EQ(count(2, b, true), 0);
    const auto* copy = first<eng::PressureLoad>(1, b);
    ASSERT_NE(copy, nullptr);
    // The definition holds 5.0 and the load's fz is its negative, -5.0.
    EXPECT_DOUBLE_EQ(copy->fz(), -5.0);
    EXPECT_EQ(copy->name().toQString(), QStringLiteral("Imposed"));
    EXPECT_EQ(copy->category(), 1);
    EXPECT_EQ(copy->direction(), 2);
    EXPECT_TRUE(copy->adequacy());
    EXPECT_EQ(copy->parent(), project->loadCase(1));
    // The self-weight load no definition lists is copied from itself.
    const auto* weightCopy = first<eng::SelfWeightLoad>(2, b);
    ASSERT_NE(weightCopy, nullptr);
    EXPECT_EQ(weightCopy->direction(), 1);
    EXPECT_FALSE(weightCopy->adequacy());

    // The pair of b and a is remembered, so repeating the call adds nothing. Copying a zone onto
    // itself must not double its loads either.
    project->copyZoneLoads(b, a);
    EXPECT_EQ(count(1, b, true), 1);
    EXPECT_EQ(count(2, b, false), 1);
    project->copyZoneLoads(a, a);
    EXPECT_EQ(count(1, a, true), 1);
    // Clearing the cached results also forgets the copied pairs. The same call then copies again,
    // and zone b ends up with two pressure loads in case 1.
    project->clearCachedResults();
    EXPECT_TRUE(project->copiedZonePairs().empty());
    project->copyZoneLoads(b, a);
    EXPECT_EQ(count(1, b, true), 2);
}

TEST_F(ZoneLoadsTest, APressureLoadNoDefinitionListsIsCopiedFromItsOwnValues)
{
    // With no definition to build from, force, name and category can only come from the load. The
    // force keeps its sign here: -7.5 stays -7.5.
    auto* pressure = new eng::PressureLoad(nullptr, a);
    pressure->setFz(-7.5);
    pressure->setName(clf::String(QStringLiteral("Snow")));
    pressure->setCategory(2);
    project->loadCase(1)->loads()->add(pressure);
    project->copyZoneLoads(b, a);
    const auto* copy = first<eng::PressureLoad>(1, b);
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->fz(), -7.5);
    EXPECT_EQ(copy->name().toQString(), QStringLiteral("Snow"));
    EXPECT_EQ(copy->category(), 2);
}

TEST_F(ZoneLoadsTest, AZoneWithAnotherFirstSourceGetsNoLoadsAndIsMarkedAmbiguous)
{
    project->loadCase(1)->loads()->add(new eng::PressureLoad(info, a));
    // With this switch on, copying properties from c makes c the recorded source of b. The later
    // attempt to copy from a then conflicts with it.
    eng::Zone::setKeepFirstPropertySource(true);
    b->copyFrom(c);
    ASSERT_EQ(b->propertySource(), c);
    project->copyZoneLoads(b, a);
    EXPECT_EQ(count(1, b, true), 0);
    EXPECT_TRUE(b->propertiesAmbiguous());
    EXPECT_TRUE(eng::Zone::ambiguousZones().contains(b));
    EXPECT_TRUE(eng::Zone::ambiguousZonesValid());
    // Marked once: a later copy does nothing more.
    project->clearCachedResults();
    project->copyZoneLoads(b, a);
    EXPECT_EQ(count(1, b, true), 0);
    EXPECT_EQ(eng::Zone::ambiguousZones().count(b), 1);
}

TEST_F(ZoneLoadsTest, DuplicateLoadsAreTheLaterOfEqualLoadsInOneCase)
{
    auto* earlier = new eng::PressureLoad(info, a);
    auto* later = new eng::PressureLoad(info, a);
    project->loadCase(1)->loads()->add(earlier);
    project->loadCase(1)->loads()->add(later);
    // An equal load in another case is no duplicate: of the three loads only the second one in
    // case 1 is reported.
    project->loadCase(2)->loads()->add(new eng::PressureLoad(info, a));
    EXPECT_EQ(project->duplicateLoads(), std::set<eng::Load*>{later});
    project->loadCase(1)->removeZoneLoads(a);
    EXPECT_TRUE(project->duplicateLoads().empty());
}

// The constraints come from the matrix, which goes away with the project while the list still
// refers to them. Destroying the list afterwards must neither reach into the matrix nor bring a
// new one into being.
TEST_F(UltAppTest, ConstraintListOutlivingTheProjectAndItsMatrixTouchesNothing)
{
    ult::Matrix* matrix = ult::Matrix::instance();
    auto list = std::make_unique<ult::ConstraintList>();
    for (int i = 0; i < 3; ++i)
        list->add(matrix->addConstraint('L', 1.0, 0, true));
    application->setProject(nullptr);
    delete project;
    // Cleared so that the fixture does not work with the deleted project.
    project = nullptr;
    // existing() reports without creating; instance() would make a new matrix and spoil the check.
    EXPECT_EQ(ult::Matrix::existing(), nullptr);
    list.reset();
    EXPECT_EQ(ult::Matrix::existing(), nullptr);
}

} // namespace
