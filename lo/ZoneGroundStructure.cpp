// The ground structure of a zone: the potential connections between its
// nodes, found in parallel and listed in node order, and the first
// connections of the programme made from them.
#include "lo/Zone.h"

#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PotentialConnection.h"
#include "lo/Project.h"

#include "ult/CalculationPoint.h"
#include "ult/FOSFinder.h"
#include "ult/Solver.h"

#include "kernel/Application.h"
#include "kernelObj/Exception.h"
#include "kernelObj/InternalError.h"
#include "kernelObj/Numeric.h"
#include "obj/BaseRegion.h"
#include "platform/system/System.h"
#include "shape/Facet.h"
#include "shape/Line.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <vector>

namespace lo {

namespace {

constexpr double noLimit = 1e30;
// Fewer nodes are paired on one thread: waking the workers costs more than they gain.
constexpr int parallelNodesFrom = 256;

// The least memory a ground structure takes: each node, and for each solid
// zone the list reserved for all pairs of its nodes plus the connections
// made (at most one per direction bin of each node).
double groundStructureBytes(const std::vector<eng::Zone*>& zones, double multiplier)
{
    constexpr double directionBins = 6283.0;
    double bytes = 0.0;
    for (const eng::Zone* zone : zones) {
        if (!zone)
            continue;
        const double measure = zone->measure();
        const double nodes = zone->isSolid()      ? multiplier * multiplier * measure
                             : zone->isBoundary() ? multiplier * measure
                                                  : measure;
        bytes += nodes * static_cast<double>(sizeof(Node));
        if (!zone->isSolid())
            continue;
        const double pairs = nodes * std::max(0.0, nodes - 1.0) / 2.0;
        bytes += pairs * static_cast<double>(sizeof(PotentialConnection*));
        bytes += std::min(pairs, nodes * directionBins / 2.0) * static_cast<double>(sizeof(PotentialConnection));
    }
    return bytes;
}

double nodeCount(const std::vector<eng::Zone*>& zones, double multiplier)
{
    double count = 0.0;
    for (const eng::Zone* zone : zones)
        if (zone)
            count += zone->isSolid()      ? multiplier * multiplier * zone->measure()
                     : zone->isBoundary() ? multiplier * zone->measure()
                                          : zone->measure();
    return count;
}

const geometry::Point& pointOf(const Node* node)
{
    static const geometry::Point origin;
    const ult::CalculationPoint* point = node ? node->calculationPoint() : nullptr;
    return point ? static_cast<const geometry::Point&>(*point) : origin;
}

// A node whose calculation point belongs to a 2D zone.
bool isInterior(const Node* node)
{
    const ult::CalculationPoint* point = node ? node->calculationPoint() : nullptr;
    const auto* owner = point ? dynamic_cast<const eng::Zone*>(point->parent()) : nullptr;
    return owner && owner->kind() == 3;
}

bool cancelled()
{
    return clf::Application::exists() && clf::Application::instance()->isCancelled();
}

} // namespace

int Zone::directionKey(const geometry::Point& from, const geometry::Point& to, double* squaredDistance)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    if (squaredDistance)
        *squaredDistance = dx * dx + dy * dy;
    const double theta = std::atan2(dy, dx);
    const auto v = static_cast<float>((theta + M_PI) * 1000.0 * (6283.0 / (2000.0 * M_PI)) + 0.5);
    const int key = static_cast<int>(v);
    return key == 6283 ? 0 : key;
}

void Zone::filterCollinearLinks(DirectionTable& table, const geometry::Point& from)
{
    if (table.size() < 2)
        return;
    std::set<int> marked;
    for (auto first = table.begin(), second = std::next(first); second != table.end(); ++first, ++second) {
        const int key1 = first->first;
        const int key2 = second->first;
        if (std::abs(key1 - key2) >= 10)
            continue;
        const geometry::Point& q1 = first->second.to;
        const geometry::Point& q2 = second->second.to;
        double dA = 0.0;
        double dB = 0.0;
        if (directionKey(q1, from, &dA) == directionKey(q1, q2, &dB))
            marked.insert(dA > dB ? key1 : key2);
        if (directionKey(q2, q1, &dA) == directionKey(q2, from, &dB))
            marked.insert(dA > dB ? key1 : key2);
    }
    for (int key : marked)
        table.erase(key);
}

bool Zone::groundStructureFits(const std::vector<eng::Zone*>& zones, double multiplier, unsigned int target)
{
    const double available = static_cast<double>(platform::availableMemoryBytes());
    const double needed = groundStructureBytes(zones, multiplier);
    if (!std::isfinite(multiplier) || !(needed > available))
        return true;
    // The largest multiplier that fits, by halving the interval.
    double low = 0.0;
    double high = multiplier;
    for (int i = 0; i < 60; ++i) {
        const double middle = 0.5 * (low + high);
        (groundStructureBytes(zones, middle) <= available ? low : high) = middle;
    }
    const double largest = std::floor(nodeCount(zones, low));
    constexpr double megabyte = 1024.0 * 1024.0;
    if (clf::Application::exists())
        clf::Application::instance()->output(
            QCoreApplication::translate("lo::Zone",
                                        "The target number of nodes %1 is refused: its ground structure needs at "
                                        "least %2 MB of memory, more than the %3 MB this process may take. The "
                                        "largest target this machine's memory allows is about %4.")
                .arg(target)
                .arg(std::ceil(needed / megabyte), 0, 'f', 0)
                .arg(std::floor(available / megabyte), 0, 'f', 0)
                .arg(largest, 0, 'f', 0));
    return false;
}

void Zone::buildConnections()
{
    if (ult::Solver::instance()->useConnectivityList()) {
        createPotentialConnectionList();
        createConnectionsFromPotentialConnectionList();
    } else {
        createConnectionsNotFromPotentialConnectionList();
    }
}

void Zone::createPotentialConnectionList()
{
    if (!pcl_ || !nodes_ || nodes_->count() == 0)
        return;
    const clf::BaseRegion* region = baseRegion();
    const long long n = region ? region->numPoints() : 0;
    const long long wanted = n > 1 ? n * (n - 1) / 2 : 0;
    if (!pcl_->reserve(static_cast<std::size_t>(wanted))) {
        CLF_INTERNAL_ERROR(
            QStringLiteral("Could not reserve space for %1 potential connections in memory.\a").arg(wanted));
        // The solve ends here: it would run for minutes on a structure it
        // cannot hold.
        if (clf::Application::exists())
            clf::Application::instance()->setCancelled(true);
        return;
    }
    const double s = clf::BaseRegion::spacingScaleFactor();
    const geometry::Vector resolution = region ? region->resolution() : geometry::Vector();
    const double kx = resolution.x() != 0.0 ? s / resolution.x() : 0.0;
    const double ky = resolution.y() != 0.0 ? s / resolution.y() : 0.0;
    const bool restricted = kind() == 3 && !isFilled();
    const Project* project = Project::current();
    const bool gridOffsets = project && project->useGCD();
    const bool filter = Project::filterLinks();
    const bool limited = !clf::compareWithTolerance(maxConnectionLength_, ">=", noLimit);

    const int count = nodes_->count();
    // The pairs each node offers, found in parallel (every step only reads the
    // nodes), then handed to the list in node order: the list is the same on
    // any number of threads.
    std::vector<std::vector<int>> offered(static_cast<std::size_t>(count));
#pragma omp parallel for schedule(dynamic, 8) if (count >= parallelNodesFrom)
    for (int i = 0; i < count; ++i) {
        std::vector<int>& pairs = offered[static_cast<std::size_t>(i)];
        Node* nodeI = nodes_->at(i);
        const geometry::Point& pi = pointOf(nodeI);
        const bool interiorI = isInterior(nodeI);
        DirectionTable table;
        const auto candidate = [&](int j) -> Node* {
            Node* nodeJ = nodes_->at(j);
            if (nodeJ == nodeI)
                return nullptr;
            if (restricted && !nodeI->onSameBoundary(nodeJ, nullptr))
                return nullptr;
            // NaN, 0 or a negative limit lets no pair through.
            if (limited && !(maxConnectionLength_ > pi.distance(pointOf(nodeJ))))
                return nullptr;
            return nodeJ;
        };
        for (int j = 0; j < count && useGCD_; ++j) {
            Node* nodeJ = candidate(j);
            if (!nodeJ)
                continue;
            const geometry::Point& pj = pointOf(nodeJ);
            if (gridOffsets && interiorI && isInterior(nodeJ)) {
                const int a = static_cast<int>(std::fabs((pj.x() - pi.x()) * kx) + 0.0001);
                const int b = static_cast<int>(std::fabs((pj.y() - pi.y()) * ky) + 0.0001);
                if (ult::gcd(a, b) == 1 && j < i)
                    pairs.push_back(j);
                continue;
            }
            double d2 = 0.0;
            const int key = directionKey(pi, pj, &d2);
            auto entry = table.find(key);
            if (entry == table.end() || entry->second.squaredDistance > d2)
                table[key] = DirectionEntry{d2, pi, pj};
        }
        if (filter)
            filterCollinearLinks(table, pi);
        for (int j = 0; j < count; ++j) {
            Node* nodeJ = candidate(j);
            if (!nodeJ)
                continue;
            const bool interiorJ = isInterior(nodeJ);
            if (gridOffsets && interiorI && interiorJ)
                continue;
            const geometry::Point& pj = pointOf(nodeJ);
            double d2 = 0.0;
            const int key = directionKey(pi, pj, &d2);
            const auto entry = table.find(key);
            const double nearest = entry == table.end() ? 0.0 : entry->second.squaredDistance;
            if (!clf::compareWithTolerance(d2, "==", nearest))
                continue;
            const bool offer = gridOffsets ? !interiorI && (interiorJ || j < i) : j < i;
            // Two distinct nodes at one position are never a pair.
            if (offer && d2 > 0.0)
                pairs.push_back(j);
        }
    }
    for (int i = 0; i < count; ++i)
        for (int j : offered[static_cast<std::size_t>(i)])
            canConnect(nodes_->at(i), nodes_->at(j));
}

bool Zone::canConnect(Node* a, Node* b)
{
    if (!a || !b || !pcl_)
        return false;
    if (kind() == 3) {
        const clf::BaseRegion* region = baseRegion();
        auto* facet = region && region->numShapes() > 0 ? dynamic_cast<clf::Facet*>(region->shape(0)) : nullptr;
        if (facet && !facet->canConnectNodes(*a, *b) && !a->onSameBoundary(b, this))
            return false;
    }
    return pcl_->add(a, b) != nullptr;
}

double Zone::adjacentDistance()
{
    if (kind() == 1 || kind() == 2)
        return noLimit;
    updateAdjacentDistanceLocalMultiplier();
    const clf::BaseRegion* region = baseRegion();
    const geometry::Vector resolution = region ? region->resolution() : geometry::Vector();
    return resolution.length() * 1.01 * adjacentDistanceLocalMultiplier_ / clf::BaseRegion::spacingScaleFactor();
}

void Zone::createConnectionsFromPotentialConnectionList()
{
    if (!connections_ || !pcl_)
        return;
    connections_->deleteAll();
    const Project* project = Project::current();
    const double threshold = project && !project->adaptiveConnectionAdding() ? noLimit : adjacentDistance();
    for (PotentialConnection* potential : *pcl_) {
        if (cancelled())
            return;
        if (!potential || !potential->isInitial(threshold))
            continue;
        try {
            Connection* connection = createConnection(potential);
            connections_->add(connection);
            connection->addToProblem();
            potential->clearNodes();
        } catch (const std::exception& exception) {
            if (clf::Application::exists())
                clf::Application::instance()->showException(exception);
            throw clf::Exception("Solver terminated due to error!", 0, 0);
        } catch (...) {
            CLF_INTERNAL_ERROR(QStringLiteral("Job terminating as memory cannot store Connections bigger than %1 "
                                              "members\a")
                                   .arg(connections_->count()));
            break;
        }
    }
    if (kind() != 2)
        return;
    if (connections_->count() == 0) {
        if (isSurroundedByOpenings())
            return;
        ult::Project::buildProblemOk = false;
        throw clf::Exception("Could not generate any potential connections in one or more boundary objects.", 11003,
                             0);
    }
    if (!useGCD_)
        return;
    double sum = 0.0;
    for (int i = 0; i < connections_->count(); ++i)
        sum += connections_->at(i)->length();
    const clf::BaseRegion* region = baseRegion();
    const auto* line = region && region->numShapes() > 0 ? dynamic_cast<const clf::Line*>(region->shape(0)) : nullptr;
    const double length = line ? line->length() : 0.0;
    if (!clf::compareWithTolerance(sum, "==", length)) {
        ult::Project::buildProblemOk = false;
        const QString text = QCoreApplication::translate("lo::Zone", "Could not generate any potential connections "
                                                                     "in %1. The boundary geometry may be corrupted.")
                                 .arg(name().toQString());
        throw clf::Exception(text.toUtf8().constData(), 11004, 0);
    }
}

void Zone::createConnectionsNotFromPotentialConnectionList()
{
    if (!connections_ || !nodes_)
        return;
    if (kind() == 3 && !isFilled())
        CLF_INTERNAL_ERROR(QStringLiteral("This zone %1 should not be filled, but boundaries will connect to each "
                                          "other as useConnectivityList is not used and the code is not working yet "
                                          "in createConnectionsNotFromPotentialConnectionList")
                               .arg(name().toQString()));
    connections_->deleteAll();
    const double x = adjacentDistance();
    for (int i = 0; i < nodes_->count(); ++i)
        for (int j = i + 1; j < nodes_->count(); ++j) {
            if (!clf::compareWithTolerance(pointOf(nodes_->at(i)).distance(pointOf(nodes_->at(j))), "<=", x))
                continue;
            if (cancelled())
                return;
            if (Connection* connection = createConnection(nodes_->at(i), nodes_->at(j))) {
                connections_->add(connection);
                connection->addToProblem();
            }
        }
}

} // namespace lo
