#include "lo/gui/Form.h"

#include "clv/NLSlider.h"
#include "clv/Output.h"
#include "clv/Viewer.h"
#include "kernel/BusyState.h"
#include "kernel/Settings.h"
#include "lo/Project.h"
#include "mpl/Problem.h"
#include "so/Facet.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include <QAction>
#include <QApplication>

namespace lo {

Form::Form() = default;

Form::~Form() = default;

bool Form::animatesAfterSolve(const Project* project)
{
    ult::Settings* settings = ult::Settings::instance();
    if (!settings || !project || !settings->animateAfterSolve())
        return false;
    const unsigned int threshold = settings->animateAfterSolveThreshold();
    return threshold != 0 && project->refinement() <= threshold;
}

void Form::solve()
{
    auto* project = dynamic_cast<Project*>(currentProject());
    // The previous result stays in view until the user unlocks.
    if (!project || project->isLocked())
        return;
    if (outputDock_) {
        outputDock_->show();
        outputDock_->raise();
    }
    if (QCoreApplication::applicationName() != QLatin1String("tarno") && currentViewer)
        currentViewer->zoomAll();
    QApplication::processEvents();
    clf::BusyState busy(4, tr("Solving - please wait..."));
    QApplication::processEvents();
    ult::Solver* solver = ult::Solver::instance();
    solver->start();
    if ((solver->status() & ult::Solver::refusedState) || ult::Matrix::instance()->problemStatus() != 1)
        return;
    if (!project->isEvolving())
        solvedFlag = true;
    if (solver->isStopped())
        return;
    project->notifyLoadCases();
    if (animatesAfterSolve(project))
        runCreateAnimation();
    if (nodesAction)
        nodesAction->setChecked(false);
}

void Form::lock()
{
    clv::FullForm::lock();
    enableEditing(false);
    if (nodesAction) {
        nodesAction->setChecked(true);
        nodesAction->setEnabled(true);
    }
    const ult::Solver* solver = ult::Solver::existing();
    const int state = solver ? solver->status() : 0;
    // A node preview leaves the prepared state (4); one that could not
    // prepare the zones the failed one (2).
    if (state == ult::Solver::preparingState)
        setEnabled(lockAction, false);
    if (state == ult::Solver::preparationFailedState || state == ult::Solver::preparingState) {
        if (deformationSlider) {
            deformationSlider->setValue(0);
            deformationSlider->setEnabled(false);
        }
        setEnabled(playAnimationAction, false);
        return;
    }
    // A solve locks the project as it starts; its results wait for its end.
    if (isSolving())
        return;
    if (deformationSlider)
        deformationSlider->setEnabled(true);
    setEnabled(playAnimationAction, true);
    showMessage(tr("Solved. You must click 'Unlock' before editing properties."), 0);
}

void Form::unlock()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clv::FullForm::unlock();
    enableEditing(true);
    enableDrawActions(true);
    enableSolveActions(true);
    if (nodesAction) {
        nodesAction->setChecked(false);
        nodesAction->setEnabled(false);
    }
    QApplication::restoreOverrideCursor();
    // Back to the display the user's 3D toggle asks for.
    clf::Settings* settings = clf::Settings::instance();
    if (settings && settings->loadEnable3dView() && currentProject() && currentViewer)
        currentViewer->setDisplayMode(currentViewer->toggle3DViewAction()->isChecked() ? 1 : 0);
}

void Form::scaleDeformation()
{
    so::colourScaleLimit = 0.04;
    clv::FullForm::scaleDeformation();
}

void Form::scaleDeformationNonZero()
{
    // The nodes are hidden while the model is shown deformed.
    if (nodesAction)
        nodesAction->setChecked(false);
}

} // namespace lo
