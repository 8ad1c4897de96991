#pragma once

#include "lo/gui/Form.h"

#include <QPointer>

namespace zelk {

class LoadCaseManagerDialog;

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
    // The dialog the last viewScenarioManager made, while it is open.
    LoadCaseManagerDialog* scenarioManagerDialog() const;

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

private:
    QPointer<LoadCaseManagerDialog> scenarioManagerDialog_;
};

} // namespace zelk
