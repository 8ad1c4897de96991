#pragma once

#include "kernel/FormInterface.h"
#include "kernel/TextOutput.h"

#include <QString>

namespace clf {

// The main form of a run without interaction (execute mode, regression
// runner, test-information file mode): the project's lifecycle, the output as
// text and the recovery of an auto-saved project, without any widget.
class WindowlessForm : public FormInterface {
public:
    WindowlessForm();
    ~WindowlessForm() override;

    void buildWidgets() override {}
    void initialise() override {}
    void updateRecentFiles() override {}
    void showInViewer(Project* project) override;
    void callEnter() override {}
    void callEsc() override {}
    bool openProject(const QString& file) override;
    // Nobody to ask: a project may always be closed.
    bool closeProject() override { return true; }
    QString fileName() const override { return fileName_; }
    void showHelp(const QString&) override {}
    void openRecoveryFile() override;
    OutputInterface* outputDock() override { return &output_; }
    void newProject(bool newFileName) override;

    TextOutput& output() { return output_; }
    Project* shownProject() const { return shownProject_; }

private:
    TextOutput output_;
    QString fileName_;
    Project* shownProject_ = nullptr;
};

} // namespace clf
