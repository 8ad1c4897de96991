#pragma once

#include "eng/zone/ZoneFixture.h"

#include "lo/Connection.h"
#include "lo/LayoutClasses.h"
#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PhysicalDefinition.h"
#include "lo/PotentialConnection.h"
#include "lo/Zone.h"

#include "ult/CalculationPoint.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/Matrix.h"

#include "clfbase/FileWriter.h"
#include "kernelObj/KernelClasses.h"

#include <QStringList>

#include <functional>
#include <map>

namespace lotest {

// A connection of the tests: its activity as set, and one coefficient into
// the first row of each end's calculation point.
class TestConnection : public lo::Connection
{
public:
    using lo::Connection::Connection;
    bool addToProblem() override
    {
        ++added;
        for (lo::Node* node : {startNode(), endNode()}) {
            ult::CalculationPoint* point = node ? node->calculationPoint() : nullptr;
            if (!point || point->constraints().empty())
                continue;
            if (!column)
                column = ult::Matrix::instance()->addVariable(0.0, 1.0);
            ult::Matrix::instance()->addCoefficient(column, point->constraints().front(), 1.0);
        }
        return true;
    }
    bool isActive(bool) const override { return active; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}

    bool active = true;
    int added = 0;
    mpl::Variable* column = nullptr;
};

// A zone of a derived kind: test potential connections and connections.
class TestZone : public lo::Zone
{
public:
    using lo::Zone::Zone;
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override
    {
        return new lo::PotentialConnection(start, end);
    }
    lo::Connection* createConnection(lo::PotentialConnection* potential) override
    {
        return new TestConnection(potential);
    }
    lo::Connection* createConnection(lo::Node* start, lo::Node* end) override
    {
        return new TestConnection(start, end);
    }
    lo::Zone* commonZone(lo::Node* start, lo::Node* end) override
    {
        return common ? common(start, end) : nullptr;
    }
    std::function<lo::Zone*(lo::Node*, lo::Node*)> common;
};

// A definition whose checks answer what the test gives.
class CheckingDefinition : public lo::PhysicalDefinition
{
public:
    explicit CheckingDefinition(double value) : lo::PhysicalDefinition(new lo::Material), value_(value) {}
    double check(lo::PotentialConnection*) override { return value_; }
    double check(lo::Connection*) override { return value_; }

private:
    double value_;
};

// A drawing writer that records what it was handed.
class RecordingWriter : public clf::FileWriter
{
public:
    void drawLine(const geometry::Point& from, const geometry::Point& to, double value, double factor) override
    {
        lines << QStringLiteral("%1,%2 %3,%4 %5 %6")
                     .arg(from.x())
                     .arg(from.y())
                     .arg(to.x())
                     .arg(to.y())
                     .arg(value)
                     .arg(factor);
    }
    bool drawPoint(const geometry::Point& position, double size) override
    {
        points << QStringLiteral("%1,%2,%3 %4").arg(position.x()).arg(position.y()).arg(position.z()).arg(size);
        return true;
    }
    QStringList lines;
    QStringList points;
};

} // namespace lotest

// The engine zone fixture making layout zones, with the layer's classes
// registered and a fresh live matrix for each test.
class LoTest : public ZoneTest
{
protected:
    void SetUp() override
    {
        ZoneTest::SetUp();
        ult::registerLimitAnalysisClasses();
        lo::registerLayoutClasses();
        ult::Matrix::deleteInstance();
    }
    void TearDown() override
    {
        ZoneTest::TearDown();
        ult::Matrix::deleteInstance();
    }
    eng::Zone* makeZone(eng::PhysicalDefinition* definition) override { return new lotest::TestZone(definition); }

    static lotest::TestZone* lo(eng::Zone* zone) { return dynamic_cast<lotest::TestZone*>(zone); }
    // A node of the zone at the point, positioned on it and filed in it.
    lo::Node* nodeAt(eng::Zone* zone, double x, double y, double z = 0.0)
    {
        auto* node = new lo::Node;
        node->setX(x);
        node->setY(y);
        node->setZ(z);
        node->setPosition(zone);
        if (lotest::TestZone* own = lo(zone)) {
            own->nodes()->add(node);
            own->ownNode(node);
        }
        return node;
    }
};
