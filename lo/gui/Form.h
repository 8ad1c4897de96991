#pragma once

#include "clv/window/FullForm.h"
#include "lo/gui/BoundaryExplorer.h"

class QMenu;
class QToolBar;

namespace clf {
class Object;
}

namespace clv {
class ProjectExplorer;
class StartUpDialog;
}

namespace lo {

class AddPressureDialog;
class Preferences;
class Project;

// The layout-optimisation main form: the boundary explorers, the show
// toggles, the project's lifecycle (new, open, save, close, lock), Solve and
// Preview Nodes with their result state, the report. The product form
// derives it.
class Form : public clv::FullForm {
    Q_OBJECT

public:
    Form();
    ~Form() override;

    // Whether a solved project of this target number of nodes is animated
    // straight after its solve (the preferences animateAfterSolve and
    // animateAfterSolveThreshold; a threshold of 0 never animates).
    static bool animatesAfterSolve(const Project* project);

    void buildWidgets() override;
    // The central widget that takes structural definitions dropped on zones.
    void createMainWidget() override;
    void createActions() override;
    void createMenus() override;
    void createToolBars() override;
    void enableEditing(bool on) override;
    void enableDrawActions(bool on) override;
    void setSolvingState(bool solving) override;
    void setCamera(const QStringList& lines) override;
    void applyDrawSettings() override;
    void updateViewerActionState() override;
    void refreshPropertyEditor() override;
    bool newImportProject() override;
    void show(int flags) override;
    using clv::Form::openProject;
    bool openProject(const QString& file) override;
    bool closeProject() override;
    // True when the file was written; a failed save keeps the marks and says so.
    bool writeProjectFile(const QString& file) override;
    // A new project-details page, for the new-project wizards.
    QWidget* createProjectDetailsPage() override;
    // The form's one add-pressure dialog, kept for its life.
    void createLoadDialogs() override;
    // Return/Enter and Escape in the window end a picking of solids.
    void callEnter() override;
    void callEsc() override;

    // The project's lock hooks: editing off while a result is shown, and on
    // again with drawing and solving after the unlock.
    void lock() override;
    void unlock() override;

    // The show actions' checked states for a new or opened project.
    virtual void resetViewActions();
    virtual void resetViewActionsFor(const QString& file);
    // Checks Show Construction Line (showing the lines) when asked to show them.
    virtual void showConstructionLines(bool show);
    // x and y in metres, drawn over the 3D view (lines 3 and 4).
    void showCursorPosition(double x, double y) override;
    // The model's extents in metres, drawn over the 3D view (lines 1 and 2).
    using clv::BaseForm::showProblemSize;
    virtual void showProblemSize(double x, double y);
    // The shown project's plan extents as the problem size.
    void showProjectExtents();
    // Both redraw the scene, after which the extents are shown again.
    void showInViewer(clf::Project* project) override;
    void update() override;

    BoundaryExplorer* vertexExplorer = nullptr;
    BoundaryExplorer* boundaryExplorer = nullptr;
    BoundaryExplorer* solidExplorer = nullptr;
    // The structural-definition explorer; the product makes it.
    clv::ProjectExplorer* physicalDefinitionExplorer = nullptr;

    QAction* showGridAct = nullptr;
    QAction* showConstructionLineAct = nullptr;
    QAction* showConnectionsAct = nullptr;
    QAction* showBoundariesAct = nullptr;
    QAction* showSolidsAct = nullptr;
    QAction* showLoadsAct = nullptr;
    QAction* showSupportsAct = nullptr;
    QAction* showFlowBoundaryAct = nullptr;
    QAction* showDiagramsAct = nullptr;
    QAction* projectDetailsAct = nullptr;
    QAction* createNewMaterialAct = nullptr;
    QAction* exportMaterialsAct = nullptr;
    QAction* importMaterialsAct = nullptr;
    QAction* scenarioManagerAct = nullptr;
    QAction* addPointLoadAct = nullptr;
    QAction* addLineLoadAct = nullptr;
    QAction* addPressureLoadAct = nullptr;
    // Owned: deleted by the destructor.
    AddPressureDialog* addPressureDialog = nullptr;
    // Titled "&Loads"; the product fills it and puts it in the menu bar.
    QMenu* loadsMenu = nullptr;
    // The Loads toolbar (the shell's product toolbar); the product fills it.
    QToolBar* loadsToolBar() const { return productTool; }
    // The next save asks for a file name first.
    bool saveAsOnNextSave = false;
    // The welcome dialog, kept once shown at start.
    clv::StartUpDialog* startUpDialog = nullptr;
    // The preferences, made at their first use and kept.
    Preferences* preferencesDialog = nullptr;
    // The empty project's wizard, set when it is shown.
    clv::ConstructLinesWizard* constructionLineWizard = nullptr;

public slots:
    void solve() override;
    void scaleDeformation() override;
    void scaleDeformationNonZero() override;
    void previewNodesAct() override;
    void reportView() override;
    void resetUi() override;
    void newProject(bool newFileName) override;
    void newProject() { newProject(true); }
    void saveProject() override;
    void saveAsProject() override;
    virtual void viewProjectSelectorDialog() {}
    void chooseEditor();
    void snapAction(bool on);
    void toggleSupportsVisibility(bool isChecked);
    virtual void toggleLoadsVisibility(bool isChecked);
    void toggleFlowBoundaryVisibility(bool isChecked);
    void toggleDiagramsVisibility(bool on);
    void toggleNodesVisibility(bool on) override;
    void toggleConnectionsVisibility(bool on);
    void toggle0D1DZonesVisibility(bool on);
    void toggle2DZonesVisibility(bool on);
    void toggleSpotlightVisibility(bool on);
    void toggleConstructionLineVisibility(bool on);
    void updateMainExplorers() override;
    void updatePhysicalDefinitionExplorer();
    // With the boundary docks and the structural-definition explorer.
    QList<clv::ProjectExplorer*> explorers() const override;
    void updateCurrentLoadCase() override;
    virtual void viewCreateNewMaterialDialog();
    virtual void viewScenarioManager();
    void addPointLoad(bool value);
    void addLineLoad(bool value);
    void addPressureLoadTriggered();
    // The welcome dialog at start, without blocking; its OK and a
    // double-click on a recent file run startUpAction.
    void buildAndTriggerStartUpDialog() override;
    // Acts on the welcome dialog's choice.
    void startUpAction();
    // The current project's pre-solve checks in the diagnostics dialog.
    void viewDiagnosticAct() override;
    // Tools, Preferences...: the one preferences dialog, read afresh.
    void preferences() override;
    // The empty project's wizard, shown for a project of one load case; its
    // Cancel goes back to the choice of how to start.
    void viewConstructionLineWizard() override;
    // Tools, Project Details...: the current project's details page alone.
    virtual void viewProjectDetailsDialog();

protected:
    // File name, title, explorers, draw settings and loads of a fresh project.
    virtual void clearProjectState(bool newFileName);
    virtual void afterNewProject();
    // True when the project may be saved: not locked, or unlocked on OK.
    bool unlockBeforeSave();

private:
    // Add Point Load (kind 1) and Add Line Load (kind 2): checked, the
    // viewer captures a position; unchecked after a capture, the dialog.
    void runLoadPositionCommand(QAction* action, bool value, int kind);
    // Connections, diagrams, slider and animation after a finished solve.
    void showResultState();
    void setZonesVisible(bool (*isOfKind)(const clf::Object*), bool on);
};

} // namespace lo
