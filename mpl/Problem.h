#pragma once

namespace mpl {

// Outcomes of a solve, stored whole in a problem's status.
enum ProblemStatus {
    NotSolved = 0,
    Optimal = 1,
    Unbounded = 2,
    Infeasible = 4,
    SolverError = 8,
    StoppedByUser = 16,
    NearOptimal = 32,
    SolutionInfoFailed = 64,
    UnknownStatus = 256
};

// One problem (load case) of a matrix: its own objective value, status and
// scale factor; columns and rows keep the rest of its solution.
class Problem {
public:
    Problem() = default;
    virtual ~Problem();

    double objectiveValue() const { return objectiveValue_; }
    void setObjectiveValue(double value) { objectiveValue_ = value; }
    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }
    double scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(double factor) { scaleFactor_ = factor; }

private:
    double objectiveValue_ = 0.0;
    int status_ = NotSolved;
    double scaleFactor_ = 1.0;
};

} // namespace mpl
