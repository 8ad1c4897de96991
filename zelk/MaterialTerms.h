#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace lo {
class Connection;
class Node;
class PotentialConnection;
} // namespace lo
namespace mpl {
class Constraint;
class Variable;
} // namespace mpl

namespace zelk {

class Material;

// What the criteria's programme terms and checks share: the project's
// simplification factor, the work equation of each problem with its
// material factor, plastic columns with their sign in a vover line's row,
// and a refusal that names the definition once per matrix. A criterion
// keeps one, so that a broken definition is reported once per solve and
// not for each of its vover lines.
class MaterialTerms
{
public:
    // A problem's work equation and the factor its capacities are divided by.
    using WorkRows = std::vector<std::pair<mpl::Constraint*, double>>;

    // The current project's simplification factor; 0 without a project.
    static double simplificationFactor();
    // Whether the connection is a vover line (MaterialHooks).
    static bool isVoverLine(const lo::Connection* connection);
    static bool isPotentialVoverLine(const lo::PotentialConnection* potential);
    // Adds to the three values what the current solution puts on a potential
    // vover line; false for any other potential connection.
    static bool resultants(const lo::PotentialConnection* potential, double& moment, double& torque, double& shear);
    // The distance in plan between the two nodes' positions.
    static double planDistance(const lo::Node* start, const lo::Node* end);
    // A column of the live matrix, bounds 0 and infinity, in every problem,
    // with the sign as its coefficient in the row.
    static mpl::Variable* addPlasticColumn(mpl::Constraint* row, double sign);

    // The work equations of the live matrix's problems, in order, each with
    // the material's factor for its load case (times the programme's cost
    // scale, dlo::Zone::costScale). False, with an internal-error
    // line, when the factor list is shorter than the problems or one of its
    // entries is not a positive number: the vover line then gets no terms.
    bool workRows(const Material& material, WorkRows& rows);
    // The internal-error line naming the material's definition, written
    // once for each matrix; the vover line gets no terms.
    void refuse(const Material& material, const QString& reason);

private:
    int reportedGeneration_ = 0;
};

} // namespace zelk
