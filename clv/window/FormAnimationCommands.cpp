// The main window's mechanism animation: the frames taken along the
// deformation slider and the animation file written from them.
#include "clv/window/Form.h"

#include "clv/dialogs/FileDialog.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/QForm.h"
#include "clvimage/ImageGenerator.h"
#include "kernel/Application.h"
#include "kernel/PathFunctions.h"
#include "kernel/Settings.h"
#include "kernel/ViewerInterface.h"

#include <QAction>
#include <QApplication>

#include <exception>
#include <utility>
#include <vector>

namespace clv {

namespace {

} // namespace

void Form::triggerPlayAnimation()
{
    if (playAnimationAction)
        playAnimationAction->trigger();
}

void Form::runCreateAnimation()
{
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    if (viewer)
        viewer->rememberCamera();
    animationRunning = true;
    bool sliderDetached = false;
    // Solve, Diagnostics and Preview come back as they were: a solved
    // project's Solve stays disabled, as a click on it would do nothing.
    std::vector<std::pair<QAction*, bool>> solveActionsBefore;
    for (QAction* action : {solveAction, diagnosticsAction, previewNodesAction})
        if (action)
            solveActionsBefore.emplace_back(action, action->isEnabled());
    try {
        if (viewer)
            viewer->clearScene(false);
        if (clf::Settings* settings = clf::Settings::instance()) {
            if (settings->animationPath().isEmpty())
                settings->setAnimationPath(clf::defaultAnimationPath());
        }
        BaseViewer::recordingAnimation = true;
        if (viewer) {
            viewer->zoomAll();
            viewer->restoreCamera();
        }
        if (deformationSlider) {
            disconnect(deformationSlider, &QSlider::valueChanged, this, &Form::scaleDeformation);
            sliderDetached = true;
        }
        enableFileActions(false);
        enableSolveActions(false);
        setEnabled(lockAction, false);
        setEnabled(reportAction, false);
        const int positions = deformationSlider ? deformationSlider->stepCount() : 0;
        // The export takes the first frame for the undeformed slab: a run
        // that plays from a deformed position takes the slab at position 0
        // first, in the camera the deformed frames keep.
        if (animationStartValue > 0 && positions > 0) {
            deformationSlider->setValue(0);
            if (static_cast<unsigned int>(deformationSlider->nonLinearValue()) != lastDeformationValue)
                applyDeformationScale();
            QApplication::processEvents();
            if (viewer)
                viewer->captureFinalFrame();
        }
        for (int i = animationStartValue; i < positions; ++i) {
            if (stopAnimationRequested) {
                stopAnimationRequested = false;
                break;
            }
            deformationSlider->setValue(i);
            scaleDeformation();
            QApplication::processEvents();
            if (viewer)
                viewer->captureFinalFrame();
        }
    } catch (const std::exception& exception) {
        if (clf::Application* app = application())
            app->showException(exception);
    } catch (...) {
        if (clf::Application* app = application())
            app->criticalError("clv::Form::runCreateAnimation", 2586);
    }
    // Every way out gives the window back, so that the user can still save.
    if (sliderDetached)
        connect(deformationSlider, &QSlider::valueChanged, this, &Form::scaleDeformation, Qt::UniqueConnection);
    enableFileActions(true);
    for (const auto& [action, enabled] : solveActionsBefore)
        setEnabled(action, enabled);
    setEnabled(lockAction, true);
    setEnabled(reportAction, true);
    BaseViewer::recordingAnimation = false;
    if (playAnimationAction)
        playAnimationAction->setChecked(false);
    stopAnimationRequested = false;
    animationRunning = false;
}

void Form::exportAnimation()
{
    if (!solvedFlag)
        return;
    clf::Application* app = application();
    ImageGenerator* generator = ImageGenerator::instance();
    if (generator && !generator->isOffScreen()) {
        if (app)
            app->messageBox(tr("This functionality is not available when using software rendering."),
                            clf::Application::Critical, clf::Application::Ok);
        return;
    }
    const QString file = FileDialog::platformSaveFileName(
        QForm::mainWindow, tr("Save animation of the model to file"), defaultFilename(),
        tr("GIF - Graphics Interchange Format (*.gif);;AVI - Audio Video Interleave (*.avi)"));
    if (file.isEmpty())
        return;
    clf::ViewerInterface* viewer = clf::ViewerInterface::current();
    if (!viewer)
        return;
    const int shown = deformationSlider ? deformationSlider->value() : 0;
    const bool recorded = viewer->hasNoFrames();
    if (recorded)
        runCreateAnimation();
    viewer->createAnimation(file);
    // The recording moved the slider: the view comes back to the position
    // it showed before the export, drawn as that position is.
    if (recorded && deformationSlider && deformationSlider->value() != shown)
        deformationSlider->setValue(shown);
}

} // namespace clv
