// The product's vover lines and potential vover lines in product zones,
// with the real materials and no stand-ins: the columns and work terms a
// criterion writes for a vover line, read back from the programme, with
// what the zone adds (a Partially Fixed edge's ratio, the weight above the
// line, the rows a knife edge gives); the checks of potential vover lines
// from the solution at their ends; and the zone's violations measured on
// one thread and on several.
#include "ZelkModel.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/PotentialVoverLine.h"
#include "zelk/VoverLineVariable.h"

#include "lo/PCL.h"
#include "lo/PCViolator.h"
#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Variable.h"
#include "ult/Solver.h"
#include "ult/Violator.h"

#include <omp.h>

#include <cmath>

namespace {

using zelk::Zone;

class VoverLineMaterialsTest : public zelktest::ZelkModelTest {
protected:
    void TearDown() override
    {
        clearViolators();
        omp_set_num_threads(omp_get_num_procs());
        ult::Solver::deleteInstance();
        ZelkModelTest::TearDown();
    }
    // A solid of its own at x (a square of side 4) holding a new definition
    // of the project around the material, classified.
    Zone* solidHolding(zelk::Material* material, double x = 0.0)
    {
        auto* definition = new zelk::PhysicalDefinition(material);
        project->addDefaultPhysicalDefinition(definition);
        Zone* zone = solid<Zone>({{x, 0}, {x + 4, 0}, {x + 4, 4}, {x, 4}});
        zone->addPhysicalDefinition(definition);
        classify(zone);
        return zone;
    }
    // The bottom edge of the solid at x, with the support, classified.
    Zone* edgeOf(Zone* solidZone, double x, int support)
    {
        Zone* edge = boundaryOf<Zone>(solidZone, x, 0, x + 4, 0);
        edge->setSupportTypeIndex(support);
        classify(edge);
        return edge;
    }
    // The columns the line's entry into the programme adds.
    static std::vector<mpl::Variable*> columnsOf(zelk::VoverLine* line)
    {
        const std::vector<mpl::Variable*>& all = ult::Matrix::instance()->variables();
        const size_t before = all.size();
        EXPECT_TRUE(line->addToProblem());
        return std::vector<mpl::Variable*>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    static double entry(const mpl::Variable* variable, const mpl::Constraint* row)
    {
        double sum = 0.0;
        for (const mpl::Coefficient* coefficient : variable->coefficients())
            if (coefficient->row() == row)
                sum += coefficient->value();
        return sum;
    }
    static mpl::Constraint* work(const zelk::Scenario* scenario)
    {
        return ult::Matrix::instance()->workEquation(scenario->problem());
    }
    static void clearViolators()
    {
        for (ult::Violator* violator : *ult::violatorList)
            delete violator;
        ult::violatorList->clear();
    }
};

TEST_F(VoverLineMaterialsTest, SquareCriterionColumnsAndWorkReadBackFromTheProgramme)
{
    // Capacities 2 sagging and 3 hogging along x, 1 and 1 along y; two
    // cases with material factors 1.0 and 1.5.
    std::vector<zelk::Scenario*> cases = scenariosWithFactors({1.0, 1.5});
    const struct {
        const char* name;
        double dx, dy;
        double simplification;
        double sagging, hogging;
    } rows[] = {
        {"along x", 2, 0, 0.0, 2.0 * 2.0, 3.0 * 2.0},
        {"along y, simplified", 0, 3, 0.5, 1.0 * 3.5, 1.0 * 3.5},
    };
    for (const auto& row : rows) {
        ult::Matrix::deleteInstance();
        for (zelk::Scenario* scenario : cases)
            scenario->attachProblem();
        project->setSimplificationFactor(row.simplification);
        const double x = 10.0 * (&row - rows);
        auto* concrete = new zelk::MaterialSquareVoverCriterion(2, 1, 3, 1, 0, 90);
        Zone* zone = solidHolding(concrete, x);
        ASSERT_EQ(concrete->materialFactors(), (std::vector<double>{1.0, 1.5})) << row.name;
        lo::Connection* made = zone->createConnection(nodeOf(zone, x, 1), nodeOf(zone, x + row.dx, 1 + row.dy));
        zone->connections()->add(made);
        auto* line = dynamic_cast<zelk::VoverLine*>(made);
        ASSERT_NE(line, nullptr) << row.name;
        const mpl::Constraint* rotation = line->constraint(zelk::Rotation);
        ASSERT_NE(rotation, nullptr) << row.name;
        EXPECT_EQ(entry(line->variable(zelk::Rotation), rotation), 1.0) << row.name;

        // θ⁺, θ⁻: ±1 in the line's rotation row, m (L + s) / γ in each case's work.
        const std::vector<mpl::Variable*> added = columnsOf(line);
        ASSERT_EQ(added.size(), 2u) << row.name;
        EXPECT_EQ(entry(added[0], rotation), 1.0) << row.name;
        EXPECT_EQ(entry(added[1], rotation), -1.0) << row.name;
        const double factors[] = {1.0, 1.5};
        for (size_t k = 0; k < cases.size(); ++k) {
            EXPECT_NEAR(entry(added[0], work(cases[k])), row.sagging / factors[k], 1e-12) << row.name << k;
            EXPECT_NEAR(entry(added[1], work(cases[k])), row.hogging / factors[k], 1e-12) << row.name << k;
        }
        EXPECT_EQ(added[0]->coefficientCount(), 3) << row.name;
    }
}

TEST_F(VoverLineMaterialsTest, StrengthRatioOfAPartiallyFixedEdgeScalesTheLinesAlongIt)
{
    constexpr int fixedCode = 4;
    constexpr int partiallyFixedCode = 7;
    std::vector<zelk::Scenario*> cases = scenariosWithFactors({1.0});
    const struct {
        const char* name;
        int support;
        double ratio;
        bool alongEdge;
        double capacity;
    } rows[] = {
        {"inside the solid", partiallyFixedCode, 0.5, false, 2.0},
        {"along a partially fixed edge", partiallyFixedCode, 0.5, true, 1.0},
        {"along a partially fixed edge, ratio 0.3", partiallyFixedCode, 0.3, true, 0.6},
        {"along a fixed edge", fixedCode, 0.3, true, 2.0},
    };
    for (const auto& row : rows) {
        const double x = 10.0 * (&row - rows);
        Zone* zone = solidHolding(new zelk::MaterialSquareVoverCriterion(2, 2, 2, 2, 0, 90), x);
        Zone* edge = edgeOf(zone, x, row.support);
        edge->setSupportStrengthRatio(row.ratio);
        // Along the edge: between the solid's copies of two of the edge's
        // nodes, whose common zone is the edge.
        const double y = row.alongEdge ? 0.0 : 1.0;
        zelk::Node* a = row.alongEdge ? copyOf(zone, nodeOf(edge, x, y)) : nodeOf(zone, x, y);
        zelk::Node* b = row.alongEdge ? copyOf(zone, nodeOf(edge, x + 2, y)) : nodeOf(zone, x + 2, y);
        zone->createNodeCalculationPoints();
        ASSERT_EQ(zone->commonZone(a, b), row.alongEdge ? edge : nullptr) << row.name;
        zelk::VoverLine* line = lineOf(zone, a, b);
        const std::vector<mpl::Variable*> added = columnsOf(line);
        ASSERT_EQ(added.size(), 2u) << row.name;
        for (const mpl::Variable* column : added)
            EXPECT_NEAR(entry(column, work(cases[0])), row.capacity * 2.0, 1e-12) << row.name;
    }
}

TEST_F(VoverLineMaterialsTest, MasonryCapacityFromTheWeightTheZoneMeasures)
{
    // f1 0.5 and f2 0.2 with t 0.1 and unit weight 20 (2 per unit area):
    // (f1 + W / (t a)) t² / 6 along x, f2 t² / 6 along y.
    constexpr int fixedCode = 4;
    std::vector<zelk::Scenario*> cases = scenariosWithFactors({1.0});
    auto* masonry = new zelk::MaterialMasonry(0.5, 0.2);
    masonry->setThickness(0.1);
    masonry->setUnitWeight(20.0);
    Zone* zone = solidHolding(masonry);
    eng::PhysicalDefinition* definition = zone->physicalDefinition(0);
    Zone* edge = edgeOf(zone, 0, fixedCode);
    edge->addPhysicalDefinition(definition);
    classify(edge);
    const double modulus = 0.01 / 6.0;

    // Inside the solid: areas 2 and 5 at (0, 1) and (2, 1) put 1 × 2 above
    // the line, σ = 2 / (0.1 × 2) = 10.
    zelk::Node* a = nodeOf(zone, 0, 1);
    zelk::Node* b = nodeOf(zone, 2, 1);
    a->setLoadingValue1(2.0);
    b->setLoadingValue1(5.0);
    zelk::Node* c = nodeOf(zone, 3, 1);
    zelk::Node* d = nodeOf(zone, 3, 3);
    // On the edge: measured in the solid along its own line between the
    // same calculation points, once the solid has one: areas 0 and 3 put
    // 3 × 2 above it, σ = 30; before, nothing is above.
    zelk::Node* e = nodeOf(edge, 0, 0);
    zelk::Node* f = nodeOf(edge, 2, 0);
    zelk::Node* eAbove = copyOf(zone, e);
    zelk::Node* fAbove = copyOf(zone, f);
    fAbove->setLoadingValue1(3.0);
    zone->createNodeCalculationPoints();
    const struct {
        const char* name;
        Zone* zone;
        zelk::Node* start;
        zelk::Node* end;
        bool solidLineFirst;
        double capacity;
    } rows[] = {
        {"along x", zone, a, b, false, (0.5 + 10.0) * modulus},
        {"along y", zone, c, d, false, 0.2 * modulus},
        {"on the edge, nothing above yet", edge, e, f, false, 0.5 * modulus},
        {"on the edge, below the solid's line", edge, e, f, true, (0.5 + 30.0) * modulus},
    };
    for (const auto& row : rows) {
        if (row.solidLineFirst)
            lineOf(zone, eAbove, fAbove);
        const std::vector<mpl::Variable*> added = columnsOf(lineOf(row.zone, row.start, row.end));
        ASSERT_EQ(added.size(), 2u) << row.name;
        // Sagging equals hogging.
        for (const mpl::Variable* column : added)
            EXPECT_NEAR(entry(column, work(cases[0])), row.capacity * 2.0, 1e-15) << row.name;
    }
}

TEST_F(VoverLineMaterialsTest, MasonryShearFrictionFromTheWeightOfAllTheZonesDefinitions)
{
    // Along x, length 2, areas 2 and 4.2 at the ends: 0.2 of area under the
    // line. Masonry shear alone weighs nothing (τ = c₀ = 0, no work); with
    // masonry of unit weight 18 and thickness 0.25 beside it N = 0.9,
    // σ = 0.9 / (0.25 × 2) = 1.8 and τ = 0.4 × 1.8 = 0.72, so
    // K_s = 0.25 × 0.72 × 2 and K_t = K_s × 2 / 6.
    std::vector<zelk::Scenario*> cases = scenariosWithFactors({1.0});
    const struct {
        const char* name;
        bool withMasonry;
        double shearWork;
    } rows[] = {
        {"masonry shear alone", false, 0.0},
        {"with masonry beside it", true, 0.25 * 0.72 * 2.0},
    };
    for (const auto& row : rows) {
        const double x = 10.0 * (&row - rows);
        Zone* zone = solidHolding(new zelk::MaterialMasonryShear, x);
        if (row.withMasonry) {
            auto* masonry = new zelk::MaterialMasonry;
            masonry->setUnitWeight(18.0);
            auto* definition = new zelk::PhysicalDefinition(masonry);
            project->addDefaultPhysicalDefinition(definition);
            zone->addPhysicalDefinition(definition);
            classify(zone);
        }
        zelk::Node* a = nodeOf(zone, x, 1);
        zelk::Node* b = nodeOf(zone, x + 2, 1);
        a->setLoadingValue1(2.0);
        b->setLoadingValue1(4.2);
        zelk::VoverLine* line = lineOf(zone, a, b);
        const std::vector<mpl::Variable*> added = columnsOf(line);
        std::vector<const mpl::Variable*> sliding;
        std::vector<const mpl::Variable*> twisting;
        for (const mpl::Variable* column : added) {
            if (entry(column, line->constraint(zelk::ShearDisplacement)) != 0.0)
                sliding.push_back(column);
            if (entry(column, line->constraint(zelk::TorsionalRotation)) != 0.0)
                twisting.push_back(column);
        }
        ASSERT_EQ(sliding.size(), 2u) << row.name;
        ASSERT_EQ(twisting.size(), 2u) << row.name;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(entry(sliding[i], work(cases[0])), row.shearWork, 1e-12) << row.name;
            EXPECT_NEAR(entry(twisting[i], work(cases[0])), row.shearWork * 2.0 / 6.0, 1e-12) << row.name;
        }
    }
}

TEST_F(VoverLineMaterialsTest, VonMisesPaysOnlyForTheRowsAKnifeEdgeGivesItsLines)
{
    constexpr int knifeEdgeCode = 8;
    std::vector<zelk::Scenario*> cases = scenariosWithFactors({1.0});
    const struct {
        const char* name;
        bool liftOff;
        std::vector<int> rows;
    } rows[] = {
        {"knife-edge", false, {zelk::Rotation}},
        {"knife-edge with lift-off", true, {zelk::Rotation, zelk::TorsionalRotation}},
    };
    for (const auto& row : rows) {
        const double x = 20.0 * (&row - rows);
        auto* vonMises = new zelk::MaterialVonMises(10.0);
        Zone* left = solidHolding(vonMises, x);
        Zone* right = solid<Zone>({{x + 4, 0}, {x + 8, 0}, {x + 8, 4}, {x + 4, 4}});
        right->addPhysicalDefinition(left->physicalDefinition(0));
        Zone* edge = boundaryOf<Zone>(left, x + 4, 0, x + 4, 4);
        ASSERT_TRUE(edge->isInternalBoundary()) << row.name;
        edge->addPhysicalDefinition(left->physicalDefinition(0));
        edge->setSupportTypeIndex(knifeEdgeCode);
        edge->setSupportLiftOff(row.liftOff);
        classify(edge);
        zelk::VoverLine* line = lineOf(edge, nodeOf(edge, x + 4, 0), nodeOf(edge, x + 4, 2));
        const std::vector<mpl::Variable*> added = columnsOf(line);
        ASSERT_EQ(added.size(), 2 * row.rows.size()) << row.name;
        for (size_t i = 0; i < added.size(); ++i) {
            const mpl::Constraint* own = line->constraint(row.rows[i / 2]);
            ASSERT_NE(own, nullptr) << row.name;
            EXPECT_EQ(entry(added[i], own), i % 2 == 0 ? 1.0 : -1.0) << row.name << i;
            EXPECT_GT(entry(added[i], work(cases[0])), 0.0) << row.name << i;
        }
    }
}

TEST_F(VoverLineMaterialsTest, ChecksOfPotentialVoverLinesFromTheSolutionAtTheirEnds)
{
    // Along x, length 2: term values (5, 1, 0.5) and (2, −1, 0.25) at the
    // ends give the moment 3 (−3 reversed in value) and the torque 2.75.
    std::vector<zelk::Scenario*> cases = scenariosWithFactors({1.0, 1.5});
    const struct {
        const char* name;
        zelk::Material* material;
        bool reversedValues;
        double violation[2];
    } rows[] = {
        // (M² + 3T²) / (m_p (s + L) / γ)² = 31.6875 / (2 / γ)².
        {"Von Mises", new zelk::MaterialVonMises(1.0), false, {31.6875 / 4.0, 31.6875 / 4.0 * 2.25}},
        {"Von Mises, strong", new zelk::MaterialVonMises(10.0), false, {31.6875 / 400.0, 31.6875 / 400.0 * 2.25}},
        // Hogging 1 along x: |M| / (1 × 2 / γ); sagging 2: |M| / (2 × 2 / γ) once
        // above 1, 0 within.
        {"square, hogging", new zelk::MaterialSquareVoverCriterion(2, 1, 1, 1, 0, 90), false, {1.5, 2.25}},
        {"square, sagging", new zelk::MaterialSquareVoverCriterion(2, 1, 1, 1, 0, 90), true, {0.0, 1.125}},
        {"square, within both", new zelk::MaterialSquareVoverCriterion(4, 1, 4, 1, 0, 90), false, {0.0, 0.0}},
    };
    for (const auto& row : rows) {
        const double x = 10.0 * (&row - rows);
        Zone* zone = solidHolding(row.material, x);
        zelk::Node* a = nodeOf(zone, x, 1);
        zelk::Node* b = nodeOf(zone, x + 2, 1);
        for (int k = 0; k < 2; ++k) {
            // The solution of the case's own problem.
            cases[static_cast<size_t>(k)]->activate();
            setDuals((row.reversedValues ? b : a)->calculationPoint(), 5, 1, 0.5);
            setDuals((row.reversedValues ? a : b)->calculationPoint(), 2, -1, 0.25);
            for (zelk::Node* start : {a, b}) {
                const zelk::PotentialVoverLine potential(start, start == a ? b : a);
                EXPECT_NEAR(potential.violation(zone), row.violation[k], 1e-12)
                    << row.name << " case " << k << (start == a ? "" : " reversed");
            }
        }
    }
}

TEST_F(VoverLineMaterialsTest, ViolationsOfAZoneAreTheSameOnOneThreadAndOnSeveral)
{
    std::vector<zelk::Scenario*> cases = scenariosWithFactors({1.0, 1.5});
    cases[1]->activate();
    project->setSimplificationFactor(0.1);
    ult::Solver::instance();
    ult::violationThreshold = 0.5;
    auto* masonry = new zelk::MaterialMasonry(0.5, 0.2);
    masonry->setUnitWeight(18.0);
    const struct {
        const char* name;
        zelk::Material* material;
        bool violated;
    } rows[] = {
        {"rigid", new zelk::Material, false},
        {"square vover criterion", new zelk::MaterialSquareVoverCriterion(2, 1, 3, 0.5, 15, 100), true},
        {"Von Mises", new zelk::MaterialVonMises(1.5), true},
        {"masonry", masonry, true},
        {"opening", new zelk::MaterialOpening, false},
        {"masonry shear", new zelk::MaterialMasonryShear, false},
    };
    for (const auto& row : rows) {
        const double x = 10.0 * (&row - rows);
        Zone* zone = solidHolding(row.material, x);
        // A 5 × 5 grid of nodes with varied solution values and areas,
        // every pair a potential vover line of the zone.
        std::vector<zelk::Node*> nodes;
        for (int i = 0; i < 25; ++i) {
            zelk::Node* node = nodeOf(zone, x + 0.5 + (i % 5) * 0.75, 0.5 + (i / 5) * 0.75);
            setDuals(node->calculationPoint(), std::sin(0.7 * i) * 3.0, std::cos(0.3 * i) * 2.0, 0.1 * (i % 4));
            node->setLoadingValue1(0.2 * i);
            nodes.push_back(node);
        }
        for (size_t i = 0; i < nodes.size(); ++i)
            for (size_t j = i + 1; j < nodes.size(); ++j)
                zone->fullGroundStructure()->add(nodes[i], nodes[j]);
        ASSERT_EQ(zone->fullGroundStructure()->size(), 300) << row.name;

        std::vector<std::vector<std::pair<const void*, double>>> found;
        for (int threads : {1, 4}) {
            omp_set_num_threads(threads);
            clearViolators();
            project->setMaxViolation(0.0);
            zone->updateViolationList(ult::violationThreshold);
            found.emplace_back();
            for (ult::Violator* violator : *ult::violatorList)
                if (auto* entry = dynamic_cast<lo::PCViolator*>(violator))
                    found.back().emplace_back(entry->potentialConnection(), entry->value());
        }
        EXPECT_EQ(found[0], found[1]) << row.name;
        EXPECT_EQ(!found[0].empty(), row.violated) << row.name;
        // Each value is the line's own violation (× 1000) measured on this thread.
        for (const auto& [line, value] : found[0])
            EXPECT_EQ(static_cast<const lo::PotentialConnection*>(line)->violation(zone) * 1000.0, value) << row.name;
    }
}

} // namespace
