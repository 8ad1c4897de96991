#pragma once

// The materials' tests: stand-ins for the product's vover line, potential
// vover line and zone, reached through the materials' hooks, and a live
// matrix with one work equation per load case.
#include "ZelkApplication.h"

#include "ult/UltMatrix.h"

#include "zelk/Material.h"
#include "zelk/MaterialHooks.h"
#include "zelk/VoverLineVariable.h"

#include "eng/PartialSafetyFactors.h"
#include "lo/Connection.h"
#include "lo/ConnectionVariableTable.h"
#include "lo/Node.h"
#include "lo/PotentialConnection.h"
#include "lo/Scenario.h"
#include "lo/Zone.h"
#include "mpl/Problem.h"
#include "ult/Matrix.h"

#include "shape/Part.h"

#include <atomic>
#include <memory>
#include <vector>

namespace zelktest {

// The vover line as the materials see it: a connection of its zone with
// the rows of its zone's variable mask.
class TestVoverLine : public lo::Connection
{
public:
    using lo::Connection::Connection;
    bool addToProblem() override { return true; }
    bool isActive(bool) const override { return false; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
};

// A connection that is not a vover line.
class OtherConnection : public TestVoverLine
{
public:
    using TestVoverLine::TestVoverLine;
};

// The potential vover line: the resultants as set.
class TestPotentialVoverLine : public lo::PotentialConnection
{
public:
    using lo::PotentialConnection::PotentialConnection;
    double moment = 0.0;
    double torque = 0.0;
    double shear = 0.0;
};

// The product zone: its support ratio, the weight above any line, the
// masonry-shear flag and the common zone of any two nodes, as set.
class TestProductZone : public lo::Zone
{
public:
    using lo::Zone::Zone;
    lo::Zone* commonZone(lo::Node*, lo::Node*) override { return common; }
    lo::Zone* common = nullptr;
    bool product = true;
    double ratio = 0.5;
    double weight = 0.0;
    std::atomic<int> weightCalls{0};
    bool fixedMasonryShear = false;
};

class MaterialFixture : public ZelkAppTest {
protected:
    void SetUp() override
    {
        ZelkAppTest::SetUp();
        matrix_ = std::make_unique<ulttest::FreshMatrix>(4);
        clf::currentLoadCaseIndex() = 0;
        zelk::MaterialHooks& hooks = zelk::MaterialHooks::instance();
        hooks.isVoverLine = [](const lo::Connection& connection) {
            return dynamic_cast<const TestVoverLine*>(&connection) &&
                   !dynamic_cast<const OtherConnection*>(&connection);
        };
        hooks.isPotentialVoverLine = [](const lo::PotentialConnection& potential) {
            return dynamic_cast<const TestPotentialVoverLine*>(&potential) != nullptr;
        };
        hooks.resultants = [](const lo::PotentialConnection& potential, double& moment, double& torque,
                              double& shear) {
            const auto& line = dynamic_cast<const TestPotentialVoverLine&>(potential);
            moment += line.moment;
            torque += line.torque;
            shear += line.shear;
        };
        hooks.supportStrengthRatio = [](const eng::Zone& zone, double& ratio) {
            const auto* own = dynamic_cast<const TestProductZone*>(&zone);
            if (!own || !own->product)
                return false;
            ratio = own->ratio;
            return true;
        };
        hooks.lineWeight = [](lo::Zone& zone, lo::Node*, lo::Node*) {
            auto* own = dynamic_cast<TestProductZone*>(&zone);
            if (!own)
                return 0.0;
            ++own->weightCalls;
            return own->weight;
        };
        hooks.fixedMasonryShear = [](const eng::Zone& zone) {
            const auto* own = dynamic_cast<const TestProductZone*>(&zone);
            return own && own->fixedMasonryShear;
        };
    }
    void TearDown() override
    {
        zelk::MaterialHooks::reset();
        clf::currentLoadCaseIndex() = 0;
        lines_.clear();
        nodes_.clear();
        zones_.clear();
        matrix_.reset();
        ZelkAppTest::TearDown();
    }

    // A zone whose vover lines get the rows of the mask.
    TestProductZone& zone(int mask = zelk::Rotation)
    {
        zones_.emplace_back(new TestProductZone);
        zones_.back()->connectionVariableTable(0).build(mask);
        return *zones_.back();
    }
    lo::Node* node(lo::Zone& owner, double x, double y)
    {
        nodes_.emplace_back(new lo::Node);
        nodes_.back()->setX(x);
        nodes_.back()->setY(y);
        nodes_.back()->setParent(&owner);
        return nodes_.back().get();
    }
    // A vover line of the zone, with its columns and rows in the matrix.
    template <class Line = TestVoverLine>
    Line* line(lo::Zone& owner, double x1, double y1, double x2, double y2)
    {
        auto* made = new Line(node(owner, x1, y1), node(owner, x2, y2));
        owner.connections()->add(made);
        made->variables().create(owner.connectionVariableTable(0), lo::ConnectionVariables::ColumnsAndRows);
        return made;
    }
    TestPotentialVoverLine& potential(lo::Zone& owner, double x1, double y1, double x2, double y2)
    {
        lines_.emplace_back(new TestPotentialVoverLine(node(owner, x1, y1), node(owner, x2, y2)));
        return *lines_.back();
    }

    // One scenario per factor, each with a set of that material factor,
    // and one problem per scenario in the matrix.
    void scenariosWithFactors(std::initializer_list<double> factors)
    {
        ZelkAppTest::scenariosWithFactors(factors);
        problems(static_cast<int>(factors.size()));
    }
    // The matrix holds this many problems.
    static void problems(int count)
    {
        ult::Matrix* matrix = ult::Matrix::instance();
        while (static_cast<int>(matrix->problems().size()) < count)
            matrix->addProblem();
    }
    static mpl::Constraint* work(int problem)
    {
        ult::Matrix* matrix = ult::Matrix::instance();
        return matrix->workEquation(matrix->problems().at(static_cast<size_t>(problem)));
    }
    // The columns added since the count was taken.
    static std::vector<mpl::Variable*> columnsSince(int count)
    {
        const std::vector<mpl::Variable*>& all = ult::Matrix::instance()->variables();
        return std::vector<mpl::Variable*>(all.begin() + count, all.end());
    }
    static int columnCount() { return ult::Matrix::instance()->variableCount(); }
    static double in(const mpl::Variable* column, const mpl::Constraint* row)
    {
        return ulttest::coefficientIn(column, row);
    }

    std::vector<std::unique_ptr<TestProductZone>> zones_;
    std::vector<std::unique_ptr<lo::Node>> nodes_;
    std::vector<std::unique_ptr<TestPotentialVoverLine>> lines_;

private:
    std::unique_ptr<ulttest::FreshMatrix> matrix_;
};

} // namespace zelktest
