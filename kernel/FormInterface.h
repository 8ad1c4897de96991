#pragma once

#include <QString>
#include <QtGlobal>

namespace clf {

class OutputInterface;
class Project;

// What the application asks of its main window. The window classes of the
// GUI layers implement it, so that the application services need no widget
// library.
class FormInterface {
public:
    virtual ~FormInterface() = default;

    virtual void buildWidgets() = 0;
    virtual void initialise() = 0;
    virtual void updateRecentFiles() = 0;
    // Shows the project in the views; null clears them.
    virtual void showInViewer(Project* project) = 0;
    virtual void callEnter() = 0;
    virtual void callEsc() = 0;
    // Opens the file into a new current project; true when it opened.
    virtual bool openProject(const QString& file) = 0;
    // False when the user keeps the project open.
    virtual bool closeProject() = 0;
    virtual QString fileName() const = 0;
    // Opens the help at a topic ("sec:" links, help keys).
    virtual void showHelp(const QString& key) = 0;
    // Opens the newest snapshot recovered at start-up.
    virtual void openRecoveryFile() = 0;
    // The output dock, or null while there is none.
    virtual OutputInterface* outputDock() = 0;

    // What the project document asks while it reads, writes and closes; a
    // form without these parts ignores them.
    // Sets the label of the progress dialog when one is shown.
    virtual void setProgressLabel(const QString& text) { Q_UNUSED(text) }
    // Sets the deformation scale slider to the value when it differs.
    virtual void scaleSlider(int value) { Q_UNUSED(value) }
    virtual void selectFirstLoadCase() {}
    virtual void updateMainExplorers() {}
    // Enter and leave the solved (locked) state.
    virtual void lock() {}
    virtual void unlock() {}

    // What the undo stack and the auto-save ask.
    // Closes the project when allowed and makes a new empty current one;
    // while the undo stack replays, the window keeps its file name and title.
    virtual void newProject(bool newFileName) { Q_UNUSED(newFileName) }
    // Refreshes the views and explorers after the project changed.
    virtual void update() {}
    // False while the drawing view is in the middle of an interactive operation.
    virtual bool canSave() { return true; }

    // What the model layers ask of the window's drawing and solve state.
    // The design viewer abandons a drawing in progress.
    virtual void stopDrawing() {}
    // The solve action turns into the stop action while solving.
    virtual void setSolvingState(bool solving) { Q_UNUSED(solving) }
    // Marks the tab of the (critical) scenario n.
    virtual void markScenarioTab(int n) { Q_UNUSED(n) }
};

} // namespace clf
