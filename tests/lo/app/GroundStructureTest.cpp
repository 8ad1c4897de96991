// Ground structures: direction bins, the pairs a zone offers (nearest per
// direction, collinear links thinned, grid offsets, length limit), the
// first connections, and the boundary checks.
#include "LoApplication.h"

#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PotentialConnection.h"

#include "clfbase/Exception.h"
#include "shape/BaseRegion.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "shape/NodeList.h"
#include "shape/area/ConcaveHandler.h"
#include "ult/CalculationPoint.h"

#include <omp.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <limits>
#include <new>
#include <random>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using lotest::LoAppTest;

class FirstConnection : public lo::Connection {
public:
    using lo::Connection::Connection;
    bool addToProblem() override { return true; }
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
};

class GridZone : public lo::Zone {
public:
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override
    {
        return new lo::PotentialConnection(start, end);
    }
    lo::Connection* createConnection(lo::PotentialConnection* potential) override
    {
        return makesConnections ? new FirstConnection(potential) : lo::Zone::createConnection(potential);
    }
    bool makesConnections = true;
};

std::atomic<int> countedAlive{0};

class CountedPotentialConnection : public lo::PotentialConnection {
public:
    CountedPotentialConnection(lo::Node* start, lo::Node* end) : lo::PotentialConnection(start, end) { ++countedAlive; }
    ~CountedPotentialConnection() override { --countedAlive; }
};

// Runs out of memory at the given potential connection it is asked for.
class FailingZone : public lo::Zone {
public:
    explicit FailingZone(int failAt) : failAt_(failAt) {}
    lo::PotentialConnection* createPotentialConnection(lo::Node* start, lo::Node* end) override
    {
        if (++asked_ == failAt_)
            throw std::bad_alloc();
        return new CountedPotentialConnection(start, end);
    }
    lo::Connection* createConnection(lo::PotentialConnection* potential) override
    {
        return new FirstConnection(potential);
    }

private:
    const int failAt_;
    std::atomic<int> asked_{0};
};

// The ways a grid's list is made that the list's order is compared under.
const struct PairingSetting {
    const char* what;
    bool filter, gridOffsets;
    double jitter, limit;
} pairingSettings[] = {
    {"nearest per direction", true, false, 0.0, 1e30},
    {"collinear links filtered", true, false, 0.004, 1e30},
    {"unfiltered", false, false, 0.004, 1e30},
    {"coprime grid offsets", true, true, 0.004, 1e30},
    {"length limit", true, false, 0.004, 0.3},
};

class GroundStructureTest : public LoAppTest {
protected:
    void SetUp() override
    {
        LoAppTest::SetUp();
        clf::BaseRegion::setSpacingScaleFactor(1.0);
    }
    void TearDown() override
    {
        ult::Project::buildProblemOk = true;
        LoAppTest::TearDown();
    }
    // A 2D zone over the square, its grid resolution as given.
    template <typename Made = GridZone, typename... Arguments>
    Made* solid(double size, double resolution, Arguments... arguments)
    {
        auto* zone = new Made(arguments...);
        project->parts()->add(zone);
        auto* polygon = new clf::Polygon;
        for (const auto& c : {std::make_pair(0.0, 0.0), {size, 0.0}, {size, size}, {0.0, size}})
            polygon->addVertex(new clf::Point(c.first, c.second, 0.0));
        polygon->close();
        zone->addShape(polygon);
        zone->classifyKind();
        // Filled as a solid with a definition would be.
        zone->setFilled(true);
        zone->baseRegion()->setResolution(geometry::Vector(resolution, resolution, 0.0));
        return zone;
    }
    // A node of the zone whose point belongs to the zone (an interior node).
    static lo::Node* node(lo::Zone* zone, double x, double y)
    {
        auto* made = new lo::Node;
        made->setX(x);
        made->setY(y);
        made->calculationPoint()->setParent(zone);
        made->setPosition(zone);
        zone->nodes()->add(made);
        zone->ownNode(made);
        return made;
    }
    // Every offered pair as "x,y-x,y" with the nearer-to-origin end first,
    // or oriented, start end first.
    static QStringList pairs(const lo::Zone* zone, bool oriented = false)
    {
        QStringList list;
        for (lo::PotentialConnection* entry : *zone->fullGroundStructure()) {
            QStringList ends;
            for (const lo::Node* n : {entry->startNode(), entry->endNode()})
                ends << (n ? QStringLiteral("%1,%2").arg(n->x()).arg(n->y()) : QStringLiteral("used"));
            if (!oriented)
                ends.sort();
            list << ends.join(QLatin1Char('-'));
        }
        return list;
    }
    // An 18 by 18 grid of interior nodes over the unit square, each moved by
    // up to the jitter: enough nodes to be paired on several threads.
    template <typename Made = GridZone, typename... Arguments>
    Made* grid(double jitter, Arguments... arguments)
    {
        Made* zone = solid<Made>(1.0, 1.0 / 17, arguments...);
        for (int row = 0; row < 18; ++row)
            for (int column = 0; column < 18; ++column)
                node(zone, column / 17.0 + jitter * std::sin(7.0 * row + 3.0 * column),
                     row / 17.0 + jitter * std::cos(5.0 * row + 11.0 * column));
        return zone;
    }
};

TEST_F(GroundStructureTest, DirectionKeys)
{
    const struct {
        double x, y;
        int key;
    } directions[] = {{1, 0, 3142}, {0, 1, 4712}, {0, -1, 1571}, {-1, 0, 0}, {-1, -1e-9, 0}, {-1, 1e-9, 0}, {-1, 0.01, 6273}};
    for (const auto& d : directions) {
        double squared = -1.0;
        const int key = lo::Zone::directionKey(geometry::Point(0, 0, 0), geometry::Point(d.x, d.y, 0), &squared);
        EXPECT_EQ(key, d.key) << d.x << "," << d.y;
        EXPECT_DOUBLE_EQ(squared, d.x * d.x + d.y * d.y);
    }
}

// The bins are those of atan2 itself, on grid offsets, at random and next to
// the bins' edges, where a cheaper angle would fall on the wrong side.
TEST_F(GroundStructureTest, DirectionKeysAreAtan2s)
{
    const auto reference = [](double x, double y) {
        const double theta = std::atan2(y, x);
        const int key = static_cast<int>(static_cast<float>((theta + M_PI) * 1000.0 * (6283.0 / (2000.0 * M_PI)) + 0.5));
        return key == 6283 ? 0 : key;
    };
    std::vector<std::pair<double, double>> directions;
    for (int a = -60; a <= 60; ++a)
        for (int b = -60; b <= 60; ++b)
            if (a != 0 || b != 0)
                directions.emplace_back(a, b);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (int i = 0; i < 200000; ++i)
        directions.emplace_back(uniform(random) * 1e3, uniform(random) * 1e3);
    // Each bin's edges, and one part in 1e12 to either side.
    for (int bin = 0; bin <= 6283; ++bin) {
        const double theta = (bin - 0.5) / (1000.0 * (6283.0 / (2000.0 * M_PI))) - M_PI;
        for (double nudge : {-1e-12, 0.0, 1e-12})
            directions.emplace_back(std::cos(theta + nudge), std::sin(theta + nudge));
    }
    int wrong = 0;
    for (const auto& [x, y] : directions) {
        const geometry::Point from(0.25, -0.5, 0);
        const geometry::Point to(0.25 + x, -0.5 + y, 0);
        const int key = lo::Zone::directionKey(from, to, nullptr);
        if (key != reference(to.x() - from.x(), to.y() - from.y()) && ++wrong <= 5)
            ADD_FAILURE() << x << "," << y << ": " << key;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(lo::Zone::directionKey(geometry::Point(1, 1, 0), geometry::Point(1, 1, 0), nullptr), reference(0, 0));
}

TEST_F(GroundStructureTest, ThreeByThreeGridOffersNoPairThroughANode)
{
    for (bool adaptive : {true, false}) {
        project->setAdaptiveConnectionAdding(adaptive);
        GridZone* zone = solid(1.0, 0.5);
        for (double y : {0.0, 0.5, 1.0})
            for (double x : {0.0, 0.5, 1.0})
                node(zone, x, y);
        zone->createPotentialConnectionList();
        const QStringList offered = pairs(zone);
        zone->createConnectionsFromPotentialConnectionList();
        EXPECT_EQ(offered.size(), 28) << adaptive;
        EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()).size(), 28);
        for (const char* through : {"0,0-1,1", "0,1-1,0", "0,0.5-1,0.5", "0.5,0-0.5,1", "0,0-1,0", "0,0-0,1"})
            EXPECT_FALSE(offered.contains(QLatin1String(through))) << through;
        EXPECT_NEAR(zone->adjacentDistance(), 0.5 * std::sqrt(2.0) * 1.01, 1e-12);
        EXPECT_EQ(zone->connections()->count(), adaptive ? 20 : 28);
        // Made into connections, the potential connections read as used.
        int used = 0;
        for (lo::PotentialConnection* entry : *zone->fullGroundStructure())
            used += entry->startNode() == nullptr;
        EXPECT_EQ(used, zone->connections()->count());
    }
}

// A grid large enough to be paired on several threads lists the same pairs,
// each the same way round, in the same order as on one: the order decides
// which lines the rounds add.
TEST_F(GroundStructureTest, PairsListedInNodeOrderOnAnyNumberOfThreads)
{
    const int kept = omp_get_max_threads();
    const bool keptFilter = lo::Project::filterLinks();
    for (const auto& c : pairingSettings) {
        lo::Project::setFilterLinks(c.filter);
        project->setUseGCD(c.gridOffsets);
        QStringList lists[2];
        for (int run = 0; run < 2; ++run) {
            omp_set_num_threads(run == 0 ? 1 : 4);
            GridZone* zone = grid(c.jitter);
            zone->setMaxConnectionLength(c.limit);
            zone->createPotentialConnectionList();
            lists[run] = pairs(zone, true);
        }
        EXPECT_GT(lists[0].size(), 18 * 18 * 10) << c.what;
        EXPECT_EQ(lists[0], lists[1]) << c.what;
    }
    omp_set_num_threads(kept);
    lo::Project::setFilterLinks(keptFilter);
    project->setUseGCD(false);
}

// Filled beside the first connections, the list is the one filled before
// them, and the first connections are its own short entries in its order,
// which read as used: the programmes stay the same. Out of memory, the fill
// beside them fails where the list is next needed, keeping nothing.
TEST_F(GroundStructureTest, FillBesideTheFirstConnectionsKeepsTheListAndTheirOrder)
{
    const int kept = omp_get_max_threads();
    const bool keptFilter = lo::Project::filterLinks();
    omp_set_num_threads(4);
    const auto connected = [](lo::Zone* zone) {
        QStringList list;
        for (int i = 0; i < zone->connections()->count(); ++i) {
            const lo::Connection* connection = zone->connections()->at(i);
            list << QStringLiteral("%1,%2-%3,%4")
                        .arg(connection->startNode()->x())
                        .arg(connection->startNode()->y())
                        .arg(connection->endNode()->x())
                        .arg(connection->endNode()->y());
        }
        return list;
    };
    for (const auto& c : pairingSettings) {
        lo::Project::setFilterLinks(c.filter);
        project->setUseGCD(c.gridOffsets);
        QStringList lists[2], connections[2];
        for (int run = 0; run < 2; ++run) {
            lo::Zone::setFillBeside(run == 0 ? lo::Zone::FillBeside::Never : lo::Zone::FillBeside::Always);
            GridZone* zone = grid(c.jitter);
            zone->setMaxConnectionLength(c.limit);
            zone->createGroundStructure();
            connections[run] = connected(zone);
            lists[run] = pairs(zone, true);
        }
        EXPECT_GT(connections[0].size(), 18 * 17) << c.what;
        EXPECT_EQ(connections[0], connections[1]) << c.what;
        EXPECT_EQ(lists[0].count(QStringLiteral("used-used")), connections[0].size()) << c.what;
        EXPECT_EQ(lists[0], lists[1]) << c.what;
    }

    lo::Zone::setFillBeside(lo::Zone::FillBeside::Always);
    auto* failing = grid<FailingZone>(0.0, 5000);
    failing->createGroundStructure();
    EXPECT_GT(failing->connections()->count(), 0);
    EXPECT_THROW(failing->fullGroundStructure(), std::bad_alloc);
    EXPECT_EQ(failing->fullGroundStructure()->size(), 0);
    EXPECT_EQ(countedAlive, 0);

    lo::Zone::setFillBeside(lo::Zone::FillBeside::WhereCoresAreFree);
    omp_set_num_threads(kept);
    lo::Project::setFilterLinks(keptFilter);
    project->setUseGCD(false);
}

// Memory running out while the workers make the potential connections: the
// failed allocation goes on, nothing kept, nothing leaked, on one thread as
// on several.
TEST_F(GroundStructureTest, RunningOutOfMemoryKeepsNoHalfList)
{
    const int kept = omp_get_max_threads();
    for (int threads : {1, 4}) {
        omp_set_num_threads(threads);
        auto* zone = grid<FailingZone>(0.0, 5000);
        std::ostringstream captured;
        std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
        EXPECT_THROW(zone->createPotentialConnectionList(), std::bad_alloc) << threads;
        std::cout.rdbuf(saved);
        // The solve's one out-of-memory line is written where it ends.
        EXPECT_EQ(captured.str(), "") << threads;
        EXPECT_EQ(zone->fullGroundStructure()->size(), 0) << threads;
        EXPECT_EQ(countedAlive, 0) << threads;
    }
    omp_set_num_threads(kept);
}

TEST_F(GroundStructureTest, CollinearNodesAndTheLengthLimit)
{
    GridZone* zone = solid(2.0, 1.0);
    for (double x : {0.0, 1.0, 2.0})
        node(zone, x, 0.0);
    zone->createPotentialConnectionList();
    EXPECT_EQ(pairs(zone), (QStringList{QStringLiteral("0,0-1,0"), QStringLiteral("1,0-2,0")}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double limit;
        int offered;
    } limits[] = {{1e30, 2}, {1.5, 2}, {1.0, 0}, {0.0, 0}, {-1.0, 0}, {nan, 0}};
    for (const auto& l : limits) {
        GridZone* pair = solid(2.0, 1.0);
        node(pair, 0.0, 0.0);
        node(pair, 0.0, 1.0);
        // A second node at that position: joined to the first node, never to its twin.
        node(pair, 0.0, 1.0);
        pair->setMaxConnectionLength(l.limit);
        pair->createPotentialConnectionList();
        EXPECT_EQ(pair->fullGroundStructure()->size(), l.offered) << l.limit;
        EXPECT_FALSE(pairs(pair).contains(QStringLiteral("0,1-0,1"))) << l.limit;
    }
}

TEST_F(GroundStructureTest, GridOffsetsAreOfferedWhenCoprime)
{
    bool on = true;
    project->setUseGCD(on);
    GridZone* zone = solid(3.0, 1.0);
    const struct {
        double x, y;
        bool offered;
    } offsets[] = {{1, 0, true}, {0, 1, true}, {1, 1, true}, {2, 1, true}, {2, 0, false}, {2, 2, false}};
    for (const auto& o : offsets)
        node(zone, o.x, o.y);
    node(zone, 0.0, 0.0);
    zone->createPotentialConnectionList();
    const QStringList offered = pairs(zone);
    for (const auto& o : offsets)
        EXPECT_EQ(offered.count(QStringLiteral("0,0-%1,%2").arg(o.x).arg(o.y)), o.offered ? 1 : 0)
            << o.x << "," << o.y;
}

// A strip drawn at 30 degrees lays its grid along itself: its offsets are
// counted in that grid's rows, not in x and y, where none of them is whole.
TEST_F(GroundStructureTest, GridOffsetsCountAlongATurnedGrid)
{
    project->setUseGCD(true);
    const double c = std::cos(std::acos(-1.0) / 6.0);
    const double s = 0.5;
    const auto at = [&](double along, double across) { return std::make_pair(along * c - across * s, along * s + across * c); };
    auto* zone = new GridZone;
    project->parts()->add(zone);
    auto* polygon = new clf::Polygon;
    for (const auto& corner : {at(-1.0, -0.5), at(20.0, -0.5), at(20.0, 2.5), at(-1.0, 2.5)})
        polygon->addVertex(new clf::Point(corner.first, corner.second, 0.0));
    polygon->close();
    zone->addShape(polygon);
    zone->classifyKind();
    zone->setFilled(true);
    zone->baseRegion()->setResolution(geometry::Vector(1.0, 1.0, 0.0));
    clf::ConcaveHandler* handler = zone->baseRegion()->concaveHandler();
    ASSERT_NE(handler, nullptr);
    clf::NodeList laid;
    // Spaced wider than the strip, so that its grid runs along it.
    handler->createNodes(laid, 2.0, 2.0);
    laid.deleteAll();
    ASSERT_EQ(handler->gridFrames().size(), 1u);
    EXPECT_NEAR(handler->gridFrames().front().alongX, c, 1e-12);

    const struct {
        double along, across;
        bool offered;
    } offsets[] = {{1, 0, true}, {0, 1, true}, {1, 1, true}, {2, 1, true}, {2, 0, false}, {2, 2, false}};
    for (const auto& o : offsets)
        node(zone, at(o.along, o.across).first, at(o.along, o.across).second);
    lo::Node* origin = node(zone, 0.0, 0.0);
    zone->createPotentialConnectionList();
    std::set<const lo::Node*> partners;
    for (lo::PotentialConnection* entry : *zone->fullGroundStructure()) {
        if (entry->startNode() == origin)
            partners.insert(entry->endNode());
        if (entry->endNode() == origin)
            partners.insert(entry->startNode());
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(partners.count(zone->nodes()->at(i)), offsets[i].offered ? 1u : 0u)
            << offsets[i].along << "," << offsets[i].across;
    project->setUseGCD(false);
}

TEST_F(GroundStructureTest, BoundaryChecksAndZonesThatCannotBuild)
{
    // A boundary of a solid without definitions: no connections at all.
    GridZone* plate = solid(2.0, 1.0);
    auto* boundary = new GridZone;
    project->parts()->add(boundary);
    boundary->addShape(new clf::StraightLine(new clf::Point(0, 0, 0), new clf::Point(2, 0, 0)));
    boundary->classifyKind();
    boundary->setName(clf::String(QStringLiteral("Edge 7")));
    boundary->addAdjacentBody(plate);
    const struct {
        const char* what;
        std::vector<double> nodes;
        int code;
        const char* text;
    } cases[] = {
        {"no connections", {}, 11003, "Could not generate any potential connections in one or more boundary objects."},
        {"a gap", {0.0, 1.0}, 11004,
         "Could not generate any potential connections in Edge 7. The boundary geometry may be corrupted."},
        {"chained", {0.0, 1.0, 2.0}, 0, ""},
    };
    for (const auto& c : cases) {
        boundary->reset();
        boundary->classifyKind();
        boundary->fullGroundStructure()->clear();
        for (double x : c.nodes)
            node(boundary, x, 0.0);
        ult::Project::buildProblemOk = true;
        int code = 0;
        QString text;
        try {
            boundary->buildConnections();
        } catch (const clf::Exception& exception) {
            code = exception.code();
            text = QString::fromUtf8(exception.message());
        }
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(text, QLatin1String(c.text)) << c.what;
        EXPECT_EQ(ult::Project::buildProblemOk, c.code == 0) << c.what;
    }
    // Bordering only openings, a boundary may stay without connections.
    boundary->adjacentBodies()->clear();
    boundary->reset();
    boundary->classifyKind();
    boundary->fullGroundStructure()->clear();
    EXPECT_NO_THROW(boundary->buildConnections());

    // A zone whose connections cannot be made ends the solve.
    GridZone* plain = solid(1.0, 1.0);
    plain->makesConnections = false;
    node(plain, 0.0, 0.0);
    node(plain, 1.0, 0.0);
    try {
        plain->buildConnections();
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& exception) {
        EXPECT_STREQ(exception.message(), "Solver terminated due to error!");
        EXPECT_EQ(exception.code(), 0);
    }
}

} // namespace
