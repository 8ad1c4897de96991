// The whole path of a solve through the layer's zones on a square slab:
// classify and fill, build, check, apply violators, split, reset and build
// again, unlock and destroy; run under AddressSanitizer too.
#include "LoApplication.h"

#include "lo/Connection.h"
#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PhysicalDefinition.h"
#include "lo/PotentialConnection.h"

#include "shape/BaseRegion.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "ult/Violator.h"

#include <cmath>

namespace {

using lotest::LoAppTest;

// Its violation is fixed at 0, so any maximum above 0 that the test reads comes from the potential
// connections.
class PathConnection : public lo::Connection {
public:
    using lo::Connection::Connection;
    bool addToProblem() override { return true; }
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
    double violation() override { return 0.0; }
};

class PathZone : public lo::Zone {
public:
    using lo::Zone::Zone;
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override
    {
        return new lo::PotentialConnection(start, end);
    }
    lo::Connection* createConnection(lo::PotentialConnection* potential) override
    {
        // Both nodes are read before clearNodes() marks the potential connection as used; in the
        // opposite order there would be no ends left to pass on.
        auto* connection = new PathConnection(potential->startNode(), potential->endNode());
        potential->clearNodes();
        return connection;
    }
    lo::Connection* createConnection(lo::Node* start, lo::Node* end) override
    {
        return new PathConnection(start, end);
    }
};

// A definition (no material) whose check favours long links.
class LengthDefinition : public lo::PhysicalDefinition {
public:
    // The link's length serves as its violation: on the unit square a link parallel to a side
    // gives at most 1.0, and only a slanting one can exceed that.
    double check(lo::PotentialConnection* potential) override { return potential->length(); }
    double check(lo::Connection*) override { return 0.0; }
};

class WholePathTest : public LoAppTest {
protected:
    // Points and lines come without a definition; only the plate is given one. The 0.25 spacing
    // divides a unit side into four steps.
    PathZone* add(clf::Shape* shape, eng::PhysicalDefinition* definition = nullptr)
    {
        auto* zone = new PathZone(definition);
        project->parts()->add(zone);
        zone->addShape(shape);
        zone->baseRegion()->setResolution(geometry::Vector(0.25, 0.25, 0.0));
        return zone;
    }
    // The list holds plain pointers, so it is emptied right after the deletes; otherwise the next
    // call would delete the same violators again.
    static void clearViolators()
    {
        for (ult::Violator* violator : *ult::violatorList)
            delete violator;
        ult::violatorList->clear();
    }
};

TEST_F(WholePathTest, SolveStepsLeaveNothingBehind)
{
    auto* polygon = new clf::Polygon;
    for (const auto& c : {std::make_pair(0.0, 0.0), {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
        auto* point = new clf::Point(c.first, c.second, 0.0);
        // The same point object goes into a zone of its own and into the polygon, so corner and
        // plate share it.
        add(point);
        polygon->addVertex(point);
    }
    polygon->close();
    // The project owns the definition; zones only refer to it.
    auto* definition = new LengthDefinition;
    project->addDefaultPhysicalDefinition(definition);
    PathZone* plate = add(polygon, definition);
    for (int i = 0; i < polygon->numLines(); ++i)
        add(polygon->line(i));
    // Runs once the plate, its sides and its corners are all in the project, so that the adjacency
    // covers every zone.
    project->rebuildZoneAdjacency();

    // The second round resets zones that already hold applied violators and split connections,
    // which the first round's reset does not meet.
    for (int round = 0; round < 2; ++round) {
        project->forEachZone(&eng::Zone::reset);
        ASSERT_TRUE(project->prepareZones()) << round;
        // The flag is static, so it is set by hand before each build; a false afterwards can then
        // only come from this build.
        ult::Project::buildProblemOk = true;
        project->buildProblem();
        EXPECT_TRUE(ult::Project::buildProblemOk) << round;
        const int first = plate->connections()->count();
        EXPECT_GT(first, 0) << round;
        // More candidates than connections must remain, or there would be nothing left to violate
        // and apply.
        EXPECT_GT(plate->fullGroundStructure()->size(), first) << round;

        ult::violationThreshold = 0.5;
        clearViolators();
        // The maximum is kept in the project; zeroing it stops round 0's value from satisfying the
        // check in round 1.
        project->setMaxViolation(0.0);
        plate->computeMaxViolation();
        // The longest link offered: the corner diagonals pass by grid nodes.
        EXPECT_GT(project->maxViolation(), 1.0) << round;
        plate->updateViolationList(ult::violationThreshold);
        ASSERT_FALSE(ult::violatorList->empty());
        // Sorting has to precede the loop, which simply takes the first six entries, or fewer if
        // the list is shorter.
        ult::Violator::sortList(*ult::violatorList);
        // The solve applies the most violated few.
        for (std::size_t i = 0; i < 6 && i < ult::violatorList->size(); ++i)
            ult::violatorList->at(i)->apply();
        clearViolators();
        EXPECT_GT(plate->connections()->count(), first) << round;

        // Also static: cleared here so that the true expected below is set by this rebuild and not
        // left from the previous round.
        lo::Zone::connectionsSplit = false;
        const int nodes = plate->nodes()->count();
        plate->rebuildConnections();
        EXPECT_TRUE(lo::Zone::connectionsSplit) << round;
        EXPECT_GT(plate->nodes()->count(), nodes) << round;
    }
    project->setLocked(true);
    project->setLocked(false);
    EXPECT_EQ(plate->fullGroundStructure()->size(), 0);
}

} // namespace
