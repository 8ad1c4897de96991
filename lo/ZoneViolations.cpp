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
#include "ult/Project.h"
#include "ult/Solver.h"
#include "ult/Violator.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"

#include <omp.h>

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace lo {

namespace {

// What one thread found over its block of the list. Nothing here is shared
// while the loop runs.
struct BlockResult {
    double maximum = 0.0;
    // (index, violation) of the entries above the threshold, in index order.
    std::vector<std::pair<int, double>> violators;
    int failedIndex = -1;
    std::string error;
    // An allocation failed on the worker: the solve ends out of memory.
    bool outOfMemory = false;
};

// Shorter lists are checked on one thread: waking the workers costs more than
// they gain on a few thousand entries.
const int parallelFrom = 4096;

// The list's violations in parallel: one region, the default thread count,
// chunks handed out as threads come free (on a busy machine a thread that was
// set aside would keep the others waiting at the end of static blocks). Every
// iteration only reads; the chunks are combined afterwards in index order, so
// the outcome does not depend on the thread count.
BlockResult checkList(const Zone& zone, const PCL& list, double start, bool collect, double threshold,
                      const char* otherError)
{
    // Read in place: a copy of a list of millions would be a serial step.
    const auto entries = list.begin();
    const std::vector<PhysicalDefinition*> definitions = PotentialConnection::layoutDefinitions(&zone);
    const int n = list.size();
    // Made before the workers start: nothing may throw out of them.
    std::vector<BlockResult> blocks(static_cast<std::size_t>(omp_get_max_threads()));
#pragma omp parallel if (n >= parallelFrom)
    {
        BlockResult& own = blocks[static_cast<std::size_t>(omp_get_thread_num())];
        own.maximum = start;
#pragma omp for schedule(dynamic, 1024)
        for (int i = 0; i < n; ++i) {
            double v = 0.0;
            try {
                v = entries[i]->violation(definitions);
                if (collect && v > threshold)
                    own.violators.emplace_back(i, v);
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
    BlockResult all;
    all.maximum = start;
    for (BlockResult& block : blocks) {
        if (block.outOfMemory)
            throw std::bad_alloc();
        all.maximum = std::max(all.maximum, block.maximum);
        all.violators.insert(all.violators.end(), block.violators.begin(), block.violators.end());
        if (block.failedIndex > all.failedIndex) {
            all.failedIndex = block.failedIndex;
            all.error = block.error;
        }
    }
    // The order must not rest on how the chunks were handed out.
    std::stable_sort(all.violators.begin(), all.violators.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

bool usesConnectivityList()
{
    return ult::Solver::instance()->useConnectivityList();
}

} // namespace

void Zone::computeMaxViolation()
{
    ult::Project* project = ult::Project::current();
    double m = project ? project->maxViolation() : 0.0;
    BlockResult found;
    if (usesConnectivityList() && kind() == 3 && pcl_ && pcl_->size() > 0) {
        found = checkList(*this, *pcl_, m, false, 0.0, "Find max violation error!");
        m = found.maximum;
    }
    if (connections_)
        for (int i = 0; i < connections_->count(); ++i)
            if (Connection* connection = connections_->at(i))
                m = std::max(m, connection->violation());
    if (project)
        project->setMaxViolation(m);
    if (found.failedIndex >= 0)
        throw clf::Exception(found.error.c_str(), -1, 0);
}

void Zone::updateViolationList(double threshold)
{
    ult::Project* project = ult::Project::current();
    double m = project ? project->maxViolation() : 0.0;
    BlockResult found;
    if (!usesConnectivityList()) {
        CLF_INTERNAL_ERROR(QStringLiteral("Adaptive connection adding not yet programmed for problems which don't "
                                          "use a Potential Connection List (PCL)"));
    } else if (pcl_ && pcl_->size() > 0) {
        found = checkList(*this, *pcl_, m, true, threshold, "Update violation error!");
        m = found.maximum;
        const auto entries = pcl_->begin();
        for (const auto& [index, v] : found.violators)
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
    if (found.failedIndex >= 0)
        throw clf::Exception(found.error.c_str(), -1, 0);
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
