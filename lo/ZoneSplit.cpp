// Splitting the crossing active connections of a 2D zone at their
// crossings, with one node per crossing position.
#include "lo/Zone.h"

#include "lo/Connection.h"
#include "lo/Node.h"

#include "ult/CalculationPoint.h"

#include "clfbase/Numeric.h"
#include "geometry/StraightLine.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Region.h"

#include <cmath>
#include <iterator>
#include <map>
#include <vector>

namespace lo {

namespace {

// Set the first time a connection from a node to itself is refused.
bool zeroLengthReported = false;

// Flattens noise around zero so that tiny differences there don't give different keys. With
// tolerance t, 0.3t and -0.3t become 0, 0.7t becomes t, and 1.2t stays as it is.
double snapped(double value)
{
    const double t = clf::comparisonTolerance;
    const double size = std::fabs(value);
    if (size <= t / 2.0)
        return 0.0;
    if (size <= t)
        return value < 0.0 ? -t : t;
    return value;
}

// A connection to be split, with its crossings sorted along its length, so that walking the map
// goes from the start node to the end node.
struct ActiveEntry {
    Connection* connection;
    // Distance from the start node → the node there, nearest first.
    std::map<double, Node*> splits;
};

// Records the node at the distance unless it is already the node of the
// first entry at or after it, or of the one just before.
void record(std::map<double, Node*>& splits, double distance, Node* node)
{
    // Crossings with several partners at one position can give slightly different distances, so
    // both neighbours in the map are compared by node. A repeated node would otherwise yield a
    // piece from that node to itself.
    auto next = splits.lower_bound(distance);
    if (next != splits.end() && next->second == node)
        return;
    if (next != splits.begin() && std::prev(next)->second == node)
        return;
    splits[distance] = node;
}

} // namespace

// Positions count as the same when their keys match. Six decimals in exponent form keep seven
// significant digits, so the step grows with the coordinate: 1234.5678 and 1234.5681 both give
// 1.234568e+03.
QString Zone::positionKey(const geometry::Point& point)
{
    return QStringLiteral("%1%2%3")
        .arg(snapped(point.x()), 0, 'e', 6)
        .arg(snapped(point.y()), 0, 'e', 6)
        .arg(snapped(point.z()), 0, 'e', 6);
}

// Works in two passes: first all crossings are collected against the unsplit connections, then
// each connection with crossings is replaced by a chain of pieces. Existing nodes are reused where
// their key matches the crossing.
void Zone::rebuildConnections()
{
    if (kind() == 1 || kind() == 2 || !connections_)
        return;
    QHash<QString, Node*> index;
    if (nodes_)
        for (int i = 0; i < nodes_->count(); ++i)
            if (Node* node = nodes_->at(i))
                if (const ult::CalculationPoint* point = node->calculationPoint())
                    index.insert(positionKey(*point), node);

    // Taken as a snapshot because the second pass adds to connections_; the new pieces are not
    // themselves tested for crossings.
    std::vector<ActiveEntry> entries;
    for (int i = 0; i < connections_->count(); ++i) {
        Connection* connection = connections_->at(i);
        if (connection && connection->isActive(true) && connection->startPoint() && connection->endPoint())
            entries.push_back({connection, {}});
    }

    // A node made here enters the index, so a third connection through the same position gets the
    // same node. The result is null when no node could be made, and that split is then left out.
    const auto nodeAt = [&](const geometry::Point& p) {
        Node* found = index.value(positionKey(p), nullptr);
        return found ? found : createNodeAt(p, index);
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const geometry::Point a0 = *entries[i].connection->startPoint();
        const geometry::Point a1 = *entries[i].connection->endPoint();
        const geometry::StraightLine lineA(a0, a1);
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const geometry::Point b0 = *entries[j].connection->startPoint();
            const geometry::Point b1 = *entries[j].connection->endPoint();
            geometry::Point p;
            if (!lineA.intersect(geometry::StraightLine(b0, b1), p))
                continue;
            if (!p.isInBoxTolerant(a0, a1) || !p.isInBoxTolerant(b0, b1))
                continue;
            const QString key = positionKey(p);
            Node* node = nullptr;
            // A crossing at a connection's own end doesn't split it, yet may split the other. With
            // a from (0,0) to (4,0) and b from (2,0) to (2,3), only a is split, at distance 2.
            if (key != positionKey(b0) && key != positionKey(b1)) {
                connectionsSplit = true;
                node = nodeAt(p);
                if (node)
                    record(entries[j].splits, p.distance(b0), node);
            }
            if (key != positionKey(a0) && key != positionKey(a1)) {
                connectionsSplit = true;
                if (!node)
                    node = nodeAt(p);
                if (node)
                    record(entries[i].splits, p.distance(a0), node);
            }
        }
    }

    // Splits at 2 and 5 on a connection of length 8 give three pieces: start to 2, 2 to 5, and 5
    // to the end.
    for (ActiveEntry& entry : entries) {
        if (entry.splits.empty())
            continue;
        Node* from = entry.connection->startNode();
        for (const auto& [distance, node] : entry.splits) {
            Q_UNUSED(distance)
            addConnectionBetween(from, node, false);
            from = node;
        }
        addConnectionBetween(from, entry.connection->endNode(), false);
        removeConnectionVariables(entry.connection);
    }
}

Node* Zone::createNodeAt(const geometry::Point& point, QHash<QString, Node*>& index)
{
    auto* region = dynamic_cast<clf::Region*>(baseRegion());
    if (!region || !region->points())
        return nullptr;
    const AreaValues values = areaValuesAt(point.x(), point.y());
    // A node made here knows no concave parts: it sees every other node.
    const std::vector<clf::MaskRecord> noParts;
    std::vector<clf::LoadMoments> records = areaSegmentsAt(point.x(), point.y());
    auto* node = dynamic_cast<Node*>(region->points()->addNode(point.x(), point.y(), point.z(), noParts, values[0],
                                                               values[1], values[2], records, false));
    if (!node)
        return nullptr;
    adoptNode(node);
    // Stored under the requested point's key, the one nodeAt looks up.
    index.insert(positionKey(point), node);
    nodeCreated(node);
    return node;
}

// Ties a node to this zone and returns it, passing null through. The calculation point and the
// node list are both optional.
Node* Zone::adoptNode(Node* node)
{
    if (!node)
        return nullptr;
    if (ult::CalculationPoint* point = node->calculationPoint()) {
        initCalculationPoint(point);
        point->setParent(this);
    }
    node->setPosition(this);
    if (nodes_)
        nodes_->add(node);
    node->setFlag(adjacentBodies() && adjacentBodies()->count() > 0);
    return node;
}

// Returns null when both ends are the same node or no connection could be created. connections_
// must exist; rebuildConnections returns early without it.
Connection* Zone::addConnectionBetween(Node* a, Node* b, bool leaveOutOfProblem)
{
    if (a == b) {
        // The flag is shared by all zones and never reset, so the message appears once per run and
        // later refusals are silent.
        if (zeroLengthReported)
            return nullptr;
        zeroLengthReported = true;
        const clf::KernelHooks& hooks = clf::kernelHooks();
        hooks.messageBox(1, QStringLiteral("Zero length member was added, this could cause numerical error, please "
                                           "send the file to ")
                                + hooks.supportAddress + QStringLiteral(" and restart the application."));
        return nullptr;
    }
    Connection* connection = createConnection(a, b);
    if (!connection)
        return nullptr;
    connections_->add(connection);
    if (!leaveOutOfProblem)
        connection->addToProblem();
    return connection;
}

} // namespace lo
