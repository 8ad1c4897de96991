#pragma once

#include <cmath>

namespace mpl {

// Outcomes of a solve, stored whole in a problem's status. The adaptive
// loop reads Unbounded as an unstable slab and Infeasible as a locked one.
enum ProblemStatus {
    NotSolved = 0,
    Optimal = 1,
    Unbounded = 2,
    Infeasible = 4,
    // Abandoned or at the iteration limit.
    SolverError = 8,
    // Terminated: the user stopped it or the iteration limit of the loop.
    StoppedByUser = 16,
    // Stalled near a solution.
    NearOptimal = 32,
    // Out of space.
    SolutionInfoFailed = 64,
    // A retry after rescaling the loads; the adaptive loop's own, never a
    // back-end's.
    Rescaled = 128,
    // No verdict: a point short of verified, or a solve stopped at the
    // optimiser layer's work limit.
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
    // The factor that scales the objective to the caller's answer: a factor
    // times 2 to an exponent (the caller's power of two), so that an answer
    // among the subnormal numbers is rounded once, at its own size. As one
    // number the factor, smaller than the answer by the objective, would be
    // a subnormal of fewer digits than the answer.
    double scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(double factor, int exponent = 0)
    {
        factor_ = factor;
        exponent_ = exponent;
        scaleFactor_ = std::ldexp(factor, exponent);
    }
    // An objective of the programme in the caller's units.
    double scaled(double objective) const { return std::ldexp(objective * factor_, exponent_); }
    // The same in the wider range of a long double, for the size of an
    // answer beyond the doubles'.
    long double scaledWide(double objective) const
    {
        return std::ldexp(static_cast<long double>(objective) * factor_, exponent_);
    }
    // The smallest scaled objective taken as an answer: below it the
    // duality gap is not judged. The caller's, since it depends on the slab.
    double smallestAnswer() const { return smallestAnswer_; }
    void setSmallestAnswer(double value) { smallestAnswer_ = value; }
    // The factor the back-ends' duals and reduced costs are multiplied by as
    // they are stored: the caller divided its programme's costs by it.
    double dualScale() const { return dualScale_; }
    void setDualScale(double factor) { dualScale_ = factor; }
    // The answer's own unit in the caller's terms (the capacities' terms over
    // the loads' work): an answer out of all proportion is judged in it too.
    double answerUnit() const { return answerUnit_; }
    void setAnswerUnit(double unit) { answerUnit_ = unit; }

private:
    double objectiveValue_ = 0.0;
    int status_ = NotSolved;
    double scaleFactor_ = 1.0;
    double factor_ = 1.0;
    int exponent_ = 0;
    double smallestAnswer_ = 1e-6;
    double dualScale_ = 1.0;
    double answerUnit_ = 1.0;
};

} // namespace mpl
