// The main window's solve and stop commands, its progress dialog and the
// analysis options.
#include "clv/window/Form.h"

#include "clv/dialogs/AnalysisOptionsDialog.h"
#include "clv/window/QForm.h"
#include "eng/Solver.h"
#include "kernel/Application.h"
#include "kernel/Project.h"

#include <QAction>
#include <QIcon>
#include <QVariant>
#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStyle>
#include <QTimer>

namespace clv {

namespace {

constexpr int kSolveButtonRearmDelay = 300;
// The solve action's own picture while it shows the stop picture.
const char* const solvePictureProperty = "solvePicture";

} // namespace

void Form::solve()
{
    clf::Application* app = application();
    clf::Project* project = app ? app->currentProject() : nullptr;
    if (!project || project->askToUnlock())
        return;
    project->solve_LP_iterative();
    solved(true);
    solvedFlag = true;
}

void Form::stopSolver()
{
    if (clf::Application* app = application())
        app->setCancelled(true);
    // The solver unlocks the project as it stops; nobody is asked.
    struct AskBeforeUnlock {
        bool saved = clf::Project::askBeforeUnlock;
        ~AskBeforeUnlock() { clf::Project::askBeforeUnlock = saved; }
    } keep;
    clf::Project::askBeforeUnlock = false;
    if (eng::Solver* solver = eng::Solver::current())
        solver->stop();
}

void Form::setSolvingState(bool solving)
{
    if (!solveAction)
        return;
    if (solving) {
        enableSolveActions(false);
        solveAction->setEnabled(true);
        if (lockAction)
            lockAction->setEnabled(false);
        disconnect(solveAction, &QAction::triggered, this, &Form::solve);
        connect(solveAction, &QAction::triggered, this, &Form::stopSolver, Qt::UniqueConnection);
        if (!isSolving())
            solveAction->setProperty(solvePictureProperty, solveAction->icon());
        solveAction->setIcon(window()->style()->standardIcon(QStyle::SP_MediaStop));
        return;
    }
    enableSolveActions(true);
    // The results of a solve that locked the project, held back while it ran.
    clf::Application* app = application();
    if (clf::Project* project = app ? app->currentProject() : nullptr; project && project->isLocked())
        enableResultActions(true);
    disconnect(solveAction, &QAction::triggered, this, &Form::stopSolver);
    const QVariant picture = solveAction->property(solvePictureProperty);
    if (picture.isValid())
        solveAction->setIcon(picture.value<QIcon>());
    solveAction->setProperty(solvePictureProperty, QVariant());
    // A click meant for the stop button must not start the next solve.
    QTimer::singleShot(kSolveButtonRearmDelay, this, &Form::enableSolveButton);
}

bool Form::isSolving() const
{
    return solveAction && solveAction->property(solvePictureProperty).isValid();
}

void Form::enableSolveButton()
{
    // A solve that began before this late call keeps its stop button.
    if (solveAction && !isSolving())
        connect(solveAction, &QAction::triggered, this, &Form::solve, Qt::UniqueConnection);
}

void Form::createProgressDialog()
{
    progressDialog = new QProgressDialog(window());
    if (clf::Application* app = application())
        progressDialog->setWindowTitle(app->displayName());
    progressDialog->setCancelButton(nullptr);
    progressDialog->setAutoClose(false);
    progressDialog->setAutoReset(false);
    progressBar = new QProgressBar(progressDialog);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressDialog->setBar(progressBar);
    // The dialog would show itself after its minimum duration; it stays
    // closed until someone shows it.
    progressDialog->reset();
    progressDialog->close();
    progressBar->setValue(20);
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &Form::incrementProgressDialog);
}

void Form::incrementProgressDialog()
{
    if (progressBar)
        progressBar->setValue(progressBar->value() < 100 ? progressBar->value() + 1 : 0);
    QApplication::processEvents();
}

void Form::optionsAnalysis()
{
    if (!analysisOptionsDialog)
        analysisOptionsDialog = new AnalysisOptions(window());
    analysisOptionsDialog->showOptions();
}

} // namespace clv
