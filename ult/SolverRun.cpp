// The adaptive solve: check the model, prepare it, the adaptive loop of
// each scenario in its geometry passes, and the minimum over the scenarios.
#include "ult/Solver.h"

#include "ult/AdaptiveLoop.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "ult/Settings.h"
#include "ult/SlabFrame.h"
#include "ult/SolveObserver.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "eng/Iteration.h"
#include "eng/Solution.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/Selection.h"
#include "kernelObj/Product.h"
#include "mpl/Problem.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ult {

namespace {

// Removes the tags and keeps the text between them; a "<" without a later ">" stays.
QString withoutHtml(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

} // namespace

// What one solve keeps from its start to its report.
struct Solver::Run {
    // The references point at what run() holds or has looked up, so a Run must not outlive that
    // call.
    clf::Application& application;
    Project& project;
    eng::Solution& solution;
    SolveObserver& observer;
    // Filled in two steps: run() sets the strength mode and the filter, startProgramme() the
    // limits and the compact mode.
    AdaptiveLoop::Options loop;
    // The number of passes after which the geometry evolves; an evolving solve makes one more on
    // the final geometry.
    int evolvingNo = 0;
    bool evolving = false;
    // The geometry evolved: the next pass starts from a new programme.
    bool rebuildProgramme = false;
    // Once this is not empty, no further pass or scenario is started, and finishSolve() gives it
    // as the reason.
    QString evolutionFailure;
    // The capacities the floor raised carried too much of an answer: the
    // whole solve again with a lower floor.
    bool solveAgain = false;
};

namespace {

// The most of an answer the floor may carry: past it the solve goes again
// with a lower floor, or answers the mechanism's load factor under the
// capacities as written.
constexpr double flooredShareLimit = 1e-3;
// Below this share of the answer left the capacities as written hold
// nothing the digits tell: the answer is the floor's.
constexpr double heldShare = 1e-6;

} // namespace

// Runs for the first programme, for each one with a lower floor and for each evolved geometry. The
// old matrix is deleted before the load cases attach their problems, and the zones come last.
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
    // A cancel given before this point is dropped, so callers that must honour one have to test it
    // before they prepare again.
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
    // The state goes back even when the results were kept or there is no project.
    setStatus(runningState);
}

// Runs one solve from the check to the closing text. A missing project or a refused check ends it
// in refusedState, and a failed preparation leaves the state prepare() set; otherwise
// finishSolve() reports, also after a stop or a failed evolution.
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
    SolveObserver observer(*application);
    // The values follow the order of Run's members, so a member added there needs its place here.
    Run solve{*application, *project, *solution, observer, {}, 0, false, false, QString(), false};
    refusals_.clear();
    solve.loop.strength = project->solveType() == 1;
    // The filter is for solves on load only; a search for the factor on strength runs without it.
    solve.loop.useFilter = !solve.loop.strength && project->useAdaptiveConnectionAdding();

    // Check the model.
    setStatus(runningState);
    project->rebuildZoneAdjacency();
    if (!preSolveCheck()) {
        setStatus(refusedState);
        return;
    }
    application->setCancelled(false);
    observer.rememberCamera();
    project->captureInitialView(true);
    observer.holdRedraws();
    emit started();

    // The programme is built and solved in the slab's own frame; every
    // return below puts the model back.
    SlabFrame frame(*project);
    // Reset once, outside the loop: each repeat must keep the floor that answerStandsAboveFloor()
    // has just lowered.
    project->resetCapacityFloor();
    do {
        // The first programme's zones would be grown on.
        if (solve.solveAgain)
            clearProgrammeResults(*project);
        // Cleared before the scenarios run, so that only an answer of this round can ask for
        // another one.
        solve.solveAgain = false;
        // Prepare the zones and the programme every scenario grows from.
        if (!startProgramme(solve))
            return;
        // Comes after startProgramme(), which chooses the compact mode and prepares the zones
        // whose points the header counts. A repeated solve gets a header of its own.
        outputSolveHeader(solve.loop.compact);

        // The adaptive loop of every scenario, until one is terminated.
        for (int j = 1; j <= project->numLoadCases(); ++j) {
            observer.processEvents();
            LoadCase* loadCase = project->loadCase(j);
            if (!loadCase)
                break;
            // Only a stop by the user, a failed evolution or a lowered floor ends the round early.
            // A scenario that is unstable or locked does not keep the next ones from being solved.
            if (solveScenario(solve, *loadCase, j) == mpl::StoppedByUser || !solve.evolutionFailure.isEmpty() ||
                solve.solveAgain)
                break;
        }
    } while (solve.solveAgain && !application->isCancelled());

    // Report the minimum over the scenarios, in the drawing's coordinates.
    frame.restore();
    // The frame is restored first, because the report activates the critical load case and shows
    // it.
    finishSolve(solve);
}

bool Solver::startProgramme(Run& solve)
{
    if (Settings* settings = Settings::instance())
        settings->setAdaptiveProblemRefinement(true);
    solve.evolvingNo = static_cast<int>(solve.project.evolvingIterationNo());
    solve.evolving = solve.project.isEvolving();
    // Reset once per programme and not per scenario, so the first scenario does all the evolving.
    // With three evolving iterations it takes passes 1 to 4, and the second scenario takes pass 5
    // alone, on the final geometry.
    passCount_ = 0;
    if (!prepare()) {
        solve.application.output(resultLabel(solve.loop.strength) +
                                 tr(" could not be computed: the model could not be prepared."));
        return false;
    }
    solve.observer.capturePreparedPicture();
    setFinalSolution(false);

    Settings* settings = Settings::instance();
    solve.loop.maxIterations = settings ? settings->maxIterations() : 100.0;
    solve.loop.memberAddRatio = settings ? settings->memberAddRatio() : 0.2;
    solve.project.buildProblem();
    if (clf::product().activatesFirstCase)
        refineFirstCase(solve.project);
    // Without settings the table is compact too.
    solve.loop.compact = !(settings && settings->displayIterationInformation());
    return true;
}

// Leaves the first load case active, so a caller working on another one has to activate its own
// afterwards.
void Solver::refineFirstCase(Project& project)
{
    if (LoadCase* first = project.loadCase(1)) {
        first->activate();
        project.refine(0);
    }
}

// Repeats the adaptive loop until finishPass() asks for no further pass. When a new programme
// cannot be had, the status returned is that of the pass before, and the evolution failure is what
// stops the solve.
int Solver::solveScenario(Run& solve, LoadCase& loadCase, int scenario)
{
    loadCase.activate();
    int lastStatus = mpl::NotSolved;
    solve.observer.showScenario(scenario);
    bool anotherPass = true;
    while (anotherPass) {
        ++passCount_;
        // From here clearResults() clears again; the flag only protects the results while the
        // project is unlocked between two passes.
        betweenPasses_ = false;
        if (solve.rebuildProgramme && !rebuildProgramme(solve, loadCase))
            break;
        if (solve.evolving)
            announcePass(solve.application, solve.evolvingNo);
        AdaptiveLoop loop(*this, solve.project, solve.solution, solve.observer, loadCase, scenario, solve.loop);
        // The loop is given the status the previous pass ended with, NotSolved on the scenario's
        // first pass.
        loop.run(lastStatus);
        lastStatus = loop.status();
        anotherPass = finishPass(solve, loop, loadCase, scenario);
    }
    return lastStatus;
}

// Empties the zones and the load cases but keeps the project's geometry and capacity floor, which
// the next programme is built from.
void Solver::clearProgrammeResults(Project& project)
{
    project.forEachZone(&eng::Zone::reset);
    for (int k = 1; k <= project.numLoadCases(); ++k)
        if (LoadCase* each = project.loadCase(k))
            each->clearResults();
}

bool Solver::rebuildProgramme(Run& solve, LoadCase& loadCase)
{
    // The old geometry's programme would give its answer for the new one.
    solve.rebuildProgramme = false;
    clearProgrammeResults(solve.project);
    if (!prepare()) {
        solve.evolutionFailure = tr("the evolved geometry could not be prepared");
        return false;
    }
    solve.project.buildProblem();
    refineFirstCase(solve.project);
    // Refining left the first load case active; the pass goes on with the scenario in hand.
    loadCase.activate();
    return true;
}

// With three evolving iterations passes 1 to 3 are announced by number, and every later one as the
// final geometry.
void Solver::announcePass(clf::Application& application, int evolvingNo) const
{
    const QString pass = passCount_ > evolvingNo ? tr("Solving final geometry again")
                                                 : tr("Solving evolving geometry, iteration %1").arg(passCount_);
    // The console's table columns would cut the text short.
    if (application.isExecuteMode())
        application.output(pass);
    else
        application.outputTableRow(QStringList(pass));
}

// Closes a pass in a fixed order: the answer is tested against the floor, the row is written, the
// solution is read back, and only then does the geometry evolve. An answer that sends the solve
// round again therefore leaves no row.
bool Solver::finishPass(Run& solve, const AdaptiveLoop& loop, LoadCase& loadCase, int scenario)
{
    Project& project = solve.project;
    const bool finalPass = !solve.evolving || passCount_ > solve.evolvingNo;
    const eng::StrengthStatus record = loop.iteration() ? loop.iteration()->statusRecord() : eng::StrengthStatus();
    // Copies, because the floor test may lower the value or change the status before the row shows
    // them.
    double value = loop.value();
    int status = loop.status();
    // Tested on the last pass only, since the answers of the evolving passes before it are not the
    // scenario's result.
    if (finalPass && !answerStandsAboveFloor(solve, loop, loadCase, scenario, value, status))
        return false;
    if (finalPass)
        setFinalSolution(true);
    outputScenarioRow(solve.loop.compact, scenario, loadCase.name().toQString(), loadCase.factorSetName().toQString(),
                      value, record.factor, status, record.status, record.message);
    project.readSolution();
    setFinalSolution(false);
    if (project.useModelConvection()) {
        if (passCount_ == 1)
            project.convectionAfterSolution();
        project.convectionAfterSolve();
    }
    if (!solve.evolving || passCount_ > solve.evolvingNo)
        return false;
    if (solve.loop.compact && solve.application.isExecuteMode())
        solve.application.writeConsole(QStringLiteral("\n"));
    // Set before anything that may unlock the project, so that clearResults() keeps what the next
    // pass needs.
    betweenPasses_ = true;
    project.clearBetweenPasses();
    try {
        // An exception here does not leave the solve: its text is kept as the failure, shown once,
        // and the return below ends the passes.
        solve.rebuildProgramme = project.evolveGeometry();
    } catch (const clf::Exception& exception) {
        solve.evolutionFailure = QString::fromUtf8(exception.message());
        solve.application.messageBox(solve.evolutionFailure, clf::Application::Critical, clf::Application::Ok);
    }
    // Nothing may edit the model under the passes still to run.
    project.setLocked(true);
    return solve.evolutionFailure.isEmpty() && !solve.application.isCancelled();
}

// Where the scenario is refused the return is still true: its row has to be written with the new
// status, and no second solve would help.
bool Solver::answerStandsAboveFloor(Run& solve, const AdaptiveLoop& loop, LoadCase& loadCase, int scenario,
                                    double& value, int& status)
{
    eng::Iteration* iteration = loop.iteration();
    // Only an optimal answer on loads is tested; a factor on strength or a failed solve passes
    // unchanged.
    if (solve.loop.strength || status != mpl::Optimal || !iteration)
        return true;
    const Project::FlooredWork floored = solve.project.flooredWork(loadCase);
    if (!(floored.share > flooredShareLimit))
        return true;
    const QString share = QString::number(100.0 * std::min(floored.share, 1.0), 'g', 3);
    const QString name = loadCase.name().toQString();
    // The capacities as written hold nothing of the answer: a lower floor
    // would only lower it with the floor.
    const bool nothingHeld = !(1.0 - floored.share > heldShare);
    // The floor is lowered by the call itself, so it comes last, after the tests that rule a
    // repeat out. An evolving solve is not repeated, as its geometry has already changed.
    if (!nothingHeld && !solve.evolving && solve.project.lowerCapacityFloor()) {
        solve.solveAgain = true;
        const QString text = tr("%1: the capacities raised to the least the solve takes (%2) carry %3 % of its "
                                "answer: solving again with a lower floor.")
                                 .arg(name, floored.capacities, share);
        if (solve.application.isExecuteMode()) {
            // The compact row of the scenario is still open.
            if (solve.loop.compact)
                solve.application.writeConsole(QStringLiteral("\n"));
            solve.application.output(text);
        } else {
            solve.application.outputTableRow(QStringList(text));
        }
        return false;
    }
    // The found mechanism's load factor under the capacities as written: an
    // upper bound, as every mechanism's is.
    const double written = value * (1.0 - floored.share);
    if (nothingHeld || !(written > 0.0)) {
        // The status is set twice: the reference feeds the scenario's row, and the iteration is
        // what failureReasons() and reportMinimum() read later.
        status = mpl::UnknownStatus;
        iteration->setSolveStatus(status);
        refuseScenario(scenario,
            tr("the capacities raised to the least the solve takes (%1) carry %2 % of its answer: as written the "
               "slab has no strength against the mechanism found (give those capacities a value, or support the "
               "slab against it)")
                .arg(floored.capacities, share));
        return true;
    }
    value = written;
    // The minimum over the scenarios is taken from the iteration's upper bound, so it must get the
    // lowered value as well.
    iteration->setUpperBound(value);
    return true;
}

// Ends the solve in one of three ways: stopped, failed to evolve, or reported. The first two
// unlock the project; after a report it stays locked unless no scenario gave a result.
void Solver::finishSolve(Run& solve)
{
    clf::Application& application = solve.application;
    Project& project = solve.project;
    if (solve.loop.compact && application.isExecuteMode())
        application.writeConsole(QStringLiteral("\n"));
    betweenPasses_ = false;
    setFinalSolution(true);
    setStatus(finishedState);
    project.setLocked(true);

    // Tested first, so a stopped solve reports no minimum even when some scenarios were already
    // answered.
    if (isStopped()) {
        application.output(tr("\n Solver was terminated."));
        application.beep();
        project.setLocked(false);
    } else if (!solve.evolutionFailure.isEmpty()) {
        project.setLocked(false);
        application.output(resultLabel(solve.loop.strength) +
                           tr(" could not be computed: the geometry could not evolve (%1).").arg(solve.evolutionFailure));
    } else {
        reportMinimum(&project, &solve.solution, solve.loop.strength, solve.observer);
    }

    if (application.isExecuteMode())
        application.writeConsole(withoutHtml(QStringLiteral("\nPress enter to continue...\n")));
    solve.observer.updateForm();
}

// Needs a size above zero, as the logarithm has no finite value otherwise. The division is done in
// long double and brings the number down to between 1 and 10 before it is cast to double.
QString Solver::sizeText(long double size)
{
    int exponent = static_cast<int>(std::floor(std::log10(size)));
    long mantissa = std::lround(static_cast<double>(size / std::pow(10.0L, exponent)));
    // Rounding can reach 10: 9.7e315 has exponent 315 and mantissa 10, which becomes "1e+316".
    if (mantissa >= 10) {
        mantissa = 1;
        ++exponent;
    }
    return QStringLiteral("%1e%2%3")
        .arg(mantissa)
        .arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
}

QString Solver::resultLabel(bool strength)
{
    if (problemType == 1)
        return tr("Solution");
    return strength ? tr("Adequacy factor on material strength(s)") : tr("Adequacy factor on applied load(s)");
}

QString Solver::failureReasons(Project* project, eng::Solution* solution, bool strength)
{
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
        // Scenarios with a result are passed over; what counts as one depends on the mode, as in
        // reportMinimum().
        if (strength ? record.usable : status == mpl::Optimal)
            continue;
        // A refusal comes before the status, since a refused scenario holds UnknownStatus and
        // would otherwise only read as one without a solution.
        if (refusals_.count(k)) {
            reasons << tr("%1: %2").arg(name, refusals_.at(k));
            continue;
        }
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
            // statusText() also clears the pending rescales, so this text may be the one that
            // shows them.
            why = strength ? tr("no adequacy factor on strength was found")
                           : tr("the solver found no solution (%1)").arg(statusText(0.0, status, false, false));
            break;
        }
        reasons << tr("%1: %2").arg(name, why);
    }
    return reasons.isEmpty() ? tr("no scenario gave a result") : reasons.join(QStringLiteral("; "));
}

// Works in two steps: the loop stores each scenario's result in its load case and finds the
// smallest usable one, then the closing text is chosen by how many scenarios failed.
void Solver::reportMinimum(Project* project, eng::Solution* solution, bool strength, SolveObserver& observer)
{
    clf::Application* application = clf::Application::instance();
    const QString finished = tr("Finished solving.");
    observer.showFinished(finished);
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
        // Stored below even when it is not usable; the result status beside it tells whether it
        // counts.
        const double result = strength ? iteration->strengthFactor() : iteration->upperBound();
        const bool usable = strength ? record.usable : solved;
        if (loadCase) {
            loadCase->setResult(result);
            loadCase->setResultStatus(iteration->solveStatus());
        }
        if (usable) {
            allFailed = false;
            // An answer of 1e30 and more (capacities of 1e100) is one too.
            if (!best || result < minimum) {
                // Only a strictly smaller result replaces the best, so among equal ones the first
                // scenario stays critical: 2.5, 1.8 and 1.8 give scenario 2.
                minimum = result;
                best = iteration;
                bestNumber = k;
            }
        } else {
            someFailed = true;
        }
        // Not the same as usable: in strength mode a scenario may have a usable factor without an
        // optimal status, or the reverse.
        if (solved)
            noneSolved = false;
    }

    const QString label = resultLabel(strength);
    const QString red = QStringLiteral("<b style=\"color: red; \">");
    // Batch runs have no link to follow: the console gets the reason itself.
    const bool headless = application->isExecuteMode() || application->isTestMode();
    const QString failText = headless
        ? label + tr(" could not be computed: %1.").arg(failureReasons(project, solution, strength))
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
            ? tr(" could not be computed for all scenarios: %1. ").arg(failureReasons(project, solution, strength))
            : tr(" could not be computed for all scenarios - click link(s) above for details. ");
        // A single scenario is reported without "Minimum" and without its name.
        if (count == 1) {
            application->output(someFailed ? failText : label + tr(" is %1").arg(valueText));
        } else {
            // A name that already begins with the product's prefix is shown as it is; any other
            // gets the word "Scenario" before it.
            const QString prefix = clf::product().criticalScenarioPrefix;
            const QString minText =
                criticalName.startsWith(prefix, Qt::CaseInsensitive)
                    ? tr("Minimum ") + label.toLower() + tr(" is %1 (%2)").arg(valueText, criticalName)
                    : tr("Minimum ") + label.toLower() + tr(" is %1 (Scenario %2)").arg(valueText, criticalName);
            // The minimum is given beside the warning only when its own solve was optimal;
            // otherwise the warning stands alone.
            if (someFailed && best->solveStatus() == mpl::Optimal)
                application->output(minText + QStringLiteral("<br>") + red + tr("WARNING: ") + label + allText +
                                    QStringLiteral("</b>"));
            else if (someFailed)
                application->output(red + label + allText + QStringLiteral("</b>"));
            else
                application->output(minText);
            if (critical)
                critical->activate();
            observer.showCritical(bestNumber);
        }
    }
    // With no optimal scenario the project is unlocked, even if a factor on strength was reported
    // above.
    if (noneSolved)
        project->setLocked(false);
}

} // namespace ult
