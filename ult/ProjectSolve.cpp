// The limit-analysis project's steps of a solve: preparing the zones,
// building and solving the programme, measuring violations, collecting
// violators and rescaling.
#include "ult/Project.h"

#include "ult/Matrix.h"
#include "ult/ProjectViolator.h"
#include "ult/Solver.h"
#include "ult/Violator.h"
#include "ult/Zone.h"

#include "eng/Iteration.h"
#include "eng/LineLoad.h"
#include "eng/Load.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "kernel/Application.h"
#include "kernel/GuiHooks.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"
#include "mpl/Problem.h"
#include "shape/Part.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace ult {

// One flag for all projects: buildProblem() sets it before the zones build and reads it
// afterwards.
bool Project::buildProblemOk = true;

namespace {

// A slow-progress result counts as solved here, so its violations are measured like those of an
// optimal one.
bool solved(int status) { return status == mpl::Optimal || status == mpl::NearOptimal; }

template <class Step>
void forEachZoneIn(Container<clf::Part>* list, Step step)
{
    for (int i = 0; list && i < list->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(list->at(i)))
            step(zone);
}

QString projectText(const char* text) { return QCoreApplication::translate("ult::Project", text); }

} // namespace

// Removes a wait cursor first, so the message box does not open under it. Without an application
// there is nobody to tell, and it returns quietly.
void Project::unexpectedProblemWarning()
{
    if (clf::guiHooks().removeOverrideCursor)
        clf::guiHooks().removeOverrideCursor();
    if (!clf::Application::exists())
        return;
    clf::Application* application = clf::Application::instance();
    const QString address = clf::kernelHooks().supportAddress;
    const QString subject = projectText("%1 file producing a warning").arg(application->displayName());
    const QString text = projectText("An unexpected problem has been encountered. ")
                         + projectText("Solve will continue but the solution obtained should be treated with caution.")
                         + QStringLiteral("<br><br>") + projectText("Please save the project and send the file to ")
                         + QStringLiteral("<a href=\"mailto:%1?subject=%2\">%1</a>").arg(address, subject)
                         + projectText(" for detailed analysis.");
    application->messageBox(text, clf::Application::Warning, clf::Application::Ok);
}

void Project::forEachShapeOfTypeInZones(const std::function<void(clf::Shape*)>& operation, const clf::Type& type)
{
    Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(list->at(i)))
            zone->forEachShapeOfTypeRecursive(operation, type);
}

Settings* Project::settings() const { return Settings::instance(); }

// Clears the solver through existing(), so that no matrix is created just to be cleared, then
// deletes the matrix and gives a new instance the default solver. Matrix pointers held from before
// are invalid afterwards.
void Project::deleteMatrix()
{
    if (Matrix* matrix = Matrix::existing())
        matrix->clearSolver();
    Matrix::deleteInstance();
    Matrix::instance()->setDefaultSolver();
}

// Gets the zones ready for buildProblem(). The scale factor returns to 1, so a new solve does not
// start from the last search's factor. On false, earlier zones stay filled and no calculation
// points are made.
bool Project::prepareZones()
{
    updateBoundingBox();
    setScaleFactor(1.0);
    forEachZone(&eng::Zone::classifyKind);
    // Stops at the first zone that cannot be filled.
    Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(list->at(i)))
            if (!zone->fill())
                return false;
    forEachZone(&eng::Zone::createCalculationPoints);
    QCoreApplication::processEvents();
    return true;
}

// Every zone builds its connections before any is told that they are built. A failure only raises
// a warning, and the solve goes on.
void Project::buildProblem()
{
    buildProblemOk = true;
    forEachZone(&eng::Zone::buildConnections);
    forEachZone(&eng::Zone::connectionsBuilt);
    if (!buildProblemOk)
        unexpectedProblemWarning();
}

// Gives the highest power of the size among the loads that carry the factor: a point load with a
// line load gives 1. Any other kind of load gives 2 at once, as nothing can exceed it. No such
// load also gives 2.
int Project::loadWorkPower() const
{
    // At a unit displacement the dissipation does not change with the slab's
    // size; a point load's work does not either, a line load's grows with the
    // size and an area load's with its square. Only the loads' own "Adequacy"
    // puts them in the work the factor scales.
    int power = -1;
    for (int c = 0; c < numLoadCases(); ++c) {
        const Container<eng::Load>* loads = loadCases_->at(c) ? loadCases_->at(c)->loads() : nullptr;
        for (int l = 0; loads && l < loads->count(); ++l) {
            const eng::Load* load = loads->at(l);
            if (!load || !load->adequacy())
                continue;
            if (dynamic_cast<const eng::PointLoad*>(load))
                power = std::max(power, 0);
            else if (dynamic_cast<const eng::LineLoad*>(load))
                power = std::max(power, 1);
            else
                return 2;
        }
    }
    return power < 0 ? 2 : power;
}

// The lower limit has to be set before the solve it applies to. The value is returned as the
// matrix gives it, without the sign change made in solveProblems().
double Project::solveMatrix()
{
    // Out of all proportion below the slab's bound and below the bound in
    // the answer's own unit (the capacities' terms over the loads' work):
    // capacities of 1e-9 give a sound answer of 1e-8.
    if (mpl::Problem* problem = Matrix::instance()->matrixProblem())
        problem->setSmallestAnswer(std::min(Solver::smallestLoadFactorOf(this),
                                            Solver::smallestLoadFactor * problem->answerUnit()));
    double argument = 0.0;
    return Matrix::instance()->solve(&argument);
}

// The interim frame is captured before the zones read the new solution.
void Project::readSolution()
{
    captureInitialView(false);
    forEachZone(&eng::Zone::readSolution);
}

void Project::captureInitialView(bool preSolve)
{
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    if (!viewer)
        return;
    if (preSolve)
        viewer->captureInitialFrame();
    else
        viewer->captureInterimFrame();
}

// Rescales the load-factor column of every problem by one common magnitude. Only attempt 0 does
// so; a higher attempt changes nothing and returns false.
bool Project::refine(int attempt)
{
    if (attempt > 0)
        return false;
    Matrix* matrix = Matrix::instance();
    const std::vector<mpl::Problem*> problems = matrix->problems();
    if (problems.empty())
        return true;
    double sum = 0.0;
    for (mpl::Problem* problem : problems) {
        matrix->setCurrentProblem(problem);
        sum += std::fabs(mpl::Matrix::meanColumnCoefficient(matrix->lambda(problem)));
    }
    const double mean = sum / static_cast<double>(problems.size());
    // Aims at 0.01 divided by the mean coefficient and keeps the result between 1e-4 and 1e4.
    // Means of 0.5 and 1.5 average to 1, giving 0.01; an average of 1e-7 would give 1e5 and is cut
    // to 1e4. A zero mean gives 1 and avoids the division.
    double c = mean == 0.0 ? 1.0 : 0.01 / mean;
    c = std::max(std::min(c, 1e4), 1e-4);
    // Magnitudes only: the load-factor column's objective and work-row
    // terms have opposite signs, and flipping one would minimise the
    // negated work.
    for (mpl::Problem* problem : problems) {
        matrix->setCurrentProblem(problem);
        mpl::Matrix::setColumnCoefficientMagnitudes(matrix->lambda(problem), c);
    }
    return true;
}

int Project::numberOfConnections() const
{
    int count = 0;
    const Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i)
        if (const auto* zone = dynamic_cast<const Zone*>(list->at(i)))
            count += zone->numberOfConnections();
    return count;
}

// Starts from 1.0, meaning no violation, and asks the zones only after a usable solve. The copy in
// recordedViolation_ keeps the measured value when collectViolators() later raises maxViolation_
// to propose a step.
double Project::computeMaxViolation(eng::Iteration* iteration)
{
    maxViolation_ = 1.0;
    if (iteration && solved(iteration->solveStatus()))
        forEachZone(&eng::Zone::computeMaxViolation);
    recordedViolation_ = maxViolation_;
    return maxViolation_;
}

// Measures the violations of an iteration and, for solve type 1, also advances the strength
// search. While violations remain in a solved mechanism the factor stays put; otherwise the search
// takes the outcome and may queue a new factor as a violator.
void Project::collectViolators(eng::Iteration* iteration)
{
    maxViolation_ = 1.0;
    if (iteration && solved(iteration->solveStatus()))
        forEachZoneIn(parts(), [](eng::Zone* zone) { zone->updateViolationList(violationThreshold); });
    recordedViolation_ = maxViolation_;
    if (solveType() != 1 || !iteration)
        return;

    // The violator holds a scale, the reciprocal of the factor: an estimate of 1.25 is queued as
    // 0.8, and setScaleFactor(0.8) gives a strength factor of 1.25 again. The 1.1 makes the step
    // count as a violation.
    const auto proposeNext = [this](const eng::StrengthStatus& record) {
        maxViolation_ = 1.1;
        violatorList->push_back(new ProjectViolator(1.0 / record.estimate, 1.1));
    };
    // The loop may collect twice on one solve; the outcome counts once. The
    // record tells a repeated call from a new iteration at the same address.
    if (iteration == steppedIteration_ && iteration->statusRecord() == lastStep_) {
        // A repeated call queues the same step again, because the list may need it, but does not
        // feed the search a second time.
        if (lastStep_.continues)
            proposeNext(lastStep_);
        return;
    }
    // Read before the status may be replaced by SolverError below, so the search is told the real
    // outcome.
    const int status = iteration->solveStatus();
    const int kind = status == mpl::Optimal      ? FOSFinder::solvedKind
                     : status == mpl::Unbounded  ? FOSFinder::unstableKind
                     : status == mpl::Infeasible ? FOSFinder::lockedKind
                                                 : FOSFinder::failedKind;
    if (maxViolation_ <= 1.00001 || kind != 1) {
        if (!strengthSearch_)
            startStrengthSearch();
        const eng::StrengthStatus record = strengthSearch_->stepRecord(strengthFactor_, iteration->upperBound(), kind);
        // Remembers the iteration together with its record, which is what the repeat test above
        // compares.
        steppedIteration_ = iteration;
        lastStep_ = record;
        iteration->setStatusRecord(record);
        // The search goes on past a solve that told it nothing.
        if (record.searching)
            iteration->setSolveStatus(mpl::SolverError);
        if (record.continues)
            proposeNext(record);
        return;
    }
    // The mechanism at this factor still violates: refine before the search moves on.
    eng::StrengthStatus record;
    record.status = eng::StrengthStatus::SearchGoesOn;
    record.factor = strengthFactor_;
    record.estimate = strengthFactor_;
    record.usable = true;
    iteration->setStatusRecord(record);
}

// Forgets the last step as well, so the first iteration of the new search cannot be taken for a
// repeat. A solution tolerance of 1 reaches the finder as 0.01.
void Project::startStrengthSearch()
{
    strengthSearch_ = std::make_unique<FOSFinder>();
    strengthSearch_->reset(targetAF(), solutionTolerance() * 0.01, false, 1.25, automaticAdequacyOnLoad());
    steppedIteration_ = nullptr;
    lastStep_ = eng::StrengthStatus();
}

// Keeps the two factors reciprocal, so x must not be zero. It returns the strength factor, not the
// scale passed in.
double Project::setScaleFactor(double x)
{
    scaleFactor_ = x;
    strengthFactor_ = 1.0 / x;
    return strengthFactor_;
}

// Makes each load case current in turn while the zones' hooks run, then restores the shared index
// so that the user's selection is kept.
bool Project::notifyLoadCases()
{
    int& current = clf::currentLoadCaseIndex();
    const int saved = current;
    Container<LoadCase>* cases = loadCases();
    for (int k = 0; cases && k < cases->count(); ++k) {
        current = k;
        Container<clf::Part>* list = parts();
        for (int i = 0; list && i < list->count(); ++i)
            if (auto* zone = dynamic_cast<Zone*>(list->at(i)))
                zone->loadCaseHook();
    }
    current = saved;
    return false;
}

// Searches all load cases, since each case holds its own loads, and updates only the pressure
// loads that act on this zone.
bool Project::updatePressureLoadsOf(eng::Zone* zone)
{
    Container<LoadCase>* cases = loadCases();
    for (int k = 0; cases && k < cases->count(); ++k) {
        Container<eng::Load>* loads = cases->at(k) ? cases->at(k)->loads() : nullptr;
        for (int i = 0; loads && i < loads->count(); ++i)
            if (auto* pressure = dynamic_cast<eng::PressureLoad*>(loads->at(i)))
                if (pressure->affectedZone() == zone)
                    pressure->update();
    }
    return false;
}

// Called for the effect of status(), whose result is dropped; viewDeformation() reads the stored
// word afterwards.
void Project::postProcessCurrentLoadCase()
{
    if (LoadCase* loadCase = currentLoadCase())
        loadCase->status();
}

// Gives -1 when the project has no list of load cases.
int Project::indexOfLoadCase(const LoadCase* loadCase) const
{
    return loadCases_ ? loadCases_->indexOf(loadCase) : -1;
}

int Project::indexOfLoad(const Container<eng::Load>* loads, const eng::Load* load)
{
    return loads ? loads->indexOf(load) : -1;
}

} // namespace ult
