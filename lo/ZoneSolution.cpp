// The solution handed to the zone's connections, and the guarded access to
// its potential-connection list.
#include "lo/Zone.h"

#include "lo/Connection.h"
#include "lo/PCL.h"

#include "mpl/Matrix.h"
#include "mpl/Problem.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include "clfbase/InternalError.h"

namespace lo {

namespace {

// Optimal, or stopped as slow but usable.
bool solvedProblem()
{
    const mpl::Problem* problem = mpl::Matrix::currentProblem();
    const int status = problem ? problem->status() : 0;
    return status == 1 || status == 32;
}

} // namespace

PCL* Zone::fullGroundStructure() const
{
    if (!ult::Solver::instance()->useConnectivityList()) {
        CLF_INTERNAL_ERROR(QStringLiteral("PCL should not be accessed when the solver set useConnectivityList to false"));
        return nullptr;
    }
    awaitGroundStructure();
    return pcl_;
}

void Zone::readSolution()
{
    if (!connections_)
        return;
    const bool ok = solvedProblem();
    // A model test may run without the layer's settings: no refinement then.
    auto* settings = dynamic_cast<ult::Settings*>(clf::BaseSettings::instance());
    const bool dropLines = settings && settings->adaptiveProblemRefinement();
    const bool final = ult::Solver::instance()->isFinalSolution();
    for (int i = 0; i < connections_->count(); ++i) {
        Connection* connection = connections_->at(i);
        if (!connection)
            continue;
        // The rounds' lines only stand for the solve in progress: the final
        // result replaces them, so none outlives the solve.
        if (dropLines || final)
            connection->removeLine();
        const bool common = connection->hasCommonZone();
        const bool active = ok && connection->isActive(false);
        connection->clearResultShape();
        if (final) {
            if (active || common)
                connection->buildResultGeometry();
        } else if (active) {
            connection->showLine();
        }
        connection->updateResultDisplay();
    }
}

} // namespace lo
