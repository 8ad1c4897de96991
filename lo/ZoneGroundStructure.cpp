// The ground structure of a zone: the potential connections between its
// nodes, found and made in parallel and listed in node order, and the first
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

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "kernel/Application.h"
#include "platform/system/System.h"
#include "shape/BaseRegion.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/area/ConcaveHandler.h"

#include <QCoreApplication>

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace lo {

namespace {

constexpr double noLimit = 1e30;
// Fewer nodes are paired on one thread: waking the workers costs more than they gain.
constexpr int parallelNodesFrom = 256;
// Fewer candidates are sorted out on one thread.
constexpr int parallelEntriesFrom = 16384;
// Direction bins of Zone::directionKey.
constexpr int directionBins = 6283;

// Per node: the node, its calculation points and their rows, its share of
// the connections and of the optimiser's copy of the programme.
constexpr double bytesPerNode = 16384.0;
// What the solve takes whatever its nodes: the optimiser's own work space and
// the process's first allocations after the check; and the stack each worker
// thread (and the optimiser's) reserves when it starts.
constexpr double bytesPerSolve = 64.0 * 1024.0 * 1024.0;
constexpr double bytesPerThread = 8.0 * 1024.0 * 1024.0;
// Beyond the nodes the project counts: the corners' copies in their edges'
// lists.
constexpr double nodesMadeBeyond = 16.0;

// A potential connection's allocation (three words and the allocator's
// header), its pointer in its node's group and again while the list grows
// to adopt the groups.
constexpr double bytesPerConnection = 32.0 + 2.0 * sizeof(PotentialConnection*);

// An upper bound of the memory the pairing of that many nodes of one zone
// takes: the list reserved for all pairs, the potential connections made
// (each node pairs with at most one earlier node per direction bin, with
// every earlier one on grid offsets) and the workers' tables.
double pairingBytes(double nodes, bool gridOffsets)
{
    const double pairs = nodes * std::max(0.0, nodes - 1.0) / 2.0;
    const double bins = directionBins;
    const double made = gridOffsets || nodes <= bins ? pairs : bins * (bins - 1.0) / 2.0 + (nodes - bins) * bins;
    const double threads = omp_get_max_threads();
    const double scratch = nodes * (sizeof(int) + sizeof(double)) + bins * (2.0 * sizeof(int) + sizeof(double)) +
                           bins * sizeof(PotentialConnection*);
    return pairs * sizeof(PotentialConnection*) + made * bytesPerConnection + threads * scratch;
}

// An upper bound of the memory a solve on a ground structure of that many
// nodes takes at its peak, counted as one zone holding every node (its
// boundaries' and corners' too).
double groundStructureBytes(double nodes, bool gridOffsets)
{
    return bytesPerSolve + (omp_get_max_threads() + 1.0) * bytesPerThread + nodes * bytesPerNode +
           pairingBytes(nodes, gridOffsets);
}

// Where in the direction bins an angle of atan2's range falls: its
// integer part is the bin once rounded to a float.
double binPosition(double theta)
{
    return (theta + M_PI) * 1000.0 * (6283.0 / (2000.0 * M_PI)) + 0.5;
}

// atan2(dy, dx) to within 1e-8 (8.1e-9 the largest error found over 3e8
// directions), about four times as fast; 0/0 and non-finite parts give
// NaN or a wrong angle, which binMargin's test sends to atan2.
double cheapAngle(double dy, double dx)
{
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    const bool steep = ay > ax;
    double a = steep ? ax / ay : ay / ax;
    double base = 0.0;
    // Above tan(pi/8) from pi/4, so that the series stays short.
    if (a > 0.41421356237309503) {
        a = (a - 1.0) / (a + 1.0);
        base = M_PI / 4.0;
    }
    const double z = a * a;
    double angle =
        base + ((((8.05374449538e-2 * z - 1.38776856032e-1) * z + 1.99777106478e-1) * z - 3.33329491539e-1) * z * a +
                a);
    if (steep)
        angle = M_PI / 2.0 - angle;
    if (dx < 0.0)
        angle = M_PI - angle;
    return std::signbit(dy) ? -angle : angle;
}

// How far from a bin's edge cheapAngle's position must lie to give
// atan2's bin: its error times 1000 bins a radian, and half a float's
// step at 6283 (2.4e-4), with room to spare.
constexpr double binMargin = 2e-3;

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

// Of the links from `from` in key order (each key's far point given by
// farPoint), the keys to drop: of two neighbours nearly aligned, the one that
// passes by the other's far node. Judged on the whole table before any is
// dropped; a key may be named twice.
template <typename FarPoint>
void collinearKeys(const std::vector<int>& keys, FarPoint farPoint, const geometry::Point& from,
                   std::vector<int>& marked)
{
    marked.clear();
    for (std::size_t k = 1; k < keys.size(); ++k) {
        const int key1 = keys[k - 1];
        const int key2 = keys[k];
        if (std::abs(key1 - key2) >= 10)
            continue;
        const geometry::Point& q1 = farPoint(key1);
        const geometry::Point& q2 = farPoint(key2);
        double dA = 0.0;
        double dB = 0.0;
        if (Zone::directionKey(q1, from, &dA) == Zone::directionKey(q1, q2, &dB))
            marked.push_back(dA > dB ? key1 : key2);
        if (Zone::directionKey(q2, q1, &dA) == Zone::directionKey(q2, from, &dB))
            marked.push_back(dA > dB ? key1 : key2);
    }
}

// The facet whose concave parts a 2D zone's pairs must not cross.
clf::Facet* connectionFacet(const Zone& zone)
{
    if (zone.kind() != 3)
        return nullptr;
    const clf::BaseRegion* region = zone.baseRegion();
    return region && region->numShapes() > 0 ? dynamic_cast<clf::Facet*>(region->shape(0)) : nullptr;
}

// Whether the pair may be stored: it stays within the facet's parts, or lies
// on one boundary. Only reads: called from the workers.
bool admits(const Zone& zone, clf::Facet* facet, Node* a, Node* b)
{
    return !facet || facet->canConnectNodes(*a, *b) || a->onSameBoundary(b, &zone);
}

// One worker's direction table for the node it pairs: per bin the nearest
// candidate, valid where the bin's owner is that node (the bins are never
// cleared), and the node's candidates' bins and squared distances.
struct PairingScratch {
    explicit PairingScratch(int nodes)
        : owner(directionBins, -1), squared(directionBins), nearest(directionBins), keys(nodes), distances(nodes)
    {
    }
    std::vector<int> owner;
    std::vector<double> squared;
    std::vector<int> nearest;
    std::vector<int> keys;
    std::vector<double> distances;
    std::vector<int> present;
    std::vector<int> marked;
    std::vector<PotentialConnection*> made;
};

// What the pairing of a zone's nodes reads, taken once on the calling
// thread: the workers, and a fill left running beside the solve, only read it.
struct PairingInput {
    std::vector<Node*> nodes;
    std::vector<const geometry::Point*> points;
    std::vector<char> interior;
    std::vector<int> frame;
    std::vector<std::pair<double, double>> frameAxes;
    clf::Facet* facet = nullptr;
    double kx = 0.0;
    double ky = 0.0;
    double maximumLength = noLimit;
    bool gridOffsets = false;
    bool restricted = false;
    bool filter = false;
    bool limited = false;
    bool useGCD = true;
};

// The pairs node i offers, in the list's order: offer(j) for each admitted
// one. With a radius of 0 or more only the candidates within it are looked
// at, from the given ones (ascending; all nodes without): the nearest of a
// bin lies no farther than any candidate in it, so the pairs within the
// radius are those of the whole scan, unless the collinear filter weighs
// them against farther ones.
template <typename Offer>
void pairNode(const Zone& zone, const PairingInput& in, int i, PairingScratch& scratch, double radius,
              const std::vector<int>* candidates, Offer offer)
{
    const int count = candidates ? static_cast<int>(candidates->size()) : static_cast<int>(in.nodes.size());
    const auto candidate = [&](int k) { return candidates ? (*candidates)[static_cast<std::size_t>(k)] : k; };
    Node* nodeI = in.nodes[static_cast<std::size_t>(i)];
    const geometry::Point& pi = *in.points[static_cast<std::size_t>(i)];
    const bool interiorI = in.interior[static_cast<std::size_t>(i)];
    const auto make = [&](int j) {
        if (admits(zone, in.facet, nodeI, in.nodes[static_cast<std::size_t>(j)]))
            offer(j);
    };
    // Each candidate's bin, the nearest per bin, and the coprime
    // grid offsets, which come first.
    for (int k = 0; k < count; ++k) {
        const int j = candidate(k);
        int& key = scratch.keys[static_cast<std::size_t>(j)];
        key = -1;
        Node* nodeJ = in.nodes[static_cast<std::size_t>(j)];
        if (nodeJ == nodeI)
            continue;
        const geometry::Point& pj = *in.points[static_cast<std::size_t>(j)];
        if (radius >= 0.0 && (std::fabs(pj.x() - pi.x()) > radius || std::fabs(pj.y() - pi.y()) > radius ||
                              pi.distance(pj) > radius))
            continue;
        if (in.restricted && !nodeI->onSameBoundary(nodeJ, nullptr))
            continue;
        // NaN, 0 or a negative limit lets no pair through.
        if (in.limited && !(in.maximumLength > pi.distance(pj)))
            continue;
        const int grid = in.frame[static_cast<std::size_t>(i)];
        if (in.gridOffsets && interiorI && in.interior[static_cast<std::size_t>(j)] && grid >= 0 &&
            grid == in.frame[static_cast<std::size_t>(j)]) {
            if (!in.useGCD)
                continue;
            const double ux = in.frameAxes[static_cast<std::size_t>(grid)].first;
            const double uy = in.frameAxes[static_cast<std::size_t>(grid)].second;
            const double dx = pj.x() - pi.x();
            const double dy = pj.y() - pi.y();
            const int a = static_cast<int>(std::fabs((dx * ux + dy * uy) * in.kx) + 0.0001);
            const int b = static_cast<int>(std::fabs((dy * ux - dx * uy) * in.ky) + 0.0001);
            if (ult::gcd(a, b) == 1 && j < i)
                make(j);
            continue;
        }
        double& d2 = scratch.distances[static_cast<std::size_t>(j)];
        key = Zone::directionKey(pi, pj, &d2);
        if (!in.useGCD)
            continue;
        const auto bin = static_cast<std::size_t>(key);
        if (scratch.owner[bin] != i || scratch.squared[bin] > d2) {
            scratch.owner[bin] = i;
            scratch.squared[bin] = d2;
            scratch.nearest[bin] = j;
        }
    }
    if (in.filter && in.useGCD) {
        scratch.present.clear();
        for (int bin = 0; bin < directionBins; ++bin)
            if (scratch.owner[static_cast<std::size_t>(bin)] == i)
                scratch.present.push_back(bin);
        collinearKeys(
            scratch.present,
            [&](int bin) -> const geometry::Point& {
                return *in.points[static_cast<std::size_t>(scratch.nearest[static_cast<std::size_t>(bin)])];
            },
            pi, scratch.marked);
        for (int bin : scratch.marked)
            scratch.owner[static_cast<std::size_t>(bin)] = -1;
    }
    // The nearest candidate of each bin left.
    for (int k = 0; k < count; ++k) {
        const int j = candidate(k);
        const int key = scratch.keys[static_cast<std::size_t>(j)];
        if (key < 0)
            continue;
        const auto bin = static_cast<std::size_t>(key);
        const double d2 = scratch.distances[static_cast<std::size_t>(j)];
        const double nearest = scratch.owner[bin] == i ? scratch.squared[bin] : 0.0;
        if (!clf::compareWithTolerance(d2, "==", nearest))
            continue;
        // Two interior nodes meet here only from different grids.
        const bool interiorJ = in.interior[static_cast<std::size_t>(j)];
        const bool offer = in.gridOffsets ? (!interiorI && (interiorJ || j < i)) || (interiorI && interiorJ && j < i)
                                          : j < i;
        // Two distinct nodes at one position are never a pair.
        if (offer && d2 > 0.0)
            make(j);
    }
}

// One node's pairs made into potential connections, in its group; what it
// throws is kept, and the entries it made are released.
void makeGroup(Zone& zone, const PairingInput& in, int i, PairingScratch& scratch,
               std::vector<PotentialConnection*>& group, std::exception_ptr& failure) noexcept
{
    // Gathered in the worker's buffer, kept at its size.
    std::vector<PotentialConnection*>& own = scratch.made;
    own.clear();
    try {
        Node* nodeI = in.nodes[static_cast<std::size_t>(i)];
        pairNode(zone, in, i, scratch, -1.0, nullptr, [&](int j) {
            own.push_back(zone.createPotentialConnection(nodeI, in.nodes[static_cast<std::size_t>(j)]));
        });
        group.assign(own.begin(), own.end());
    } catch (...) {
        for (PotentialConnection* entry : own)
            delete entry;
        own.clear();
        failure = std::current_exception();
    }
}

// Hands the groups to the list in node order, the same on any number of
// threads. After a node's failure every entry is released and the first
// failure goes on; out of memory, the list refuses more.
void adoptGroups(PCL& list, std::vector<std::vector<PotentialConnection*>>& made,
                 const std::vector<std::exception_ptr>& failures)
{
    for (const std::exception_ptr& failure : failures) {
        if (!failure)
            continue;
        for (std::vector<PotentialConnection*>& group : made) {
            for (PotentialConnection* entry : group)
                delete entry;
            group.clear();
        }
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            list.refuseMore();
        }
    }
    list.adopt(made);
}

// The pairs the list will hold that start the programme (no longer than the
// threshold, or along one boundary), in the list's order. A node inside the
// 2D zone is on no boundary, so only its candidates within the threshold
// are looked at (those in a band of the nodes sorted by x); the boundary's
// nodes look at all.
std::vector<std::pair<Node*, Node*>> shortPairs(const Zone& zone, const PairingInput& in, int threads,
                                                double threshold)
{
    const int count = static_cast<int>(in.nodes.size());
    const double radius = threshold + 2.0 * clf::comparisonTolerance;
    std::vector<int> byX(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        byX[static_cast<std::size_t>(i)] = i;
    const auto xOf = [&](int i) { return in.points[static_cast<std::size_t>(i)]->x(); };
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return xOf(a) < xOf(b); });
    std::vector<std::vector<int>> found(static_cast<std::size_t>(count));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    // Made before the workers start: nothing may throw out of them.
    std::vector<PairingScratch> scratches(static_cast<std::size_t>(threads), PairingScratch(count));
    std::vector<std::vector<int>> bands(static_cast<std::size_t>(threads));
#pragma omp parallel num_threads(threads) if (threads > 1)
    {
        PairingScratch& scratch = scratches[static_cast<std::size_t>(omp_get_thread_num())];
        std::vector<int>& band = bands[static_cast<std::size_t>(omp_get_thread_num())];
#pragma omp for schedule(dynamic, 8)
        for (int i = 0; i < count; ++i) {
            try {
                Node* nodeI = in.nodes[static_cast<std::size_t>(i)];
                const eng::Zone* position = nodeI->position();
                const bool inside = position && position->kind() == 3;
                if (inside) {
                    const auto from = std::lower_bound(byX.begin(), byX.end(), xOf(i) - radius,
                                                       [&](int j, double x) { return xOf(j) < x; });
                    const auto to = std::upper_bound(from, byX.end(), xOf(i) + radius,
                                                     [&](double x, int j) { return x < xOf(j); });
                    band.assign(from, to);
                    std::sort(band.begin(), band.end());
                }
                std::vector<int>& own = found[static_cast<std::size_t>(i)];
                pairNode(zone, in, i, scratch, inside ? radius : -1.0, inside ? &band : nullptr, [&](int j) {
                    const PotentialConnection probe(nodeI, in.nodes[static_cast<std::size_t>(j)]);
                    if (probe.isInitial(threshold))
                        own.push_back(j);
                });
            } catch (...) {
                failures[static_cast<std::size_t>(i)] = std::current_exception();
            }
        }
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    std::vector<std::pair<Node*, Node*>> pairs;
    for (int i = 0; i < count; ++i)
        for (int j : found[static_cast<std::size_t>(i)])
            pairs.emplace_back(in.nodes[static_cast<std::size_t>(i)], in.nodes[static_cast<std::size_t>(j)]);
    return pairs;
}

} // namespace

int Zone::directionKey(const geometry::Point& from, const geometry::Point& to, double* squaredDistance)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    if (squaredDistance)
        *squaredDistance = dx * dx + dy * dy;
    // The bin's position, read from the cheap angle; where that lies too
    // near a bin's edge to be sure of it, from atan2 itself, so that every
    // key is the one atan2 gives (the pairing asks millions of them).
    const double position = binPosition(cheapAngle(dy, dx));
    int key;
    if (std::isfinite(position) && std::floor(position - binMargin) == std::floor(position + binMargin))
        key = static_cast<int>(position);
    else
        key = static_cast<int>(static_cast<float>(binPosition(std::atan2(dy, dx))));
    return key == 6283 ? 0 : key;
}

void Zone::filterCollinearLinks(DirectionTable& table, const geometry::Point& from)
{
    if (table.size() < 2)
        return;
    std::vector<int> keys;
    for (const auto& entry : table)
        keys.push_back(entry.first);
    std::vector<int> marked;
    collinearKeys(
        keys, [&](int key) -> const geometry::Point& { return table.at(key).to; }, from, marked);
    for (int key : marked)
        table.erase(key);
}

bool Zone::groundStructureFits(eng::Project& project, double multiplier, double least, unsigned int target)
{
    const double available = static_cast<double>(platform::availableMemoryBytes());
    const auto* layout = dynamic_cast<const Project*>(&project);
    const bool gridOffsets = layout && layout->useGCD();
    // From the nodes the fill will make, edges and thin strips included,
    // whatever the slab's size.
    const auto bytes = [&](double m) {
        return groundStructureBytes(project.groundStructureNodeCount(m) + nodesMadeBeyond, gridOffsets);
    };
    const double needed = bytes(multiplier);
    if (!std::isfinite(multiplier) || !(needed > available))
        return true;
    constexpr double megabyte = 1024.0 * 1024.0;
    // No target gives a multiplier below the least.
    double low = std::min(multiplier, least);
    if (bytes(low) > available) {
        if (clf::Application::exists())
            clf::Application::instance()->output(
                QCoreApplication::translate("lo::Zone",
                                            "The target number of nodes %1 is refused: its ground structure needs up "
                                            "to %2 MB of memory, more than the %3 MB this process may take, even at "
                                            "the least node density of this outline.")
                    .arg(target)
                    .arg(std::ceil(needed / megabyte), 0, 'f', 0)
                    .arg(std::floor(available / megabyte), 0, 'f', 0));
        return false;
    }
    // The largest multiplier that fits, by halving the interval.
    double high = multiplier;
    for (int i = 0; i < 60; ++i) {
        const double middle = 0.5 * (low + high);
        (bytes(middle) <= available ? low : high) = middle;
    }
    const double largest = std::floor(project.targetOfMultiplier(low));
    if (clf::Application::exists())
        clf::Application::instance()->output(
            QCoreApplication::translate("lo::Zone",
                                        "The target number of nodes %1 is refused: its ground structure needs up "
                                        "to %2 MB of memory, more than the %3 MB this process may take. The "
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
        createGroundStructure();
    } else {
        createConnectionsNotFromPotentialConnectionList();
    }
}

struct Zone::PendingPairing {
    PairingInput in;
    // Per node its entries and what it threw, written by whichever thread took it.
    std::vector<std::vector<PotentialConnection*>> made;
    std::vector<std::exception_ptr> failures;
    // The next node to take.
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    // adjacentDistance() when the pairs were found.
    double threshold = 0.0;
    std::vector<std::pair<Node*, Node*>> firstPairs;
    // How many of them were made into connections.
    std::size_t connectionsMade = 0;
};

void Zone::createPotentialConnectionList() { fillList(false); }

void Zone::createGroundStructure()
{
    fillList(true);
    createConnectionsFromPotentialConnectionList();
}

namespace {

Zone::FillBeside fillBesideMode = Zone::FillBeside::WhereCoresAreFree;

} // namespace

void Zone::setFillBeside(FillBeside mode) { fillBesideMode = mode; }

void Zone::fillList(bool besideAllowed)
{
    settleGroundStructure();
    if (!pcl_ || !nodes_ || nodes_->count() == 0)
        return;
    const Project* project = Project::current();
    PairingInput in;
    in.gridOffsets = project && project->useGCD();
    // Checked again on the nodes the fill really made: an outline much
    // thinner than the node spacing can make far more than its target.
    if (pairingBytes(nodes_->count(), in.gridOffsets) > static_cast<double>(platform::availableMemoryBytes()))
        throw std::bad_alloc();
    const clf::BaseRegion* region = baseRegion();
    const long long n = region ? region->numPoints() : 0;
    const long long wanted = n > 1 ? n * (n - 1) / 2 : 0;
    // The solve ends here: it would run for minutes on a structure it
    // cannot hold.
    if (!pcl_->reserve(static_cast<std::size_t>(wanted)))
        throw std::bad_alloc();
    const double s = clf::BaseRegion::spacingScaleFactor();
    const geometry::Vector resolution = region ? region->resolution() : geometry::Vector();
    in.kx = resolution.x() != 0.0 ? s / resolution.x() : 0.0;
    in.ky = resolution.y() != 0.0 ? s / resolution.y() : 0.0;
    in.restricted = kind() == 3 && !isFilled();
    in.filter = Project::filterLinks();
    in.useGCD = useGCD_;
    in.maximumLength = maxConnectionLength_;
    in.limited = !clf::compareWithTolerance(maxConnectionLength_, ">=", noLimit);

    const int count = nodes_->count();
    // Read once per node, not per pair.
    in.nodes.resize(static_cast<std::size_t>(count));
    in.points.resize(in.nodes.size());
    in.interior.resize(in.nodes.size());
    for (int i = 0; i < count; ++i) {
        in.nodes[static_cast<std::size_t>(i)] = nodes_->at(i);
        in.points[static_cast<std::size_t>(i)] = &pointOf(nodes_->at(i));
        in.interior[static_cast<std::size_t>(i)] = isInterior(nodes_->at(i));
    }
    in.facet = connectionFacet(*this);
    // Grid offsets count whole steps along the rows of the grid the nodes
    // were laid on: a strip's grid runs along it, and each leg of a bent
    // strip has a grid of its own, whose nodes pair with another leg's by
    // direction instead.
    in.frame.assign(in.nodes.size(), -1);
    in.frameAxes = {{1.0, 0.0}};
    if (in.gridOffsets) {
        clf::ConcaveHandler* handler = in.facet ? in.facet->concaveHandler() : nullptr;
        const bool framed = handler && !handler->gridFrames().empty();
        if (framed) {
            in.frameAxes.clear();
            for (const clf::ConcaveHandler::GridFrame& grid : handler->gridFrames())
                in.frameAxes.emplace_back(grid.alongX, grid.alongY);
        }
        for (int i = 0; i < count; ++i)
            if (in.interior[static_cast<std::size_t>(i)])
                in.frame[static_cast<std::size_t>(i)] =
                    framed ? handler->gridFrameAt(in.points[static_cast<std::size_t>(i)]->x(),
                                                  in.points[static_cast<std::size_t>(i)]->y())
                           : 0;
    }

    const int threads = count >= parallelNodesFrom ? omp_get_max_threads() : 1;
    // The first programme needs the short connections alone, and the
    // optimiser solves it on one core: a 2D zone of many nodes finds those
    // first, in the order the list will hold them, and fills the list beside
    // the first programme's making and solve, on threads of low priority so
    // that these are not held up on a busy machine; whoever needs the list
    // first takes the nodes left. (Without adaptive adding every entry starts
    // the programme; with one thread nothing runs beside it.)
    const double threshold = project && !project->adaptiveConnectionAdding() ? noLimit : adjacentDistance();
    // Only where the cores are to be had and the memory allows both at once:
    // on a busy machine the fill beside the solve made the whole run slower.
    const bool finite = std::all_of(in.points.begin(), in.points.end(), [](const geometry::Point* point) {
        return std::isfinite(point->x()) && std::isfinite(point->y());
    });
    const bool beside = besideAllowed && fillBesideMode != FillBeside::Never && threads > 1 && kind() == 3 &&
                        threshold < noLimit && finite &&
                        (fillBesideMode == FillBeside::Always ||
                         (platform::idleProcessors() >= threads / 2 &&
                          static_cast<double>(platform::availableMemoryBytes()) >
                              2.0 * groundStructureBytes(count, in.gridOffsets)));
    if (beside) {
        auto job = std::make_shared<PendingPairing>();
        job->in = std::move(in);
        job->made.resize(job->in.nodes.size());
        job->failures.resize(job->in.nodes.size());
        job->threshold = threshold;
        job->firstPairs = shortPairs(*this, job->in, threads, threshold);
        pendingPairing_ = job;
        try {
            for (int k = 1; k < threads; ++k)
                job->workers.emplace_back([this, job, count] {
                    platform::lowerThreadPriority();
                    try {
                        PairingScratch scratch(count);
                        for (int i = job->next++; i < count; i = job->next++)
                            makeGroup(*this, job->in, i, scratch, job->made[static_cast<std::size_t>(i)],
                                      job->failures[static_cast<std::size_t>(i)]);
                    } catch (const std::bad_alloc&) {
                        // No room for the table: the nodes are left to the others.
                    }
                });
        } catch (const std::system_error&) {
            // Fewer threads: the nodes left are paired when the list is needed.
        }
        return;
    }
    std::vector<std::vector<PotentialConnection*>> made(in.nodes.size());
    std::vector<std::exception_ptr> failures(in.nodes.size());
    // Made before the workers start: nothing may throw out of them.
    std::vector<PairingScratch> scratches(static_cast<std::size_t>(threads), PairingScratch(count));
#pragma omp parallel num_threads(threads) if (threads > 1)
    {
        PairingScratch& scratch = scratches[static_cast<std::size_t>(omp_get_thread_num())];
#pragma omp for schedule(dynamic, 8)
        for (int i = 0; i < count; ++i)
            makeGroup(*this, in, i, scratch, made[static_cast<std::size_t>(i)],
                      failures[static_cast<std::size_t>(i)]);
    }
    adoptGroups(*pcl_, made, failures);
}

void Zone::awaitGroundStructure() const
{
    if (!pendingPairing_)
        return;
    const std::shared_ptr<PendingPairing> job = std::move(pendingPairing_);
    pendingPairing_.reset();
    const int count = static_cast<int>(job->in.nodes.size());
    auto* zone = const_cast<Zone*>(this);
    try {
        // The nodes left, at this thread's own priority and with its team.
        if (job->next.load() < count) {
            const int threads = count >= parallelNodesFrom ? omp_get_max_threads() : 1;
            std::vector<PairingScratch> scratches(static_cast<std::size_t>(threads), PairingScratch(count));
#pragma omp parallel num_threads(threads) if (threads > 1)
            {
                PairingScratch& scratch = scratches[static_cast<std::size_t>(omp_get_thread_num())];
                for (int i = job->next++; i < count; i = job->next++)
                    makeGroup(*zone, job->in, i, scratch, job->made[static_cast<std::size_t>(i)],
                              job->failures[static_cast<std::size_t>(i)]);
            }
        }
    } catch (...) {
        job->next = count;
        for (std::thread& worker : job->workers)
            worker.join();
        throw;
    }
    for (std::thread& worker : job->workers)
        worker.join();
    adoptGroups(*pcl_, job->made, job->failures);
    if (job->connectionsMade == 0)
        return;
    // The entries the first connections were made from leave the
    // candidates, as the list's own entries do when made into connections.
    using Pair = std::pair<Node*, Node*>;
    const auto before = [](const Pair& a, const Pair& b) {
        const std::less<Node*> less;
        return less(a.first, b.first) || (a.first == b.first && less(a.second, b.second));
    };
    std::vector<Pair> made(job->firstPairs.begin(),
                           job->firstPairs.begin() + static_cast<std::ptrdiff_t>(job->connectionsMade));
    std::sort(made.begin(), made.end(), before);
    const int size = pcl_->size();
    const auto entries = pcl_->begin();
    const double threshold = job->threshold;
#pragma omp parallel for schedule(dynamic, 4096) if (size >= parallelEntriesFrom)
    for (int i = 0; i < size; ++i) {
        PotentialConnection* potential = entries[i];
        if (potential && potential->isInitial(threshold) &&
            std::binary_search(made.begin(), made.end(), Pair(potential->startNode(), potential->endNode()), before))
            potential->clearNodes();
    }
}

void Zone::settleGroundStructure() noexcept
{
    if (!pendingPairing_)
        return;
    const std::shared_ptr<PendingPairing> job = std::move(pendingPairing_);
    pendingPairing_.reset();
    job->next = static_cast<int>(job->in.nodes.size());
    for (std::thread& worker : job->workers)
        worker.join();
    for (std::vector<PotentialConnection*>& group : job->made)
        for (PotentialConnection* entry : group)
            delete entry;
}

bool Zone::canConnect(Node* a, Node* b)
{
    awaitGroundStructure();
    if (!a || !b || !pcl_ || !admits(*this, connectionFacet(*this), a, b))
        return false;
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
    // A connection's failure ends the solve, as the programme would lack it.
    const auto addConnection = [this](PotentialConnection* potential) {
        try {
            Connection* connection = createConnection(potential);
            connections_->add(connection);
            connection->addToProblem();
            potential->clearNodes();
            return true;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& exception) {
            if (clf::Application::exists())
                clf::Application::instance()->showException(exception);
            throw clf::Exception("Solver terminated due to error!", 0, 0);
        } catch (...) {
            CLF_INTERNAL_ERROR(QStringLiteral("Job terminating as memory cannot store Connections bigger than %1 "
                                              "members\a")
                                   .arg(connections_->count()));
            return false;
        }
    };
    // While the list is filled on the workers, from the pairs found for it.
    PendingPairing* pending = pendingPairing_.get();
    if (pending && pending->connectionsMade == 0 && pending->threshold == threshold) {
        for (const std::pair<Node*, Node*>& pair : pending->firstPairs) {
            if (cancelled())
                return;
            PotentialConnection potential(pair.first, pair.second);
            ++pending->connectionsMade;
            if (!addConnection(&potential))
                break;
        }
        return;
    }
    awaitGroundStructure();
    // Which candidates start the programme, asked of millions on the workers
    // (each only reads its nodes); the connections are then made in order.
    const int count = pcl_->size();
    const auto entries = pcl_->begin();
    std::vector<char> initial(static_cast<std::size_t>(count));
#pragma omp parallel for schedule(dynamic, 4096) if (count >= parallelEntriesFrom)
    for (int i = 0; i < count; ++i) {
        const PotentialConnection* potential = entries[i];
        initial[static_cast<std::size_t>(i)] = potential && potential->isInitial(threshold);
    }
    for (int i = 0; i < count; ++i) {
        if (cancelled())
            return;
        if (initial[static_cast<std::size_t>(i)] && !addConnection(entries[i]))
            break;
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
