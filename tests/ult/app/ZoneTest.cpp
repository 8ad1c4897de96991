// Limit-analysis zones: load sums per load case, the sign of the solid
// above, the vover check and marking, the deformed calculation points, the
// adequacy answer of a locked strength solve, and the zone's materials.
#include "UltApplication.h"

#include "ult/CalculationPoint.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/Matrix.h"
#include "ult/VoverPoint.h"
#include "ult/Zone.h"

#include "eng/AttachedLoad.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "kernelObj/SearchAttributeList.h"
#include "mpl/Constraint.h"
#include "shape/Polygon.h"

#include <QDomDocument>

#include <cmath>
#include <limits>

namespace {

using ulttest::UltAppTest;

// A material with answers set by the test: voverRatio gives the constructor's value for any point,
// and addConstraintList only counts its calls, so a test can tell which points were marked without
// real constraints being built.
class RatioMaterial : public ult::Material
{
public:
    explicit RatioMaterial(double value) : ratio(value) {}
    double voverRatio(ult::VoverPoint*) override { return ratio; }
    void addConstraintList(ult::VoverPoint*) override { ++asked; }
    double ratio;
    int asked = 0;
};

// Builds on the one-application-per-test fixture: each test starts with the limit-analysis classes
// registered and no Matrix instance left from an earlier test, then hangs zones on the current
// project.
class ZoneTest : public UltAppTest {
protected:
    void SetUp() override
    {
        // The base goes first because it makes the application and the project that the helpers
        // below use.
        UltAppTest::SetUp();
        ult::registerLimitAnalysisClasses();
        ult::Matrix::deleteInstance();
    }
    void TearDown() override
    {
        // The Matrix instance goes while the application and project still exist; the base's
        // TearDown then resets the application.
        ult::Matrix::deleteInstance();
        UltAppTest::TearDown();
    }
    // The zone is listed in the project's parts, so a test that deletes one itself has to remove
    // it from there first.
    ult::Zone* addZone()
    {
        auto* zone = new ult::Zone;
        project->parts()->add(zone);
        return zone;
    }
    // Type 2 gives a Live load and any other number a Dead one; only the vertical force is set.
    static eng::AttachedLoad* attached(double fz, int type)
    {
        auto* load = new eng::AttachedLoad;
        load->setFz(fz);
        load->setTypeText(type == 2 ? QStringLiteral("Live") : QStringLiteral("Dead"));
        return load;
    }
    // A vover point in the zone whose material answers the ratio.
    RatioMaterial* voverPoint(ult::Zone* zone, double ratio)
    {
        auto* point = new ult::VoverPoint;
        auto* material = new RatioMaterial(ratio);
        // The fixture owns the material and the point gets a plain pointer. Members are destroyed
        // after TearDown, so the material outlives the application's reset.
        materials.emplace_back(material);
        point->materials()->add(material);
        zone->points()->add(point);
        return material;
    }
    std::vector<std::unique_ptr<RatioMaterial>> materials;
};

TEST_F(ZoneTest, ClassificationSumsLoadsPerCaseByAdequacy)
{
    project->setLoadCaseCount(3);
    ult::Zone* empty = addZone();
    ult::Zone* loaded = addZone();
    loaded->load(attached(-10.0, 1));
    loaded->load(attached(-5.0, 2));
    // Before classification there are no sums at all, and a zone without a shape answers -1 for
    // the sign.
    EXPECT_EQ(loaded->fixedLoadSums(), nullptr);
    EXPECT_EQ(loaded->solidAboveSign(), -1.0);

    empty->classifyKind();
    ASSERT_NE(empty->fixedLoadSums(), nullptr);
    ASSERT_EQ(empty->fixedLoadSums()->size(), 3u);
    ASSERT_EQ(empty->adequacyLoadSums()->size(), 3u);
    // A zone without loads still gets a sum for each of the three cases, with all six components
    // zero, rather than null entries.
    for (int i = 0; i < 3; ++i)
        for (const eng::AttachedLoad* sum : {empty->fixedLoadSums()->at(i), empty->adequacyLoadSums()->at(i)})
            for (double value : {sum->fx(), sum->fy(), sum->fz(), sum->mx(), sum->my(), sum->mz()})
                EXPECT_EQ(value, 0.0);
    EXPECT_EQ(*empty->loadCaseFactors(), (std::vector<double>{1.0, 1.0, 1.0}));

    // Solve type 0 splits the loads: the Dead -10 is fixed and the Live -5 goes with adequacy.
    // Solve type 1 puts both under adequacy, -10 + -5 = -15, and leaves 0 fixed.
    const struct {
        int solveType;
        double fixed;
        double adequacy;
    } cases[] = {{0, -10.0, -5.0}, {1, 0.0, -15.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solveType);
        // The solve type has to be set before classifyKind, which is where the sums are formed.
        project->setSolveType(c.solveType);
        // Classified again without a reset: the earlier sums are released.
        loaded->classifyKind();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(loaded->fixedLoadSums()->at(i)->fz(), c.fixed);
            EXPECT_EQ(loaded->adequacyLoadSums()->at(i)->fz(), c.adequacy);
        }
    }

    // A reset takes both sums and the factors back to null, and the next classification builds
    // them again for the project's three cases.
    loaded->reset();
    EXPECT_EQ(loaded->fixedLoadSums(), nullptr);
    EXPECT_EQ(loaded->adequacyLoadSums(), nullptr);
    EXPECT_EQ(loaded->loadCaseFactors(), nullptr);
    loaded->classifyKind();
    EXPECT_EQ(loaded->fixedLoadSums()->size(), 3u);
}

TEST_F(ZoneTest, SignIsPlusOneForAClockwiseSolid)
{
    for (bool clockwise : {true, false}) {
        ult::Zone* zone = addZone();
        auto* polygon = new clf::Polygon;
        // The same unit square in both orders: up the y axis first is clockwise (signed area -1),
        // along the x axis first is anticlockwise (+1).
        const std::vector<std::pair<double, double>> corners =
            clockwise ? std::vector<std::pair<double, double>>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}
                      : std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners)
            polygon->addVertex(geometry::Point(corner.first, corner.second, 0.0));
        polygon->close();
        zone->addShape(polygon);
        zone->classifyKind();
        EXPECT_EQ(zone->solidAboveSign(), clockwise ? 1.0 : -1.0) << clockwise;
        // Unlike the load sums, the sign survives a reset.
        zone->reset();
        EXPECT_EQ(zone->solidAboveSign(), clockwise ? 1.0 : -1.0) << clockwise;
    }
}

TEST_F(ZoneTest, VoverCheckCountsRatiosAboveTheThreshold)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The violation is the largest ratio above the threshold, or 0 if none is. 1.00001 lies within
    // the tolerance on 1. A ratio of 3.5 counts as 1.5 and 3.0 as not above, which fits 2 being
    // taken off large ratios. A ratio that is no number is passed over, leaving 1.1.
    const struct {
        std::vector<double> ratios;
        bool above;
        double violation;
    } cases[] = {
        {{1.0, 1.0}, false, 0.0}, {{1.00001}, false, 0.0}, {{1.2, 1.5}, true, 1.5},
        {{3.5}, true, 1.5},       {{3.0}, false, 0.0},     {{nan, 1.1}, true, 1.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratios.front());
        // Each case has its own zone, so points of earlier cases cannot add to its answer.
        ult::Zone* zone = addZone();
        for (double ratio : c.ratios)
            voverPoint(zone, ratio);
        // A stale value that no case expects, so the check must overwrite it even when the result
        // is 0.
        zone->setViolation(9.0);
        EXPECT_EQ(zone->checkVoverPoints(), c.above);
        EXPECT_EQ(zone->violation(), c.violation);
    }
}

TEST_F(ZoneTest, ContainedZoneAboveMakesItsParentAnswerTrue)
{
    ult::Zone* outer = addZone();
    auto* inner = new ult::Zone;
    // The layers above list their sub-zone containers among all parts.
    outer->parts()->add(inner);
    // The qualified name picks the base container's add, bypassing any add declared in a derived
    // container.
    outer->allParts()->BaseBaseContainer<BaseContainer<clf::Part>*>::add(outer->parts());
    RatioMaterial* below = voverPoint(outer, 1.0);
    RatioMaterial* above = voverPoint(inner, 1.4);
    // The outer zone's own point is at 1.0, not above, so the true answer comes from the inner one
    // at 1.4. Each zone keeps the violation of its own points only.
    EXPECT_TRUE(outer->checkVoverPoints());
    EXPECT_EQ(outer->violation(), 0.0);
    EXPECT_EQ(inner->violation(), 1.4);

    // Marking asks only the points above and keeps the violations.
    outer->setViolation(0.5);
    outer->markVoverPoints();
    EXPECT_EQ(above->asked, 1);
    EXPECT_EQ(below->asked, 0);
    EXPECT_EQ(outer->violation(), 0.5);
}

TEST_F(ZoneTest, CalculationPointsMoveByHalfTheirForceValues)
{
    // Mask bits 1, 2 and 4 stand for x, y and z. The displacement is half the dual value times the
    // deformation: 0.02 * 10 / 2 = 0.1 in the first case, 0.002 * 1 / 2 = 0.001 along x in the
    // second.
    const struct {
        unsigned int mask;
        double values[3];
        double deformation;
        double expected[3];
    } cases[] = {
        {4, {0.0, 0.0, 0.02}, 10.0, {0.0, 0.0, 0.1}},
        {7, {0.002, -0.004, 0.01}, 1.0, {0.001, -0.002, 0.005}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        ult::Zone* zone = addZone();
        auto* point = new ult::CalculationPoint(1.0, 2.0, 0.0, c.mask);
        zone->points()->add(point);
        // Dual values are set only for axes in the mask, with the constraint looked up by its bit:
        // mask 4 sets just axis 2, through constraint(4).
        for (int axis = 0; axis < 3; ++axis)
            if (c.mask & (1u << axis))
                point->constraint(1 << axis)->setDualValue(c.values[axis]);
        zone->deformShapes(&c.deformation);
        const geometry::Vector moved = point->displacement();
        EXPECT_NEAR(moved.x(), c.expected[0], 1e-15);
        EXPECT_NEAR(moved.y(), c.expected[1], 1e-15);
        EXPECT_NEAR(moved.z(), c.expected[2], 1e-15);

        // No deformation keeps the earlier displacement.
        const double none = 0.0;
        zone->deformShapes(&none);
        EXPECT_NEAR(point->displacement().z(), c.expected[2], 1e-15);
    }
    // A value that is no number moves nothing.
    ult::Zone* undefined = addZone();
    auto* nan = new ult::CalculationPoint(0.0, 0.0, 0.0, 4);
    undefined->points()->add(nan);
    nan->constraint(4)->setDualValue(std::numeric_limits<double>::quiet_NaN());
    const double one = 1.0;
    undefined->deformShapes(&one);
    EXPECT_EQ(nan->displacement().length(), 0.0);

    ult::Zone* zone = addZone();
    // Mask 8 has none of the three force bits, so neither the force value of 5 nor a deformation
    // of 10 moves the point.
    auto* moment = new ult::CalculationPoint(0.0, 0.0, 0.0, 8);
    moment->setValueFZ(5.0);
    zone->points()->add(moment);
    const double ten = 10.0;
    zone->deformShapes(&ten);
    EXPECT_EQ(moment->displacement().length(), 0.0);
}

TEST_F(ZoneTest, LockedStrengthSolveCountsEverySelfWeight)
{
    ult::Zone* zone = addZone();
    zone->setAdequacy(false);
    EXPECT_FALSE(zone->adequacy());
    // The stored flag stays false throughout. Only the answer changes, and only while the solve
    // type is 1, the project is locked and no file is being saved.
    project->setSolveType(1);
    project->setLocked(true);
    EXPECT_TRUE(zone->adequacy());
    clf::Project::isSavingFile = true;
    EXPECT_FALSE(zone->adequacy());
    // The flag is static and would carry over into later tests if left set.
    clf::Project::isSavingFile = false;
    project->setSolveType(0);
    EXPECT_FALSE(zone->adequacy());
    project->setLocked(false);
}

TEST_F(ZoneTest, MaterialsAreCountedRemovedAndWrittenButNotOwned)
{
    ult::Zone* zone = addZone();
    // Taken as the baseline, so the later count depends only on the materials added.
    const unsigned int bare = zone->containedObjectNumber();
    QDomDocument document;
    // The attribute list is a shared instance, cleared around the writing so that entries from
    // elsewhere and from here do not mix.
    clf::SearchAttributeList::instance().clear();
    QDomElement element = zone->writeXml(document, QDomElement(), false);
    EXPECT_EQ(element.tagName(), QStringLiteral("ult_Zone"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("eng_Zone"));
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("Materials_container")).isNull());

    ult::Material first;
    ult::Material second;
    zone->materials()->add(&first);
    zone->materials()->add(&second);
    // The same material twice is kept as two entries, and both are counted: bare + 3.
    zone->materials()->add(&first);
    EXPECT_EQ(zone->containedObjectNumber(), bare + 3);
    element = zone->writeXml(document, QDomElement(), false);
    clf::SearchAttributeList::instance().clear();
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("Materials_container")).isNull());

    // Only the first match goes: first, second, first becomes second, first.
    zone->removeObject(&first);
    ASSERT_EQ(zone->materials()->count(), 2);
    EXPECT_EQ(zone->materials()->at(0), &second);
    EXPECT_EQ(zone->materials()->at(1), &first);
    // The materials are locals of this test and the zone outlives them, so its list is emptied
    // before they are destroyed.
    zone->materials()->clear();
}

TEST_F(ZoneTest, DestroyedZoneTakesItsLoadsOutOfEveryCase)
{
    project->setLoadCaseCount(2);
    ult::Zone* zone = addZone();
    ult::Zone* other = addZone();
    // Each case holds two loads on the zone and one on the other, so exactly one must remain after
    // the deletion.
    for (int number : {1, 2}) {
        project->loadCase(number)->loads()->add(new eng::PressureLoad(nullptr, zone));
        project->loadCase(number)->loads()->add(new eng::SelfWeightLoad(nullptr, zone));
        project->loadCase(number)->loads()->add(new eng::PressureLoad(nullptr, other));
    }
    zone->classifyKind();
    // Taken out of the parts first, so that the project keeps no pointer to the deleted zone.
    project->parts()->remove(zone);
    delete zone;
    for (int number : {1, 2}) {
        ASSERT_EQ(project->loadCase(number)->loads()->count(), 1);
        EXPECT_EQ(static_cast<eng::PressureLoad*>(project->loadCase(number)->loads()->at(0))->affectedZone(), other);
    }

    // Without a limit-analysis project no case is touched.
    auto* orphan = new ult::Zone;
    application->setProject(nullptr);
    delete orphan;
    // The fixture's project is made current again, so TearDown finds the application as SetUp left
    // it.
    application->setProject(project);
}

} // namespace

namespace {

TEST_F(ZoneTest, CopiedZoneTakesTheSourcesPressureLoadsInEveryCase)
{
    project->setLoadCaseCount(2);
    ult::Zone* source = addZone();
    ult::Zone* copy = addZone();
    for (int number : {1, 2}) {
        auto* pressure = new eng::PressureLoad(nullptr, source);
        pressure->setFz(-3.0);
        project->loadCase(number)->loads()->add(pressure);
    }
    // The loads live in the project's cases, not in the zone, so the copy has to add new ones
    // there.
    copy->copyFrom(source);
    for (int number : {1, 2}) {
        int onCopy = 0;
        // The case also holds the source's load, so loads are told apart by their affected zone.
        // Exactly one per case must be on the copy, with the source's force of -3.
        for (int i = 0; i < project->loadCase(number)->loads()->count(); ++i)
            if (auto* load = dynamic_cast<eng::PressureLoad*>(project->loadCase(number)->loads()->at(i)))
                if (load->affectedZone() == copy) {
                    ++onCopy;
                    EXPECT_EQ(load->fz(), -3.0);
                }
        EXPECT_EQ(onCopy, 1) << number;
    }
}

} // namespace
