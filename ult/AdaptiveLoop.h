#pragma once

#include "ult/RetryPolicy.h"

#include "mpl/Problem.h"

#include <QElapsedTimer>
#include <QString>

#include <optional>

namespace eng {
class Iteration;
class Solution;
struct StrengthStatus;
} // namespace eng

namespace ult {

class LoadCase;
class Matrix;
class Project;
class SolveObserver;
class Solver;

// The rounds of one load case in one geometry pass: solve, measure the
// violations, add the most violated potential connections under a threshold
// that tightens each round, a filtering pass when the project asks for one,
// and stop when nothing is violated, the retries are spent, the round limit
// is reached or the user cancels. Rows go to the solver's table operations.
class AdaptiveLoop {
public:
    // What every pass of one solve shares.
    struct Options {
        bool compact = true;
        // Factor on strength (else factor loads).
        bool strength = false;
        // A filtering pass may follow a converged loop.
        bool useFilter = false;
        double maxIterations = 100.0;
        double memberAddRatio = 0.2;
    };

    AdaptiveLoop(Solver& solver, Project& project, eng::Solution& solution, SolveObserver& observer,
                 LoadCase& loadCase, int scenario, const Options& options);

    // Runs the rounds; lastStatus is the scenario's status after its previous pass.
    void run(int lastStatus);

    // The last round's status and load factor, and the scenario's last record.
    int status() const { return status_; }
    double value() const { return value_; }
    eng::Iteration* iteration() const { return iteration_; }

private:
    enum class Next { Round, Stop };

    // One round; Stop ends the pass.
    Next round(int lastStatus);
    // Solves and records the round: status, value and iteration.
    void solve();
    // A usable solve (or any when factoring strengths): add the violators.
    Next adaptiveStep();
    // Collects the violators under a threshold lowered until enough are found.
    void collectViolators();
    void applyViolators();
    // The counted round's progress cells and status-bar text, then the read-back and a redraw.
    void reportRound(const eng::StrengthStatus& record);
    // A failed solve: a retry or the end.
    Next failureStep();
    // The round limit or a cancel: the scenario is terminated.
    bool terminated();
    // The factor on strength the search ended with, as a row of its own.
    void recordStrengthResult();
    QString roundText() const;

    Solver& solver_;
    Project& project_;
    eng::Solution& solution_;
    SolveObserver& observer_;
    LoadCase& loadCase_;
    Matrix& matrix_;
    const int scenario_;
    const Options options_;
    const QString name_;
    const QString factorSetName_;

    std::optional<RetryPolicy> retries_;
    QElapsedTimer stopwatch_;
    double threshold_ = 1e99;
    int round_ = 1;
    int addCount_ = 0;
    bool filtering_ = false;
    int columnsBefore_ = 0;
    int rowsBefore_ = 0;
    int status_ = mpl::NotSolved;
    // The last solve's answer is a number that keeps its digits.
    bool answerHeld_ = true;
    double value_ = 0.0;
    eng::Iteration* iteration_ = nullptr;
};

} // namespace ult
