// The adaptive solve loop: scenario by scenario, solve, measure the
// violations, add the most violated with a tightening threshold, and
// report the minimum over the scenarios.
#include "ult/Solver.h"

#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "ult/Violator.h"

#include "eng/Iteration.h"
#include "eng/Solution.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Selection.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/Exception.h"
#include "kernelObj/InternalError.h"
#include "mpl/Problem.h"
#include "kernelObj/Product.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ult {

namespace {

constexpr double smallestThreshold = 1.000001;
constexpr double tightening = 0.85;

// A threshold never below the floor; an unmeasurable one (a violation
// without bound) drops to the floor, or tightening it would never end.
double thresholdOf(double value)
{
    return std::isfinite(value) ? std::max(value, smallestThreshold) : smallestThreshold;
}

QString withoutHtml(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

clf::FormInterface* mainForm()
{
    return clf::FormInterface::existing();
}

// The viewer does not redraw while the loop works; its own setting comes
// back however the solve ends.
class RedrawScope {
public:
    RedrawScope()
        : viewer_(clf::ViewerInterface::current())
        , saved_(viewer_ ? viewer_->redrawEnabled() : true)
    {
        if (viewer_)
            viewer_->setRedrawEnabled(false);
    }
    ~RedrawScope()
    {
        if (viewer_ && clf::ViewerInterface::current() == viewer_)
            viewer_->setRedrawEnabled(saved_);
    }
    RedrawScope(const RedrawScope&) = delete;
    RedrawScope& operator=(const RedrawScope&) = delete;

    // Lets the viewer redraw while pending events run.
    void redraw(clf::Application* application)
    {
        if (viewer_)
            viewer_->setRedrawEnabled(true);
        application->processEvents();
        application->processEvents();
        if (viewer_)
            viewer_->setRedrawEnabled(false);
    }

private:
    clf::ViewerInterface* viewer_;
    bool saved_;
};

void clearViolators()
{
    for (Violator* violator : *violatorList)
        delete violator;
    violatorList->clear();
}

int retryLimit(int solveType)
{
    return solveType == 0 ? clf::product().retryLimitOnLoads : clf::product().retryLimitOnStrengths;
}

} // namespace

bool Solver::prepare()
{
    setStatus(preparingState);
    Project* project = Project::current();
    if (!project) {
        CLF_INTERNAL_ERROR(QStringLiteral("The current project is no limit-analysis project"));
        setStatus(preparationFailedState);
        return false;
    }
    project->setLocked(true);
    project->deleteMatrix();
    onPrepare();
    clf::Application::instance()->setCancelled(false);
    for (int k = 1; k <= project->numLoadCases(); ++k)
        if (LoadCase* loadCase = project->loadCase(k))
            loadCase->attachProblem();
    if (!project->prepareZones()) {
        setStatus(preparationFailedState);
        return false;
    }
    return true;
}

void Solver::clearResults()
{
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    if (Project* project = Project::current()) {
        // Between evolving passes every unlock keeps the results the next
        // pass grows on; the flag goes when that pass starts.
        if (!betweenPasses_) {
            project->forEachZone(&eng::Zone::reset);
            for (int k = 1; k <= project->numLoadCases(); ++k)
                if (LoadCase* loadCase = project->loadCase(k))
                    loadCase->clearResults();
            if (project->useModelConvection())
                project->beforeSolve();
        }
    }
    setStatus(runningState);
}

void Solver::run()
{
    eng::Solution* solution = newSolution();
    clf::Application* application = clf::Application::existing();
    Project* project = Project::current();
    if (!application || !project) {
        CLF_INTERNAL_ERROR(QStringLiteral("The current project is no limit-analysis project"));
        setStatus(refusedState);
        return;
    }
    // Nothing of an earlier solve may stand as this one's answer.
    project->setMinimumValue(1e30);
    project->setCriticalScenarioNumber(-1);

    const bool strength = project->solveType() == 1;
    const bool useFilter = strength ? false : project->useAdaptiveConnectionAdding();
    setStatus(runningState);
    project->rebuildZoneAdjacency();
    if (!preSolveCheck()) {
        setStatus(refusedState);
        return;
    }

    application->setCancelled(false);
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->rememberCamera();
    application->processEvents();
    project->captureInitialView(true);
    RedrawScope redrawScope;

    emit started();
    if (Settings* settings = Settings::instance())
        settings->setAdaptiveProblemRefinement(true);
    const int evolvingNo = static_cast<int>(project->evolvingIterationNo());
    const bool evolving = project->isEvolving();
    passCount_ = 0;

    if (!prepare()) {
        application->output(resultLabel(strength) + tr(" could not be computed: the model could not be prepared."));
        return;
    }
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->captureInitialFrameWithNodes();
    setFinalSolution(false);

    Settings* settings = Settings::instance();
    const double maxIterations = settings ? settings->maxIterations() : 100.0;
    const double memberAddRatio = settings ? settings->memberAddRatio() : 0.2;

    project->buildProblem();
    if (clf::product().activatesFirstCase) {
        if (LoadCase* first = project->loadCase(1)) {
            first->activate();
            project->refine(0);
        }
    }
    const bool compact = !(settings && settings->displayIterationInformation());
    outputSolveHeader(compact);

    Matrix* matrix = Matrix::instance();
    const QLocale locale = QLocale::system();
    bool rebuildProgramme = false;
    QString evolutionFailure;
    for (int j = 1; j <= project->numLoadCases(); ++j) {
        application->processEvents();
        LoadCase* loadCase = project->loadCase(j);
        if (!loadCase)
            break;
        loadCase->activate();
        int lastStatus = mpl::NotSolved;
        if (clf::FormInterface* form = mainForm())
            form->setLoadCaseSpinValue(j);
        const QString caseName = loadCase->name().toQString();
        const QString setName = loadCase->factorSetName().toQString();

        bool anotherPass = true;
        while (anotherPass) {
            ++passCount_;
            betweenPasses_ = false;
            if (rebuildProgramme) {
                // The old geometry's programme would give its answer for the new one.
                rebuildProgramme = false;
                project->forEachZone(&eng::Zone::reset);
                for (int k = 1; k <= project->numLoadCases(); ++k)
                    if (LoadCase* each = project->loadCase(k))
                        each->clearResults();
                if (!prepare()) {
                    evolutionFailure = tr("the evolved geometry could not be prepared");
                    break;
                }
                // Preparing made a new matrix: the old one is gone.
                matrix = Matrix::instance();
                project->buildProblem();
                if (LoadCase* first = project->loadCase(1)) {
                    first->activate();
                    project->refine(0);
                }
                loadCase->activate();
            }
            if (evolving) {
                const QString pass = passCount_ > evolvingNo
                                         ? tr("Solving final geometry again")
                                         : tr("Solving evolving geometry, iteration %1").arg(passCount_);
                // The console's table columns would cut the text short.
                if (application->isExecuteMode())
                    application->output(pass);
                else
                    application->outputTableRow(QStringList(pass));
            }
            double threshold = 1e99;
            project->setMaxViolation(0.0);
            int i = 1;
            // At least one violator per cycle, or the same programme would be
            // solved again until the iteration limit.
            const int addCount =
                std::max(1, static_cast<int>(project->numberOfConnections() * memberAddRatio));
            bool continuing = true;
            QElapsedTimer stopwatch;
            stopwatch.start();
            bool filtering = false;
            if (strength) {
                // The zones may still hold the last factor of an earlier solve.
                project->setScaleFactor(1.0);
                project->forEachZone(&eng::Zone::scaleFactorChanged);
                project->startStrengthSearch();
            }
            int slow = 0;
            int rescale = 0;
            int retries = 0;
            int preset = 0;
            matrix->presetSolverParameters(0);
            const int retryMax = retryLimit(project->solveType());
            pendingRescales_ = 0;

            int status = mpl::NotSolved;
            double value = 0.0;
            eng::Iteration* iteration = nullptr;
            for (;;) {
                violatorList->clear();
                const int colsBefore = matrix->variableCount();
                const int rowsBefore = matrix->constraintCount();
                if (filtering) {
                    connectionsChanged = false;
                    project->forEachZone(&eng::Zone::rebuildConnections);
                    if (!connectionsChanged && lastStatus == mpl::Optimal && project->maxViolation() <= smallestThreshold)
                        break;
                }
                QString iterationText = locale.toString(i);
                if (filtering)
                    iterationText += tr(" (filter)");
                outputRowStart(compact, j, caseName, setName, iterationText, colsBefore, rowsBefore);

                matrix->iterationNumber = i;
                const double objective = project->solveMatrix();
                mpl::Problem* problem = loadCase->problem();
                status = problem ? problem->status() : mpl::NotSolved;
                if (status == mpl::Optimal && objective < smallestLoadFactorOf(project)) {
                    status = mpl::Unbounded;
                    problem->setStatus(mpl::Unbounded);
                } else if (status == mpl::Optimal && objective > largestLoadFactor) {
                    status = mpl::Infeasible;
                    problem->setStatus(mpl::Infeasible);
                }
                slow = status == mpl::NearOptimal ? slow + 1 : 0;
                value = project->adjustResult(objective);

                iteration = solution->appendIteration(j);
                iteration->setUpperBound(value);
                iteration->setSolveStatus(status);
                iteration->setStrengthFactor(project->strengthFactor());

                const bool ok = status == mpl::Optimal || (status == mpl::NearOptimal && slow <= 7);
                bool counted = false;
                if (strength || ok) {
                    if (i == 1)
                        threshold = project->computeMaxViolation(iteration);
                    threshold *= tightening;
                    violationThreshold = thresholdOf(threshold);
                    application->processEvents();
                    project->collectViolators(iteration);
                    const eng::StrengthStatus record = iteration->statusRecord();
                    status = iteration->solveStatus();
                    outputIterationValues(compact, value, record.factor, status, record.status, record.message,
                                          false);
                    if (violatorList->empty() && violationThreshold > smallestThreshold) {
                        violationThreshold = thresholdOf(project->maxViolation() * tightening);
                        project->collectViolators(iteration);
                    }
                    while (static_cast<int>(violatorList->size()) < addCount && violationThreshold > smallestThreshold) {
                        clearViolators();
                        violationThreshold = thresholdOf(violationThreshold * tightening);
                        project->collectViolators(iteration);
                    }
                    threshold = violationThreshold;
                    continuing = !violatorList->empty();
                    bool uncounted = false;
                    if (violatorList->empty()) {
                        if (status == mpl::NearOptimal && retries < retryMax) {
                            // The next slow-progress result counts as a failure.
                            slow = 8;
                            uncounted = true;
                        } else if (!filtering && (status == mpl::NearOptimal || status == mpl::UnknownStatus) && preset < 3) {
                            ++preset;
                            slow = 0;
                            rescale = 0;
                            project->refine(0);
                            retries = 0;
                            matrix->presetSolverParameters(preset);
                            continuing = true;
                        }
                    }
                    if (!uncounted) {
                        if (!violatorList->empty() && filtering && status == mpl::Optimal)
                            continuing = continuing && project->filterPassAllowed();
                        application->processEvents();
                        if (continuing) {
                            Violator::sortList(*violatorList);
                            const int count = std::min(addCount, static_cast<int>(violatorList->size()));
                            for (int k = 0; k < count; ++k)
                                (*violatorList)[k]->apply();
                        }
                        clearViolators();

                        const int addedColumns = matrix->variableCount() - colsBefore;
                        const int addedRows = matrix->constraintCount() - rowsBefore;
                        const double seconds = stopwatch.restart() / 1000.0;
                        const double violationPercent = (project->recordedViolation() - 1.0) * 100.0;
                        if (compact) {
                            if (clf::FormInterface* form = mainForm()) {
                                const QString load = statusText(value, status, false, false);
                                const QString text =
                                    strength ? tr("Solving - please wait... (scenario: %1 | iteration: %2 | adequacy on "
                                                  "load(s): %3 | adequacy on strength(s): %4)")
                                                   .arg(j)
                                                   .arg(i)
                                                   .arg(load, strengthStatusText(record.factor, record.status,
                                                                                 record.message, false, false, false))
                                             : tr("Solving - please wait... (scenario: %1 | iteration: %2 | adequacy on "
                                                  "load(s): %3)")
                                                   .arg(j)
                                                   .arg(i)
                                                   .arg(load);
                                form->showMessage(text, 0);
                            }
                        }
                        if (!filtering || project->filterPassAllowed())
                            outputIterationProgress(compact, violationPercent, addedColumns, addedRows, seconds);
                        ++i;
                        if (status == mpl::Optimal)
                            project->readSolution();
                        redrawScope.redraw(application);
                        counted = true;
                        if (!continuing && !filtering && useFilter) {
                            filtering = true;
                            continuing = true;
                            slow = 0;
                            rescale = 0;
                            project->refine(0);
                            retries = 0;
                            preset = 0;
                            matrix->presetSolverParameters(0);
                        }
                        if (!continuing)
                            break;
                    }
                } else {
                    ++rescale;
                    ++retries;
                    if (retries <= retryMax && project->refine(rescale)) {
                        slow = 0;
                        outputIterationValues(compact, value, project->strengthFactor(), mpl::Rescaled, 0, QString(), false);
                    } else if ((status == mpl::Unbounded || status == mpl::Infeasible || status == mpl::NearOptimal ||
                                status == mpl::UnknownStatus) &&
                               preset < 3) {
                        ++preset;
                        slow = 0;
                        rescale = 0;
                        project->refine(0);
                        retries = 0;
                        matrix->presetSolverParameters(preset);
                    } else {
                        outputIterationValues(compact, value, project->strengthFactor(), status, 0, QString(), false);
                        break;
                    }
                }
                Q_UNUSED(counted)

                if (static_cast<double>(i) > maxIterations || application->isCancelled()) {
                    status = mpl::StoppedByUser;
                    if (problem)
                        problem->setStatus(mpl::StoppedByUser);
                    // A terminated scenario has no usable result.
                    iteration->setSolveStatus(mpl::StoppedByUser);
                    if (!compact) {
                        const eng::StrengthStatus record = iteration->statusRecord();
                        outputRowStart(false, j, caseName, setName, locale.toString(i), colsBefore, rowsBefore);
                        outputIterationValues(false, 0.0, project->strengthFactor(), mpl::StoppedByUser, record.status,
                                              record.message, false);
                    }
                    break;
                }
            }
            lastStatus = status;

            if (strength && status != mpl::StoppedByUser && iteration) {
                eng::StrengthStatus record = iteration->statusRecord();
                const int solveStatus = iteration->solveStatus();
                eng::Iteration* result = solution->appendIteration(j);
                outputRowStart(compact, j, caseName, setName, locale.toString(i), matrix->variableCount(),
                               matrix->constraintCount());
                double upper = 0.0;
                if (record.usable) {
                    record.factor = record.estimate;
                    upper = project->targetAF();
                } else {
                    record.factor = 0.0;
                }
                result->setUpperBound(upper);
                result->setSolveStatus(solveStatus);
                result->setStrengthFactor(record.factor);
                result->setStatusRecord(record);
                outputIterationValues(compact, upper, record.factor, mpl::Optimal, record.status, record.message, true);
                iteration = result;
            }

            if (!evolving || passCount_ > evolvingNo)
                setFinalSolution(true);
            const eng::StrengthStatus record = iteration ? iteration->statusRecord() : eng::StrengthStatus();
            outputScenarioRow(compact, j, caseName, setName, value, record.factor, status, record.status,
                              record.message);
            project->readSolution();
            setFinalSolution(false);
            if (project->useModelConvection()) {
                if (passCount_ == 1)
                    project->convectionAfterSolution();
                project->convectionAfterSolve();
            }
            anotherPass = evolving && passCount_ <= evolvingNo;
            if (anotherPass) {
                if (compact && application->isExecuteMode())
                    application->writeConsole(QStringLiteral("\n"));
                betweenPasses_ = true;
                project->clearBetweenPasses();
                try {
                    rebuildProgramme = project->evolveGeometry();
                } catch (const clf::Exception& exception) {
                    evolutionFailure = QString::fromUtf8(exception.message());
                    application->messageBox(evolutionFailure, clf::Application::Critical, clf::Application::Ok);
                }
                // Nothing may edit the model under the passes still to run.
                project->setLocked(true);
            }
            anotherPass = anotherPass && evolutionFailure.isEmpty() && !application->isCancelled();
        }
        if (lastStatus == mpl::StoppedByUser || !evolutionFailure.isEmpty())
            break;
    }

    if (compact && application->isExecuteMode())
        application->writeConsole(QStringLiteral("\n"));
    betweenPasses_ = false;
    setFinalSolution(true);
    setStatus(finishedState);
    project->setLocked(true);

    if (isStopped()) {
        application->output(tr("\n Solver was terminated."));
        application->beep();
        project->setLocked(false);
    } else if (!evolutionFailure.isEmpty()) {
        project->setLocked(false);
        application->output(resultLabel(strength) + tr(" could not be computed: the geometry could not evolve (%1).")
                                                        .arg(evolutionFailure));
    } else {
        reportMinimum(project, solution, strength);
    }

    if (application->isExecuteMode())
        application->writeConsole(withoutHtml(QStringLiteral("\nPress enter to continue...\n")));
    if (clf::FormInterface* form = mainForm())
        form->update();
}

QString Solver::resultLabel(bool strength)
{
    if (problemType == 1)
        return tr("Solution");
    return strength ? tr("Adequacy factor on material strength(s)") : tr("Adequacy factor on applied load(s)");
}

void Solver::reportMinimum(Project* project, eng::Solution* solution, bool strength)
{
    clf::Application* application = clf::Application::instance();
    const QString finished = tr("Finished solving.");
    if (clf::FormInterface* form = mainForm())
        form->showMessage(finished, 3);
    application->log(finished);

    double minimum = 1e30;
    eng::Iteration* best = nullptr;
    int bestNumber = -1;
    bool allFailed = true;
    bool someFailed = false;
    bool noneSolved = true;
    const int count = project->numLoadCases();
    for (int k = 1; k <= count; ++k) {
        LoadCase* loadCase = project->loadCase(k);
        eng::Iteration* iteration = solution->iteration(k);
        if (!iteration) {
            // A scenario the solve never reached has no result either.
            someFailed = true;
            if (loadCase)
                loadCase->setResultStatus(mpl::StoppedByUser);
            continue;
        }
        const eng::StrengthStatus record = iteration->statusRecord();
        const bool solved = iteration->solveStatus() == mpl::Optimal;
        const double result = strength ? iteration->strengthFactor() : iteration->upperBound();
        const bool usable = strength ? record.usable : solved;
        if (loadCase) {
            loadCase->setResult(result);
            loadCase->setResultStatus(iteration->solveStatus());
        }
        if (usable) {
            allFailed = false;
            if (result < minimum) {
                minimum = result;
                best = iteration;
                bestNumber = k;
            }
        } else {
            someFailed = true;
        }
        if (solved)
            noneSolved = false;
    }

    const QString label = resultLabel(strength);
    // Why each scenario without a result has none, in plain words.
    const auto failureReasons = [&]() {
        QStringList reasons;
        for (int k = 1; k <= project->numLoadCases(); ++k) {
            LoadCase* loadCase = project->loadCase(k);
            const QString name = loadCase ? loadCase->name().toQString() : QString::number(k);
            eng::Iteration* iteration = solution->iteration(k);
            if (!iteration) {
                reasons << tr("%1 was not solved").arg(name);
                continue;
            }
            const eng::StrengthStatus record = iteration->statusRecord();
            const int status = iteration->solveStatus();
            if (strength ? record.usable : status == mpl::Optimal)
                continue;
            QString why;
            switch (status) {
            case mpl::Unbounded:
                why = tr("the mechanism is unstable: nothing resists it (check the capacities and the supports)");
                break;
            case mpl::Infeasible:
                why = tr("the model is locked: no mechanism can form");
                break;
            case mpl::StoppedByUser:
                why = tr("the solve was stopped before a solution was found");
                break;
            case mpl::SolutionInfoFailed:
                why = tr("the solver ran out of space");
                break;
            default:
                why = strength ? tr("no adequacy factor on strength was found")
                               : tr("the solver found no solution (%1)").arg(statusText(0.0, status, false, false));
                break;
            }
            reasons << tr("%1: %2").arg(name, why);
        }
        return reasons.isEmpty() ? tr("no scenario gave a result") : reasons.join(QStringLiteral("; "));
    };
    const QString red = QStringLiteral("<b style=\"color: red; \">");
    // Batch runs have no link to follow: the console gets the reason itself.
    const bool headless = application->isExecuteMode() || application->isTestMode();
    const QString failText = headless
        ? label + tr(" could not be computed: %1.").arg(failureReasons())
        : red + label + tr(" could not be computed - click link above for details. ") + QStringLiteral("</b>");

    if (allFailed || !best) {
        project->setLocked(false);
        application->output(failText);
    } else {
        project->setCriticalScenarioNumber(bestNumber);
        project->setMinimumValue(minimum);
        LoadCase* critical = project->criticalLoadCase();
        const QString criticalName = critical ? critical->name().toQString() : QString();
        const eng::StrengthStatus bestRecord = best->statusRecord();
        const QString valueText = strength
                                      ? strengthStatusText(minimum, bestRecord.status, bestRecord.message, true, true,
                                                           true)
                                      : statusText(minimum, best->solveStatus(), true, true);
        const QString allText = headless
            ? tr(" could not be computed for all scenarios: %1. ").arg(failureReasons())
            : tr(" could not be computed for all scenarios - click link(s) above for details. ");
        if (count == 1) {
            application->output(someFailed ? failText : label + tr(" is %1").arg(valueText));
        } else {
            const QString prefix = clf::product().criticalScenarioPrefix;
            const QString minText =
                criticalName.startsWith(prefix, Qt::CaseInsensitive)
                    ? tr("Minimum ") + label.toLower() + tr(" is %1 (%2)").arg(valueText, criticalName)
                    : tr("Minimum ") + label.toLower() + tr(" is %1 (Scenario %2)").arg(valueText, criticalName);
            if (someFailed && best->solveStatus() == mpl::Optimal)
                application->output(minText + QStringLiteral("<br>") + red + tr("WARNING: ") + label + allText +
                                    QStringLiteral("</b>"));
            else if (someFailed)
                application->output(red + label + allText + QStringLiteral("</b>"));
            else
                application->output(minText);
            if (critical)
                critical->activate();
            if (clf::FormInterface* form = mainForm()) {
                form->setLoadCaseSpinValue(bestNumber);
                form->markScenarioTab(bestNumber);
            }
        }
    }
    if (noneSolved)
        project->setLocked(false);
}

} // namespace ult
