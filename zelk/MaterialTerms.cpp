/*
 * Gives the criteria shared steps for building a vover line's programme terms and for checking
 * one. Questions about a connection go to MaterialHooks, while rows and columns go through the
 * single ult::Matrix instance. workRows pairs work equations with factors and ends in refuse when
 * a factor is unusable; refuse keeps the only state, the matrix generation last reported.
 */
#include "zelk/MaterialTerms.h"

#include "zelk/CheckSnapshot.h"
#include "zelk/Material.h"
#include "zelk/MaterialHooks.h"

#include "dlo/Zone.h"
#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/Project.h"
#include "ult/Matrix.h"

#include "mpl/Problem.h"

#include "clfbase/InternalError.h"

#include <cmath>

namespace zelk {

double MaterialTerms::simplificationFactor()
{
    // Asked for every line of a check: read from its snapshot without a cast.
    if (const CheckSnapshot* snapshot = CheckSnapshot::current())
        return snapshot->simplificationFactor();
    const lo::Project* project = lo::Project::current();
    return project ? project->simplificationFactor() : 0.0;
}

bool MaterialTerms::isVoverLine(const lo::Connection* connection)
{
    return connection && MaterialHooks::instance().isVoverLine(*connection);
}

bool MaterialTerms::resultants(const lo::PotentialConnection* potential, double& moment, double& torque,
                               double& shear)
{
    if (!isPotentialVoverLine(potential))
        return false;
    MaterialHooks::instance().resultants(*potential, moment, torque, shear);
    return true;
}

bool MaterialTerms::isPotentialVoverLine(const lo::PotentialConnection* potential)
{
    return potential && MaterialHooks::instance().isPotentialVoverLine(*potential);
}

double MaterialTerms::planDistance(const lo::Node* start, const lo::Node* end)
{
    if (!start || !end)
        return 0.0;
    return std::hypot(end->x() - start->x(), end->y() - start->y());
}

mpl::Variable* MaterialTerms::addPlasticColumn(mpl::Constraint* row, double sign)
{
    ult::Matrix* matrix = ult::Matrix::instance();
    mpl::Variable* column = matrix->addVariable(0.0, mpl::infinity, 0, true);
    matrix->addCoefficient(column, row, sign);
    return column;
}

// Problem i takes factor i, so surplus factors are ignored while a shorter list is refused. On a
// bad factor the rows gathered so far stay in the list, so the caller must go by the result and
// not by the rows.
bool MaterialTerms::workRows(const Material& material, WorkRows& rows)
{
    rows.clear();
    ult::Matrix* matrix = ult::Matrix::instance();
    const std::vector<mpl::Problem*>& problems = matrix->problems();
    const std::vector<double>& factors = material.materialFactors();
    if (factors.size() < problems.size()) {
        refuse(material,
               QStringLiteral("%1 material factors for %2 load cases").arg(factors.size()).arg(problems.size()));
        return false;
    }
    for (size_t i = 0; i < problems.size(); ++i) {
        const double factor = factors[i];
        if (!std::isfinite(factor) || factor <= 0.0) {
            refuse(material, QStringLiteral("material factor %1 of load case %2").arg(factor).arg(i + 1));
            return false;
        }
        // Callers divide capacities by this product, which brings the cost scale into the
        // coefficients along with the material factor.
        rows.emplace_back(matrix->workEquation(problems[i]), factor * dlo::Zone::costScale);
    }
    return true;
}

void MaterialTerms::refuse(const Material& material, const QString& reason)
{
    const int generation = ult::Matrix::instance()->generation();
    // The reason is not compared: once a generation has been reported, a later refusal for another
    // reason stays silent until the matrix changes generation.
    if (generation == reportedGeneration_)
        return;
    reportedGeneration_ = generation;
    CLF_INTERNAL_ERROR(QStringLiteral("Structural definition \"%1\": %2; its vover lines get no terms")
                           .arg(material.name().toQString(), reason));
}

} // namespace zelk
