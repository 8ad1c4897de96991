#include "ult/AdaptiveLoop.h"

#include "ult/ChecksOfOneAnswer.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Project.h"
#include "ult/SolveObserver.h"
#include "ult/Solver.h"
#include "ult/Violator.h"

#include "eng/Iteration.h"
#include "eng/Solution.h"
#include "eng/Zone.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ult {

namespace {

constexpr double smallestThreshold = 1.000001;
constexpr double tightening = 0.85;

// The smallest magnitude that keeps six significant digits: a subnormal
// of 20 bits. An answer below it has lost the digits it is given with,
// whatever the programme's optimum (the answer is rounded once, at its
// own size: mpl::Problem::scaled).
const double smallestHeldMagnitude = std::ldexp(1.0, -1054);

// Whether a number other than 0 keeps its digits as a double.
bool holdsDigits(double value)
{
    return std::isfinite(value) && std::fabs(value) >= smallestHeldMagnitude;
}

// A threshold never below the floor; an unmeasurable one (a violation
// without bound) drops to the floor, or tightening it would never end.
double thresholdOf(double value)
{
    return std::isfinite(value) ? std::max(value, smallestThreshold) : smallestThreshold;
}

void clearViolators()
{
    for (Violator* violator : *violatorList)
        delete violator;
    violatorList->clear();
}

} // namespace

AdaptiveLoop::AdaptiveLoop(Solver& solver, Project& project, eng::Solution& solution, SolveObserver& observer,
                           LoadCase& loadCase, int scenario, const Options& options)
    : solver_(solver)
    , project_(project)
    , solution_(solution)
    , observer_(observer)
    , loadCase_(loadCase)
    , matrix_(*Matrix::instance())
    , scenario_(scenario)
    , options_(options)
    , name_(loadCase.name().toQString())
    , factorSetName_(loadCase.factorSetName().toQString())
{
}

void AdaptiveLoop::run(int lastStatus)
{
    project_.setMaxViolation(0.0);
    // At least one violator per round, or the same programme would be
    // solved again until the round limit.
    addCount_ = std::max(1, static_cast<int>(project_.numberOfConnections() * options_.memberAddRatio));
    stopwatch_.start();
    if (options_.strength) {
        // The zones may still hold the last factor of an earlier solve.
        project_.setScaleFactor(1.0);
        project_.forEachZone(&eng::Zone::scaleFactorChanged);
        project_.startStrengthSearch();
    }
    retries_.emplace(project_, matrix_, RetryPolicy::limitFor(project_.solveType()));
    solver_.setPendingRescales(0);

    while (round(lastStatus) == Next::Round) {
    }
    if (options_.strength && status_ != mpl::StoppedByUser && iteration_)
        recordStrengthResult();
}

AdaptiveLoop::Next AdaptiveLoop::round(int lastStatus)
{
    violatorList->clear();
    columnsBefore_ = matrix_.variableCount();
    rowsBefore_ = matrix_.constraintCount();
    if (filtering_) {
        Solver::connectionsChanged = false;
        project_.forEachZone(&eng::Zone::rebuildConnections);
        if (!Solver::connectionsChanged && lastStatus == mpl::Optimal && project_.maxViolation() <= smallestThreshold)
            return Next::Stop;
    }
    solver_.outputRowStart(options_.compact, scenario_, name_, factorSetName_, roundText(), columnsBefore_,
                           rowsBefore_);
    solve();
    const bool usable = retries_->accepts(status_);
    const Next next = options_.strength || usable ? adaptiveStep() : failureStep();
    if (next == Next::Stop || terminated())
        return Next::Stop;
    return Next::Round;
}

void AdaptiveLoop::solve()
{
    matrix_.iterationNumber = round_;
    const double objective = project_.solveMatrix();
    mpl::Problem* problem = loadCase_.problem();
    status_ = problem ? problem->status() : mpl::NotSolved;
    // A load factor out of all proportion is a failure, whatever the back-end
    // says: beyond the bounds both as it stands and in its own unit (the
    // capacities' terms over the loads' work), so that a slab of capacities
    // 1e12 or of loads 1e-12 is neither unstable nor locked.
    const double unit = problem ? problem->answerUnit() : 1.0;
    // The programme solved, but its answer scaled back to the slab's units
    // underflows to 0 (or overflows): no retry changes the answer, and every
    // round would be "optimal" at the same 0.
    answerHeld_ = !(status_ == mpl::Optimal && problem && problem->objectiveValue() != 0.0 &&
                    std::isfinite(problem->objectiveValue()) && !holdsDigits(objective));
    if (!answerHeld_) {
        status_ = mpl::UnknownStatus;
        problem->setStatus(mpl::UnknownStatus);
        const long double size = std::fabs(problem->scaledWide(problem->objectiveValue()));
        if (size > std::numeric_limits<double>::max())
            solver_.refuseScenario(scenario_, Solver::tr("the answer is too large to hold: of the order of %1, "
                                                         "where no number lies beyond 1.8e+308 (give the "
                                                         "capacities smaller values or the loads larger ones)")
                                                  .arg(Solver::sizeText(size)));
    } else if (status_ == mpl::Optimal && objective < problem->smallestAnswer()) {
        status_ = mpl::Unbounded;
        problem->setStatus(mpl::Unbounded);
    } else if (status_ == mpl::Optimal && objective > std::max(Solver::largestLoadFactor,
                                                               Solver::largestLoadFactor * unit)) {
        status_ = mpl::Infeasible;
        problem->setStatus(mpl::Infeasible);
    }
    value_ = project_.adjustResult(objective);

    iteration_ = solution_.appendIteration(scenario_);
    iteration_->setUpperBound(value_);
    iteration_->setSolveStatus(status_);
    iteration_->setStrengthFactor(project_.strengthFactor());
}

AdaptiveLoop::Next AdaptiveLoop::adaptiveStep()
{
    eng::StrengthStatus record;
    {
        // The round's checks read the one answer: the ground structure is
        // measured once.
        const ChecksOfOneAnswer oneAnswer;
        if (round_ == 1)
            threshold_ = project_.computeMaxViolation(iteration_);
        threshold_ *= tightening;
        violationThreshold = thresholdOf(threshold_);
        observer_.processEvents();
        project_.collectViolators(iteration_);
        record = iteration_->statusRecord();
        // The search for the factor on strength may have changed the status.
        status_ = iteration_->solveStatus();
        solver_.outputIterationValues(options_.compact, value_, record.factor, status_, record.status,
                                      record.message, false);
        collectViolators();
    }
    threshold_ = violationThreshold;
    bool continuing = !violatorList->empty();
    if (violatorList->empty()) {
        // Not a round: no progress cells, no read-back.
        if (retries_->distrustNextSlowResult(status_))
            return Next::Round;
        if (retries_->presetAfterUncertainConvergence(status_, filtering_))
            continuing = true;
    }
    if (!violatorList->empty() && filtering_ && status_ == mpl::Optimal)
        continuing = continuing && project_.filterPassAllowed();
    observer_.processEvents();
    if (continuing)
        applyViolators();
    clearViolators();
    reportRound(record);
    if (!continuing && !filtering_ && options_.useFilter) {
        filtering_ = true;
        continuing = true;
        retries_->restartForFiltering();
    }
    return continuing ? Next::Round : Next::Stop;
}

void AdaptiveLoop::collectViolators()
{
    if (violatorList->empty() && violationThreshold > smallestThreshold) {
        violationThreshold = thresholdOf(project_.maxViolation() * tightening);
        project_.collectViolators(iteration_);
    }
    while (static_cast<int>(violatorList->size()) < addCount_ && violationThreshold > smallestThreshold) {
        clearViolators();
        violationThreshold = thresholdOf(violationThreshold * tightening);
        project_.collectViolators(iteration_);
    }
}

void AdaptiveLoop::applyViolators()
{
    Violator::sortList(*violatorList);
    const int count = std::min(addCount_, static_cast<int>(violatorList->size()));
    for (int k = 0; k < count; ++k)
        (*violatorList)[k]->apply();
}

void AdaptiveLoop::reportRound(const eng::StrengthStatus& record)
{
    const int addedColumns = matrix_.variableCount() - columnsBefore_;
    const int addedRows = matrix_.constraintCount() - rowsBefore_;
    const double seconds = stopwatch_.restart() / 1000.0;
    const double violationPercent = (project_.recordedViolation() - 1.0) * 100.0;
    if (options_.compact)
        observer_.showProgress([&] {
            return solver_.table().progressText(options_.strength, scenario_, round_, value_, status_, record.factor,
                                                record.status, record.message);
        });
    if (!filtering_ || project_.filterPassAllowed())
        solver_.outputIterationProgress(options_.compact, violationPercent, addedColumns, addedRows, seconds);
    ++round_;
    if (status_ == mpl::Optimal)
        project_.readSolution();
    observer_.redraw();
}

AdaptiveLoop::Next AdaptiveLoop::failureStep()
{
    switch (answerHeld_ ? retries_->onFailure(status_) : RetryPolicy::Decision::GiveUp) {
    case RetryPolicy::Decision::Rescaled:
        solver_.outputIterationValues(options_.compact, value_, project_.strengthFactor(), mpl::Rescaled,
                                      eng::StrengthStatus::SearchGoesOn, QString(), false);
        return Next::Round;
    case RetryPolicy::Decision::PresetChanged:
        return Next::Round;
    case RetryPolicy::Decision::GiveUp:
        break;
    }
    solver_.outputIterationValues(options_.compact, value_, project_.strengthFactor(), status_,
                                  eng::StrengthStatus::SearchGoesOn, QString(), false);
    return Next::Stop;
}

bool AdaptiveLoop::terminated()
{
    if (static_cast<double>(round_) <= options_.maxIterations && !observer_.cancelled())
        return false;
    status_ = mpl::StoppedByUser;
    if (mpl::Problem* problem = loadCase_.problem())
        problem->setStatus(mpl::StoppedByUser);
    // A terminated scenario has no usable result.
    iteration_->setSolveStatus(mpl::StoppedByUser);
    if (!options_.compact) {
        const eng::StrengthStatus record = iteration_->statusRecord();
        solver_.outputRowStart(false, scenario_, name_, factorSetName_, QLocale::system().toString(round_),
                               columnsBefore_, rowsBefore_);
        solver_.outputIterationValues(false, 0.0, project_.strengthFactor(), mpl::StoppedByUser, record.status,
                                      record.message, false);
    }
    return true;
}

void AdaptiveLoop::recordStrengthResult()
{
    eng::StrengthStatus record = iteration_->statusRecord();
    const int solveStatus = iteration_->solveStatus();
    eng::Iteration* result = solution_.appendIteration(scenario_);
    solver_.outputRowStart(options_.compact, scenario_, name_, factorSetName_, QLocale::system().toString(round_),
                           matrix_.variableCount(), matrix_.constraintCount());
    double upper = 0.0;
    if (record.usable) {
        record.factor = record.estimate;
        upper = project_.targetAF();
    } else {
        record.factor = 0.0;
    }
    result->setUpperBound(upper);
    result->setSolveStatus(solveStatus);
    result->setStrengthFactor(record.factor);
    result->setStatusRecord(record);
    solver_.outputIterationValues(options_.compact, upper, record.factor, mpl::Optimal, record.status,
                                  record.message, true);
    iteration_ = result;
}

QString AdaptiveLoop::roundText() const
{
    QString text = QLocale::system().toString(round_);
    if (filtering_)
        text += Solver::tr(" (filter)");
    return text;
}

} // namespace ult
