// The zone's side of the adaptive solve: the largest violation, the
// violators, removing a connection's variables and the reset.
#include "lo/Zone.h"

#include "lo/CViolator.h"
#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PCViolator.h"
#include "lo/PotentialConnection.h"

#include "ult/CalculationPoint.h"
#include "ult/ChecksOfOneAnswer.h"
#include "ult/Project.h"
#include "ult/Solver.h"
#include "ult/Violator.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"

#include <omp.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace lo {

namespace {

// What one thread found over its chunks of the list. Nothing here is shared
// while the loop runs.
struct BlockResult {
    double maximum = -std::numeric_limits<double>::infinity();
    // (index, violation) of the entries above the floor, in index order.
    std::vector<std::pair<int, double>> violated;
    int failedIndex = -1;
    std::string error;
    // An allocation failed on the worker: the solve ends out of memory.
    bool outOfMemory = false;
};

// Shorter lists are checked on one thread: waking the workers costs more than
// they gain on a few thousand entries.
const int parallelFrom = 4096;

bool byIndex(const std::pair<int, double>& a, const std::pair<int, double>& b)
{
    return a.first < b.first;
}

bool usesConnectivityList()
{
    return ult::Solver::instance()->useConnectivityList();
}

} // namespace

// The list's violations in parallel: one region, the default thread count,
// chunks handed out as threads come free (on a busy machine a thread that was
// set aside would keep the others waiting at the end of static blocks). Every
// iteration only reads; the chunks are combined afterwards in index order, so
// the outcome does not depend on the thread count. While the checks share
// one answer, what the last check under the same scope found above a floor
// no higher is read again.
const Zone::ListCheck& Zone::checkList(double floor, const char* otherError)
{
    awaitGroundStructure();
    const long scope = ult::ChecksOfOneAnswer::current();
    const int n = pcl_->size();
    if (scope != 0 && listCheck_.scope == scope && listCheck_.list == pcl_ && listCheck_.size == n &&
        listCheck_.floor <= floor)
        return listCheck_;
    listCheck_ = ListCheck();
    // Read in place: a copy of a list of millions would be a serial step.
    const auto entries = pcl_->begin();
    const std::vector<PhysicalDefinition*> definitions = PotentialConnection::layoutDefinitions(this);
    // Made before the workers start: nothing may throw out of them.
    std::vector<BlockResult> blocks(static_cast<std::size_t>(omp_get_max_threads()));
#pragma omp parallel if (n >= parallelFrom)
    {
        BlockResult& own = blocks[static_cast<std::size_t>(omp_get_thread_num())];
#pragma omp for schedule(dynamic, 1024)
        for (int i = 0; i < n; ++i) {
            double v = 0.0;
            try {
                v = entries[i]->violation(definitions);
                if (v > floor)
                    own.violated.emplace_back(i, v);
            } catch (const std::bad_alloc&) {
                own.outOfMemory = true;
            } catch (const clf::Exception& exception) {
                own.failedIndex = i;
                own.error = exception.message();
            } catch (const std::exception& exception) {
                own.failedIndex = i;
                own.error = exception.what();
            } catch (...) {
                own.failedIndex = i;
                own.error = otherError;
            }
            if (v > own.maximum)
                own.maximum = v;
        }
    }
    ListCheck found;
    found.maximum = -std::numeric_limits<double>::infinity();
    for (BlockResult& block : blocks) {
        if (block.outOfMemory)
            throw std::bad_alloc();
        found.maximum = std::max(found.maximum, block.maximum);
        // The order must not rest on how the chunks were handed out.
        if (!std::is_sorted(block.violated.begin(), block.violated.end(), byIndex))
            std::sort(block.violated.begin(), block.violated.end(), byIndex);
        const auto middle = static_cast<std::ptrdiff_t>(found.violated.size());
        found.violated.insert(found.violated.end(), block.violated.begin(), block.violated.end());
        std::inplace_merge(found.violated.begin(), found.violated.begin() + middle, found.violated.end(), byIndex);
        if (block.failedIndex > found.failedIndex) {
            found.failedIndex = block.failedIndex;
            found.error = block.error;
        }
    }
    found.scope = scope;
    found.list = pcl_;
    found.size = n;
    found.floor = floor;
    listCheck_ = std::move(found);
    return listCheck_;
}

void Zone::computeMaxViolation()
{
    awaitGroundStructure();
    ult::Project* project = ult::Project::current();
    double m = project ? project->maxViolation() : 0.0;
    const ListCheck* found = nullptr;
    if (usesConnectivityList() && kind() == 3 && pcl_ && pcl_->size() > 0) {
        // The round's collection after it reads the violated entries.
        const double floor = ult::ChecksOfOneAnswer::current() != 0 ? 1.0 : std::numeric_limits<double>::infinity();
        found = &checkList(floor, "Find max violation error!");
        m = std::max(m, found->maximum);
    }
    if (connections_)
        for (int i = 0; i < connections_->count(); ++i)
            if (Connection* connection = connections_->at(i))
                m = std::max(m, connection->violation());
    if (project)
        project->setMaxViolation(m);
    if (found && found->failedIndex >= 0)
        throw clf::Exception(found->error.c_str(), -1, 0);
}

void Zone::updateViolationList(double threshold)
{
    awaitGroundStructure();
    ult::Project* project = ult::Project::current();
    double m = project ? project->maxViolation() : 0.0;
    const ListCheck* found = nullptr;
    if (!usesConnectivityList()) {
        CLF_INTERNAL_ERROR(QStringLiteral("Adaptive connection adding not yet programmed for problems which don't "
                                          "use a Potential Connection List (PCL)"));
    } else if (pcl_ && pcl_->size() > 0) {
        // The round's lower thresholds after it read the violated entries.
        const double floor = ult::ChecksOfOneAnswer::current() != 0 ? std::min(threshold, 1.0) : threshold;
        found = &checkList(floor, "Update violation error!");
        m = std::max(m, found->maximum);
        const auto entries = pcl_->begin();
        for (const auto& [index, v] : found->violated)
            if (v > threshold)
                ult::violatorList->push_back(new PCViolator(entries[index], v));
    }
    if (connections_)
        for (int i = 0; i < connections_->count(); ++i) {
            Connection* connection = connections_->at(i);
            if (!connection)
                continue;
            const double v = connection->violation();
            m = std::max(m, v);
            if (v > threshold)
                ult::violatorList->push_back(new CViolator(connection, v));
        }
    if (project)
        project->setMaxViolation(m);
    if (found && found->failedIndex >= 0)
        throw clf::Exception(found->error.c_str(), -1, 0);
}

void Zone::removeConnectionVariables(Connection* connection)
{
    const ult::Project* project = ult::Project::current();
    if (!connection || !project || project->numLoadCases() == 0)
        return;
    connection->removeVariables();
}

void Zone::reset()
{
    // The connections go first: they refer to nodes the base reset releases.
    if (connections_)
        connections_->deleteAll();
    ult::Zone::reset();
    if (nodes_)
        nodes_->clear();
    if (extraCalculationPoints_)
        extraCalculationPoints_->clear();
}

} // namespace lo
