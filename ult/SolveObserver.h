#pragma once

#include <QString>

#include <functional>

namespace clf {
class Application;
class ViewerInterface;
} // namespace clf

namespace ult {

// What the user sees of a solve while it runs, from one place: the pending
// events processed at the loop's fixed points, the viewer kept from
// redrawing except after each counted round, and the main form's scenario
// box and status bar. A run without viewer or form goes on unseen. The
// viewer's own redraw setting comes back however the solve ends.
class SolveObserver {
public:
    explicit SolveObserver(clf::Application& application);
    ~SolveObserver();
    SolveObserver(const SolveObserver&) = delete;
    SolveObserver& operator=(const SolveObserver&) = delete;

    void processEvents();
    // Whether the user asked the solve to stop.
    bool cancelled() const;
    // The viewer keeps its camera, then the user's events run.
    void rememberCamera();
    // From here on the viewer redraws only in redraw().
    void holdRedraws();
    // Lets the viewer redraw while pending events run, twice.
    void redraw();
    // The second picture of the model, with its prepared nodes.
    void capturePreparedPicture();

    // The scenario in hand in the main form's scenario box.
    void showScenario(int scenario);
    // A progress text in the status bar until the next; made only when there
    // is a form to show it.
    void showProgress(const std::function<QString()>& text);
    void showFinished(const QString& text);
    // The critical scenario, shown and its tab marked.
    void showCritical(int scenario);
    void updateForm();

private:
    clf::Application& application_;
    clf::ViewerInterface* heldViewer_ = nullptr;
    bool savedRedraw_ = true;
};

} // namespace ult
