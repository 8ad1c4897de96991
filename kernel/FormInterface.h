#pragma once

#include <QString>
#include <QtGlobal>

namespace clf {

class BaseSupport;
class DiagnosticList;
class OutputInterface;
class Project;

// What the application asks of its main window. The window classes of the
// GUI layers implement it, so that the application services need no widget
// library.
class FormInterface {
public:
    FormInterface() { latest_ = this; }
    FormInterface(const FormInterface&) = delete;
    FormInterface& operator=(const FormInterface&) = delete;
    virtual ~FormInterface()
    {
        if (latest_ == this)
            latest_ = nullptr;
    }
    // The form made last while it exists; null without one. Unlike the
    // application's form(), asking makes no form, so model code that runs
    // before the window (a project made first) reaches none.
    static FormInterface* existing() { return latest_; }

    virtual void buildWidgets() = 0;
    virtual void initialise() = 0;
    virtual void updateRecentFiles() = 0;
    // Shows the project in the views; null clears them.
    virtual void showInViewer(Project* project) = 0;
    virtual void callEnter() = 0;
    virtual void callEsc() = 0;
    // The test-information dialog of the current project: opened afresh
    // over the window (any open one goes), and shown again with the point
    // picked while it was hidden for the pick.
    virtual void openTestInformation() {}
    virtual void resumeTestInformation() {}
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
    // Applies the slider's value when it changed since it was last applied:
    // the mechanism drawn deformed, or undeformed at 0.
    virtual void scaleDeformation() {}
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
    // true: the solve action stops the solver (the other solving actions
    // off); false: it solves again.
    virtual void setSolvingState(bool solving) { Q_UNUSED(solving) }
    // Marks the tab of the (critical) scenario n.
    virtual void markScenarioTab(int n) { Q_UNUSED(n) }

    // What the busy state and the geometry edits ask; a form without these
    // parts ignores them.
    // The status-bar text (no time-out with 0); an empty text clears it.
    virtual void showMessage(const QString& text, int timeout) { Q_UNUSED(text) Q_UNUSED(timeout) }
    // Milliseconds a status-bar message of the model layers stays.
    static inline int statusMessageTime = 3000;
    // Stop and resume updating the property editor on selection changes.
    virtual void disconnectPropertyEditor() {}
    virtual void connectPropertyEditor() {}
    // The action groups, each switched on or off.
    virtual void enableFileActions(bool on) { Q_UNUSED(on) }
    virtual void enableEditing(bool on) { Q_UNUSED(on) }
    virtual void enableDrawActions(bool on) { Q_UNUSED(on) }
    virtual void enableSolveActions(bool on) { Q_UNUSED(on) }
    virtual void enableResultActions(bool on) { Q_UNUSED(on) }
    virtual void enableDelete(bool on) { Q_UNUSED(on) }
    virtual void enableReportAction(bool on) { Q_UNUSED(on) }
    // The viewer's 3D action.
    virtual void enableViewerActions(bool on) { Q_UNUSED(on) }
    // Told the lock state.
    virtual void lockStateChanged(bool locked) { Q_UNUSED(locked) }
    // Ends the drawing operation in progress in the design viewer.
    virtual void forwardViewerClick() {}
    // Whether the current project holds a solution.
    virtual bool isSolved() const { return false; }

    // What the zones ask of the window's dialogs and editors.
    // The modal dialog of a customised support.
    virtual void openSupportDialog(BaseSupport* support) { Q_UNUSED(support) }
    // Redisplays the attributes of the objects the property editor shows.
    virtual void refreshPropertyEditor() {}
    // Shows (or hides) the project's construction lines in the views.
    virtual void showConstructionLines(bool on) { Q_UNUSED(on) }

    // What the limit-analysis project and its load cases ask.
    // Sets the scenario spin box's range from the project's load cases.
    virtual void updateLoadCaseSpin() {}
    // Shows the scenario tab bar.
    virtual void showLoadCaseTabBar() {}
    // The project's solve type changed.
    virtual void updateSolveType() {}

    // What the solve loop asks.
    // Shows the scenario number in the scenario spin box.
    virtual void setLoadCaseSpinValue(int n) { Q_UNUSED(n) }
    // The diagnostics dialog over the window, modal, with a Cancel button
    // when asked, after the override cursor is restored; true when accepted.
    virtual bool showDiagnostics(const DiagnosticList& list, bool withCancel)
    {
        Q_UNUSED(list) Q_UNUSED(withCancel)
        return true;
    }

    // Bit 0 shows the scenario tab bar when it is built and when a further
    // load case is made; 0 at start-up, the product sets 3.
    static inline int scenarioTabFlags = 0;

private:
    static inline FormInterface* latest_ = nullptr;
};

} // namespace clf
