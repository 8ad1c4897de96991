// The limit-analysis project's direct solve of every load-case problem, the
// results text it writes, and the display of a deformation and of the
// mechanism of a load case.
#include "ult/Project.h"

#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"
#include "ult/Solver.h"
#include "ult/Zone.h"

#include "clfbase/InternalError.h"
#include "clfbase/String.h"
#include "eng/Solution.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/GuiHooks.h"
#include "kernel/Settings.h"
#include "mpl/Problem.h"
#include "shape/Polygon.h"
#include "shape/scene/Shape.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cmath>

namespace ult {

namespace {

// Marks a result with no usable value; statusWord() prints it as "(unknown)" whatever the solver
// status, and solveProblems() refuses it as an answer in the iterative branch.
constexpr double unknownResult = -1e30;
// Starting value of the minimum search, so the first finite optimal result replaces it. If no case
// qualifies, solveProblems() returns it unchanged.
constexpr double unlimitedResult = 1e30;

// Free functions and lambdas have no tr() of their own, so the context is given by hand. It has to
// stay "ult::Project", because Qt looks texts up by context.
QString translated(const char* text)
{
    return QCoreApplication::translate("ult::Project", text);
}

// Falls back to 4 when no settings object exists.
int precision()
{
    clf::Settings* settings = clf::Settings::instance();
    return settings ? settings->solveAnswerPrecision() : 4;
}

// Chooses between one table row per iteration and one per load case. The header and row writers
// both ask it, so the setting must not change during a solve, or rows would stop matching their
// header.
bool iterationLayout()
{
    Settings* settings = Settings::instance();
    return settings && settings->displayIterationInformation();
}

// Runs the step on the parts that are limit-analysis zones and skips other parts; a null list does
// nothing. The count is read again on each pass.
template <class Step>
void forEachLimitZone(Container<clf::Part>* list, Step step)
{
    for (int i = 0; list && i < list->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(list->at(i)))
            step(zone);
}

} // namespace

// Call it once per project: Qt's default connections are not unique, so a second call would run
// each slot twice and duplicate every row.
void Project::connectResultSlots()
{
    connect(this, &Project::output_results_header, this, &Project::outputResultsHeaderP);
    connect(this, &Project::output_result, this, &Project::outputResultsP);
    connect(this, &Project::output_end_load_case, this, &Project::outputEndOfLoadCase);
    connect(this, &Project::output_iteration_limit_warning, this, &Project::outputIterationLimitWarning);
}

// Turns a result into the text for the table and the load case. It reads the status of the
// matrix's current problem, not one stored with the result, so it must run before another problem
// is made current or solved.
QString Project::statusWord(double result) const
{
    Matrix* matrix = Matrix::instance();
    const int status = matrix->problemStatus();
    QString text;
    // The direct solve reads an unbounded programme as locked, an infeasible one as unstable.
    switch (status) {
    case mpl::Optimal:
        text = clf::localeNumber(reportAllSolutions() ? std::fabs(result) : result, 'G', precision());
        break;
    case mpl::Unbounded:
        text = translated("(locked)");
        break;
    case mpl::Infeasible:
        text = translated("(unstable)");
        break;
    case mpl::NearOptimal:
        text = translated("(slow progress)");
        break;
    default:
        text = translated("(unknown)");
        break;
    }
    // Comes after the switch so that it overrides even an optimal status, as when the iteration
    // limit ends a case that still violates.
    if (result == unknownResult)
        text = translated("(unknown)");
    return text;
}

// Visits every zone without stopping at the first hit, because the largest violation of all is
// needed. The measure starts at 1.0, meaning none, so a smaller zone value cannot lower it. The
// return value tells whether some zone reported a violation and drives the repeat in
// solveProblems().
bool Project::checkVoverPoints()
{
    double largest = 1.0;
    bool found = false;
    forEachLimitZone(parts(), [&](Zone* zone) {
        if (zone->checkVoverPoints()) {
            largest = std::max(largest, zone->violation());
            found = true;
        }
    });
    setMaxViolation(largest);
    return found;
}

void Project::markVoverPoints()
{
    forEachLimitZone(parts(), [](Zone* zone) { zone->markVoverPoints(); });
}

// Solves the problems in order and returns the smallest accepted result, with its 1-based case
// number in answerIndex. Type 1 repeats each case until its violations are gone or the limit is
// reached; other types solve each problem once. The matrix's value is negated, so a solve
// returning -2.5 counts as 2.5.
double Project::solveProblems(int anal_type, unsigned int* answerIndex)
{
    clf::Application* application = clf::Application::instance();
    application->setCancelled(false);
    Solver* solver = Solver::instance();
    double best = unlimitedResult;
    emit output_results_header();
    Matrix* matrix = Matrix::instance();
    // Set before solving, so the caller gets 1 even if no case qualifies or the user stops the
    // run.
    if (answerIndex)
        *answerIndex = 1;
    unsigned int n = 1;

    // Shared exit for a cancelled run. It clears the flag, stores 0.0 in the solution and returns
    // 0.0, dropping the best value found so far. It calls solveStopped(), and thread_end() is not
    // reached.
    auto stop = [&]() {
        application->setCancelled(false);
        application->output(translated("Solving was terminated by the user"));
        if (eng::Solution* solution = solver->solution())
            solution->setResultValue(0.0);
        if (clf::guiHooks().removeOverrideCursor)
            clf::guiHooks().removeOverrideCursor();
        application->processEvents();
        if (clf::FormInterface* form = clf::FormInterface::existing())
            form->showMessage(translated("Solver was stopped"), 5000);
        solveStopped();
        return 0.0;
    };

    // A copy of the pointer list, so the loops do not depend on the matrix's own list staying
    // unchanged.
    const std::vector<mpl::Problem*> problems = matrix->problems();
    if (anal_type != 1) {
        for (mpl::Problem* problem : problems) {
            // A problem without a load case of its number is not the project's.
            if (static_cast<int>(n) > numLoadCases())
                break;
            matrix->setCurrentProblem(problem);
            double argument = 0.0;
            const double r = -matrix->solve(&argument);
            // Tested straight after the solve, before the result is checked, written or compared,
            // so an interrupted solve leaves no row.
            if (application->isCancelled())
                return stop();
            checkVoverPoints();
            emit output_result(static_cast<int>(n), 1, r, maxViolation());
            // Only optimal, non-negative results compete, and the comparison is strict, so the
            // first of two equal cases is the one named.
            if (r >= 0.0 && r < best && matrix->problemStatus() == mpl::Optimal) {
                best = r;
                if (answerIndex)
                    *answerIndex = n;
            }
            ++n;
        }
    } else {
        // Rescales the load-factor columns once before the iterations. This leaves the last
        // problem current, which is harmless because the loop selects its own problem each time.
        if (matrix->solverCode() == mpl::Mosek)
            refine(0);
        Settings* settings = Settings::instance();
        const int maxNumIterations = settings ? settings->maxNumIterations() : 100;
        const bool rows = iterationLayout();
        for (mpl::Problem* problem : problems) {
            matrix->setCurrentProblem(problem);
            LoadCase* current = static_cast<int>(n) <= numLoadCases() ? loadCase(static_cast<int>(n)) : nullptr;
            // The counter still moves on for a missing load case, so problem numbers and case
            // numbers stay in step.
            if (!current) {
                ++n;
                continue;
            }
            current->aboutToSolve();
            int i = 0;
            double r = 0.0;
            bool again = false;
            do {
                // The first pass solves the problem as built. Later passes first mark the points
                // that the previous pass's checkVoverPoints() found, since an unchanged problem
                // would only repeat its result.
                if (i > 0)
                    markVoverPoints();
                double argument = 0.01;
                const double v = matrix->solve(&argument);
                const int s = matrix->matrixProblem()->status();
                if (application->isCancelled())
                    return stop();
                if (s == 4) {
                    r = 0.0;
                    again = false;
                } else if (s == 0 || s == 8) {
                    r = unknownResult;
                    again = false;
                } else {
                    // Violations are checked only in this branch; the two above end the loop for
                    // this case at once.
                    r = s == 2 ? unlimitedResult : -v;
                    again = checkVoverPoints();
                }
                // With iteration rows on, each pass writes its own row. Otherwise the pass shows
                // only in the status bar, and the single row follows after the loop.
                if (rows) {
                    emit output_result(static_cast<int>(n), i, r, maxViolation());
                } else if (clf::FormInterface* form = clf::FormInterface::existing()) {
                    form->showMessage(translated("Solving - load case %1 (iteration: %2 | solution: %3)")
                                          .arg(n)
                                          .arg(i + 1)
                                          .arg(clf::localeNumber(r, 'G', precision())),
                                      0);
                }
                ++i;
                // Reached when the last permitted solve still violates: with a limit of 100, the
                // hundredth pass sets this. The iteration row is already out with its number,
                // while the case text and the single row get "(unknown)".
                if (again && i >= maxNumIterations)
                    r = unknownResult;
                current->setResultText(statusWord(r));
            } while (again && i < maxNumIterations);
            if (!rows)
                emit output_result(static_cast<int>(n), 1, r, maxViolation());
            const int status = matrix->problemStatus();
            // An unknown result is never the answer, whatever the status.
            if (r != unknownResult && (r < best || reportAllSolutions()) && status == mpl::Optimal) {
                best = r;
                if (answerIndex)
                    *answerIndex = n;
            } else if (r < best && r >= 0.0 && status == mpl::Infeasible) {
                // The unstable case lowers the answer, so it is the one named.
                best = r;
                if (answerIndex)
                    *answerIndex = n;
            }
            ++n;
            emit output_end_load_case();
        }
    }
    // The stored solution gets the same value that thread_end() and the caller receive.
    if (eng::Solution* solution = solver->solution())
        solution->setResultValue(best);
    thread_end(best);
    return best;
}

double Project::solve_LP(int anal_type, unsigned int* answerIndex)
{
    return solveProblems(anal_type, answerIndex);
}

// Type 1 is the repeating solve; the number of the governing case is not asked for.
CLF_NUMBER Project::solve_LP_iterative()
{
    return solve_LP(1, nullptr);
}

void Project::solve()
{
    const double result = solve_LP(0, nullptr);
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->showMessage(QStringLiteral("The answer is : ") + QString::number(result, 'g', 6), 3000);
}

// Stores the value first so that the overload without an argument can replay it. All shapes are
// deformed before any zone is told of the change. Pending events are then processed, so other
// handlers may run before this returns.
void Project::update_display(double deformation)
{
    deformation_ = deformation;
    forEachLimitZone(parts(), [&](Zone* zone) { zone->deformShapes(&deformation); });
    forEachLimitZone(parts(), [&](Zone* zone) { zone->deformationChanged(deformation); });
    if (clf::Application::exists())
        clf::Application::instance()->processEvents();
}

void Project::update_display()
{
    update_display(deformation_);
}

// Shows the current load case deformed by the scale; a null scale counts as 0, and only at 0 are
// the loads visible. Case numbers run from 1, and a number out of range changes nothing.
void Project::viewDeformation(const double* scale)
{
    const int number = currentLoadCaseNumber();
    if (number < 1 || number > numLoadCases())
        return;
    LoadCase* loadCase = currentLoadCase();
    if (!loadCase)
        return;
    const double s = scale ? *scale : 0.0;
    loadCase->setLoadsVisible(s == 0.0);
    // The stored word: the post-solve step runs only for a case not yet processed.
    int status = loadCase->clf::LoadCase::status();
    // The status is read again because post-processing may have changed it, and the branches below
    // depend on the new value.
    if (status == clf::LoadCase::NotProcessed) {
        postProcessCurrentLoadCase();
        status = loadCase->clf::LoadCase::status();
    }
    // A processed case hides the zone regions so that they do not cover the mechanism. A case
    // without a solution shows them again and reports an internal error.
    if (status == clf::LoadCase::Processed) {
        showDeformation(s);
        showZoneRegions(false);
    } else if (status == clf::LoadCase::NoSolution) {
        showZoneRegions(true);
        CLF_INTERNAL_ERROR(QStringLiteral("Could not create solids for ") +
                           QString::asprintf("%p", static_cast<const void*>(loadCase)) + QStringLiteral(" loadcase"));
    }
}

// Works on the first region shape of each zone only, and skips a zone whose first shape is missing
// or not a polygon. The colour is refreshed only when showing.
void Project::showZoneRegions(bool show)
{
    forEachLimitZone(parts(), [show](Zone* zone) {
        const std::vector<clf::Shape*> shapes = zone->regionShapes();
        auto* polygon = shapes.empty() ? nullptr : dynamic_cast<clf::Polygon*>(shapes.front());
        if (!polygon)
            return;
        if (auto* scene = dynamic_cast<so::Shape*>(polygon->sceneObject()))
            scene->setVisible(show);
        if (show)
            zone->updateColor();
    });
}

void Project::setZonesVisible(bool visible)
{
    forEachLimitZone(parts(), [visible](Zone* zone) {
        so::Base* scene = zone->hasSceneObject() ? zone->sceneObject() : nullptr;
        if (!scene)
            return;
        if (visible)
            scene->show();
        else
            scene->hide();
    });
    // Showing the zones also brings back regions that viewDeformation() hid for a mechanism;
    // hiding leaves the region setting alone.
    if (visible)
        showZoneRegions(true);
}

// The column order here must match the cells in outputResultsP(): eight with iteration rows, six
// without.
void Project::outputResultsHeaderP()
{
    clf::Application* application = clf::Application::instance();
    QString label = translated("Analysis");
    QString answer = answerLabel();
    if (reportAllSolutions()) {
        label = translated("Support movement analysis");
        answer = translated("Work (J)");
    }
    QString date = QDate::currentDate().toString(Qt::TextDate);
    Settings* settings = Settings::instance();
    if (settings && settings->defaultOptimizerBrand() == 5)
        date += translated(" [using %1 (CLP) solver]").arg(application->displayName());
    const QString title =
        QStringLiteral(" ") + label + translated(" run at %1 on %2:").arg(QTime::currentTime().toString(Qt::TextDate), date);
    application->output(QStringLiteral("\n") + title + QStringLiteral("\n"));
    const bool iterations = iterationLayout();
    const QString logHeader =
        iterations ? QStringLiteral("Loadcase    Iteration   Load Case Name   Vehicle Positions (mm)   Effective Width "
                                    "(mm)     Solution         Vover violation (%) \n")
                   : QStringLiteral("Loadcase    Solution\n");
    application->log(QStringLiteral("\n") + logHeader + QString(63, QLatin1Char('=')));
    QStringList header;
    if (iterations)
        header << translated("# ") << translated("Load Case        ") << translated("Vehicle(s)")
               << translated("Position (mm)") << translated("Effective Width (mm)") << translated("Iteration   ")
               << answer << translated("Vover violation (%)   ");
    else
        header << translated("# ") << translated("Load Case Name ") << translated("Vehicle(s)")
               << translated("Position(s) (mm)") << translated("Effective Width (mm)") << answer;
    application->outputTableHeader(header);
}

// Writes one result to the log and the table. The iteration arrives counted from 0 and is printed
// from 1. The violation is a ratio and is printed as an excess in percent, so 1.1 becomes 10. A
// counter without a load case writes nothing.
void Project::outputResultsP(int loadCaseCounter, int iterationCount, double result, double violation)
{
    clf::Application* application = clf::Application::instance();
    const QString n = QString::number(loadCaseCounter);
    const QString i = QString::number(iterationCount + 1);
    const QString z = statusWord(result);
    const QString y = clf::localeNumber((violation - 1.0) * 100.0, 'g', 6);
    const QString wide(20, QLatin1Char(' '));
    const QString narrow(12, QLatin1Char(' '));
    LoadCase* loadCase = this->loadCase(loadCaseCounter);
    if (!loadCase)
        return;
    const QString name = loadCase->name().toQString();
    const QString vehicles = loadCase->vehicleText().toQString();
    const QString positions = loadCase->positionText().toQString();
    const QString w = clf::localeNumber(loadCase->effectiveWidth(), 'g', 6);
    if (iterationLayout()) {
        application->log(n + narrow + i + name + wide + positions + narrow + w + narrow + narrow + z + wide + y + wide);
        // The case's details appear on its first iteration only; later rows leave those cells
        // blank, so the iterations read as one group.
        if (iterationCount == 0)
            application->outputTableRow({n, name, vehicles, positions, w, i, z, y});
        else
            application->outputTableRow({" ", " ", " ", " ", " ", i, z, y});
    } else {
        application->log(n + narrow + name + wide + positions + narrow + w + narrow + z + wide);
        application->outputTableRow({n, name, vehicles, positions, w, z});
    }
    application->processEvents();
}

// The fallback of 100 is the same as in solveProblems(), so the warning names the limit that was
// applied.
void Project::outputIterationLimitWarning()
{
    clf::Application* application = clf::Application::instance();
    application->output(QString());
    Settings* settings = Settings::instance();
    const QString text = translated("Warning: a converged solution was not found (%1 iterations). All results should "
                                    "be treated with caution.")
                             .arg(settings ? settings->maxNumIterations() : 100);
    application->log(text);
    application->outputTableHeader({text});
}

} // namespace ult
