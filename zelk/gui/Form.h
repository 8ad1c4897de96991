#pragma once

#include "lo/gui/Form.h"

#include <QPointer>

namespace zelk {

class LoadCaseManagerDialog;
class NewProjectWizard;
class ProjectSelectorDialog;

// The product's main window: the one form the program makes when it runs
// with a user. Its Loads menu and toolbar, vover lines in place of
// connections, plan view while editing.
class Form : public lo::Form {
    Q_OBJECT

public:
    Form();
    ~Form() override;

    void buildWidgets() override;
    // A project made at start-up has its one load case.
    void initialise() override;
    void createActions() override;
    void createMenus() override;
    void createToolBars() override;
    using lo::Form::openProject;
    bool openProject(const QString& file) override;
    void lock() override;
    void unlock() override;
    // The product's drawing viewer in the view.
    clv::Viewer* createViewer(int viewCount) override;
    // A DXF or XML import starts from a new project with one load case and
    // the three unit load definitions; the details of a project without
    // geometry stay.
    bool newImportProject() override;
    // The dialog the last viewScenarioManager made, while it is open.
    LoadCaseManagerDialog* scenarioManagerDialog() const;
    // "New Project", made at its first showing and kept.
    ProjectSelectorDialog* projectSelectorDialog() const { return projectSelector_; }
    // The wizards of each kind, kept between uses; the one shown last.
    NewProjectWizard* rectangularSlabWizard() const { return slabWizard_; }
    NewProjectWizard* rectangularSlabWithHoleWizard() const { return slabWithHoleWizard_; }
    QWidget* shownWizard() const { return shownWizard_.data(); }
    // A project just chosen in "New Project": a fresh title and, when it has
    // none, the three unit load definitions.
    virtual void initNewProject();
    // "Unit pressure", "Unit line" and "Unit point" for a project without
    // load definitions, and the loads explorer rebuilt.
    void addUnitLoadDefinitions();

public slots:
    void solve() override;
    // The deformed mechanism is looked at from the side, under the
    // spotlight, so that its solids' slopes show; at zero the plan returns.
    void scaleDeformationNonZero() override;
    void scaleDeformationZero() override;
    // The current scenario's own loads, not the scene's whole loads group.
    void toggleLoadsVisibility(bool isChecked) override;
    // The scenario manager, after the question to unlock a locked project.
    void viewScenarioManager() override;
    // "Create New Structural Definition" over the window.
    void viewCreateNewMaterialDialog() override;
    // A new load case "Load Case N+1" on the "Unity" factor set.
    bool createNewLoadcase() override;
    // The animation runs from the first deformed frame.
    void runCreateAnimation() override;
    // The scene's frames and images are released before the export makes its own.
    void exportAnimation() override;
    // "New Project", row 0 selected.
    void viewProjectSelectorDialog() override;
    // OK or a double-click in "New Project": the chosen start.
    virtual void projectSelectorDialogOk();
    // The new-project wizard without and with a hole, rebuilt at each choice.
    void viewRectangularSkewWizard();
    void viewRectangularSkewWithHoleWizard();

private:
    // The vover lines shown or hidden as Show Vover-lines says, once the
    // results can be looked at.
    void showVoverLinesAsTheirAction();
    // Shows the wizard of that kind, replacing an earlier one.
    void showSlabWizard(bool withHole);

    QPointer<LoadCaseManagerDialog> scenarioManagerDialog_;
    ProjectSelectorDialog* projectSelector_ = nullptr;
    NewProjectWizard* slabWizard_ = nullptr;
    NewProjectWizard* slabWithHoleWizard_ = nullptr;
    QPointer<QWidget> shownWizard_;
};

} // namespace zelk
