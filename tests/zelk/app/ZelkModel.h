#pragma once

// The product application fixture with slab geometry: product zones for the
// vertices, boundaries and solids of polygons (as the zone builder makes
// them), product nodes with calculation points the zones own, product
// scenarios with their problems, and a fresh live matrix for each test.
#include "ZelkApplication.h"
#include "RecordingMaterial.h"

#include "eng/zone/ZoneOutline.h"

#include "zelk/Node.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Scenario.h"
#include "zelk/VoverLine.h"
#include "zelk/Zone.h"

#include "ult/CalculationPoint.h"
#include "ult/Matrix.h"

#include "eng/PartialSafetyFactors.h"
#include "eng/PointLoad.h"
#include "mpl/Constraint.h"

#include "geometry/LoadMoments.h"
#include "shape/Node.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zelktest {

// A product zone whose common zone and loading terms are what the test says.
class TestZone : public zelk::Zone
{
public:
    using zelk::Zone::Zone;
    lo::Zone* commonZone(lo::Node* start, lo::Node* end) override
    {
        return common ? common(start, end) : zelk::Zone::commonZone(start, end);
    }
    void evaluateLoadingFunctions(std::vector<clf::LoadMoments>& result, const clf::Node&, const clf::Node&) override
    {
        result = terms;
    }
    using zelk::Zone::variableMask;
    // A mask of the test's in place of the zone's own, when not negative.
    int variableMask(bool flag) const override { return forcedMask >= 0 ? forcedMask : zelk::Zone::variableMask(flag); }
    std::function<lo::Zone*(lo::Node*, lo::Node*)> common;
    std::vector<clf::LoadMoments> terms;
    int forcedMask = -1;
};

class ZelkModelTest : public ZelkAppTest {
protected:
    void SetUp() override
    {
        ZelkAppTest::SetUp();
        ult::Matrix::deleteInstance();
        dlo::Zone::loadScale = 1.0;
        dlo::Zone::setWorkRow(nullptr);
        zelk::Zone::setLargestRotation(0.0);
    }
    void TearDown() override
    {
        ZelkAppTest::TearDown();
        dlo::Zone::setWorkRow(nullptr);
        ult::Matrix::deleteInstance();
    }

    // The helpers make test zones; with zelk::Zone as the class, plain
    // product zones (vertices already made keep their class).
    template <class ZoneClass = TestZone>
    ZoneClass* newZone(eng::PhysicalDefinition* definition = nullptr)
    {
        auto* zone = new ZoneClass(definition);
        project->parts()->add(zone);
        return zone;
    }
    template <class ZoneClass = TestZone>
    ZoneClass* vertexAt(double x, double y)
    {
        return dynamic_cast<ZoneClass*>(outline.vertexAt(x, y, [this] { return newZone<ZoneClass>(); }));
    }
    zelk::Zone* vertexFound(double x, double y) const { return dynamic_cast<zelk::Zone*>(outline.find(x, y)); }
    static clf::Point* pointOf(eng::Zone* zone) { return zonetest::ZoneOutline::pointOf(zone); }

    // The solid of the outline, with its vertices and boundaries (shared with earlier solids).
    template <class ZoneClass = TestZone>
    ZoneClass* solid(std::initializer_list<std::pair<double, double>> corners)
    {
        return static_cast<ZoneClass*>(outline.solid(corners, [this] { return newZone<ZoneClass>(); }));
    }
    TestZone* square() { return solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}}); }
    template <class ZoneClass = TestZone>
    ZoneClass* boundaryOf(eng::Zone* solidZone, double x1, double y1, double x2, double y2)
    {
        return dynamic_cast<ZoneClass*>(
            solidZone->adjacent1DZone(geometry::Point(x1, y1, 0.0), geometry::Point(x2, y2, 0.0)));
    }

    // A node of the zone whose calculation point (term mask of the zone) the zone owns.
    zelk::Node* nodeOf(zelk::Zone* zone, double x, double y)
    {
        auto* point = new ult::CalculationPoint;
        point->setX(x);
        point->setY(y);
        point->setParent(zone);
        zone->ownCalculationPoint(point);
        zone->initCalculationPoint(point);
        auto* node = new zelk::Node(point);
        zone->nodes()->add(node);
        zone->ownNode(node);
        return node;
    }
    // The zone's copy of another zone's node, on the same calculation point
    // and flagged for an extra one, as a solid holds its boundaries' nodes;
    // the solid's createNodeCalculationPoints() then makes the extra points.
    static zelk::Node* copyOf(zelk::Zone* zone, zelk::Node* node)
    {
        auto* copy = new zelk::Node(node->calculationPoint());
        copy->setNeedsExtraPoint(true);
        zone->nodes()->add(copy);
        zone->ownNode(copy);
        return copy;
    }
    // A structural definition around a recording material of that mask.
    static zelk::PhysicalDefinition* definitionWithMask(int mask, RecordingMaterial** material = nullptr)
    {
        auto* made = new RecordingMaterial;
        made->mask = mask;
        if (material)
            *material = made;
        return new zelk::PhysicalDefinition(made);
    }
    // The zone's definitions, then its classification.
    static void classify(zelk::Zone* zone) { zone->classifyKind(); }
    // A vover line of the zone between its nodes (its variables are made).
    static zelk::VoverLine* lineOf(zelk::Zone* zone, zelk::Node* start, zelk::Node* end)
    {
        auto* line = new zelk::VoverLine(start, end);
        zone->connections()->add(line);
        return line;
    }
    // Product scenarios as the project's load cases, each with its problem.
    std::vector<zelk::Scenario*> scenarios(int count)
    {
        std::vector<zelk::Scenario*> made;
        for (int i = 0; i < count; ++i) {
            auto* scenario = new zelk::Scenario;
            project->loadCases()->add(scenario);
            scenario->attachProblem();
            made.push_back(scenario);
        }
        return made;
    }

    // Product scenarios whose partial-safety-factor sets have these
    // material factors, one problem each.
    std::vector<zelk::Scenario*> scenariosWithFactors(std::initializer_list<double> factors)
    {
        std::vector<zelk::Scenario*> made = scenarios(static_cast<int>(factors.size()));
        auto scenario = made.begin();
        for (double factor : factors) {
            const int count = project->partialSafetyFactors()->count();
            auto* set = new eng::PartialSafetyFactors(QStringLiteral("Set %1").arg(count + 1), 1.0, 1.0, 1.0);
            set->setMaterial(factor);
            EXPECT_TRUE(project->addPartialSafetyFactorSet(set));
            (*scenario++)->setPsfIndex(project->partialSafetyFactors()->count() - 1);
        }
        return made;
    }

    // The generated loads of the zone, with their terms after the leading
    // one: (load adequacy, scenario, value, force, x-moment, y-moment).
    struct LoadRow {
        bool adequacy;
        zelk::Scenario* scenario;
        double value;
        double force;
        double xMoment;
        double yMoment;
    };
    static void generatedLoads(TestZone* zone, std::initializer_list<LoadRow> rows)
    {
        zone->terms.assign(1, clf::LoadMoments(100.0, 100.0, 100.0));
        for (const LoadRow& row : rows) {
            auto* load = new eng::PointLoad;
            load->setAdequacy(row.adequacy);
            zone->addGeneratedLoad(load, row.scenario, row.value);
            zone->terms.emplace_back(row.force, row.xMoment, row.yMoment);
        }
    }
    static void setDuals(ult::CalculationPoint* point, double a1, double a2, double a3)
    {
        point->firstTermRow()->setDualValue(a1);
        point->secondTermRow()->setDualValue(a2);
        point->thirdTermRow()->setDualValue(a3);
    }

    zonetest::ZoneOutline outline{[this] { return newZone(); }};
};

} // namespace zelktest
