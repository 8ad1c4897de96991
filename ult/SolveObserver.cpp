/*
 * Passes a running solve's requests on to the viewer, the main form and the application's event
 * processing. Form and viewer are looked up afresh at each call, except for the viewer taken by
 * holdRedraws(), which redraw() and the destructor go on using. So holdRedraws() comes before
 * redraw(), which without a held viewer only processes events.
 */
#include "ult/SolveObserver.h"

#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/ViewerInterface.h"

namespace ult {

SolveObserver::SolveObserver(clf::Application& application)
    : application_(application)
{
}

SolveObserver::~SolveObserver()
{
    // The held pointer is only compared until it proves to be the current viewer, so one that was
    // replaced during the solve is left alone.
    if (heldViewer_ && clf::ViewerInterface::current() == heldViewer_)
        heldViewer_->setRedrawEnabled(savedRedraw_);
}

void SolveObserver::processEvents()
{
    application_.processEvents();
}

bool SolveObserver::cancelled() const
{
    return application_.isCancelled();
}

void SolveObserver::rememberCamera()
{
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->rememberCamera();
    processEvents();
}

void SolveObserver::holdRedraws()
{
    heldViewer_ = clf::ViewerInterface::current();
    // Read before redraws are switched off, since the destructor gives this value back. A second
    // holdRedraws() would save the switched-off state in its place.
    savedRedraw_ = heldViewer_ ? heldViewer_->redrawEnabled() : true;
    if (heldViewer_)
        heldViewer_->setRedrawEnabled(false);
}

void SolveObserver::redraw()
{
    if (heldViewer_)
        heldViewer_->setRedrawEnabled(true);
    processEvents();
    processEvents();
    if (heldViewer_)
        heldViewer_->setRedrawEnabled(false);
}

void SolveObserver::capturePreparedPicture()
{
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->captureInitialFrameWithNodes();
}

void SolveObserver::showScenario(int scenario)
{
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->setLoadCaseSpinValue(scenario);
}

void SolveObserver::showProgress(const std::function<QString()>& text)
{
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->showMessage(text(), 0);
}

void SolveObserver::showFinished(const QString& text)
{
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->showMessage(text, 3);
}

void SolveObserver::showCritical(int scenario)
{
    if (clf::FormInterface* form = clf::FormInterface::existing()) {
        form->setLoadCaseSpinValue(scenario);
        form->markScenarioTab(scenario);
    }
}

void SolveObserver::updateForm()
{
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->update();
}

} // namespace ult
