#pragma once

#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Project.h"

#include <QString>

namespace batchtest {

// A project file as a user would write it: a project titled "Slab" with one
// part, key 3, named "Plate".
QString slabProjectText();

// A main window without widgets that opens files into a new current project
// and names the file only when it opened.
class OpeningForm : public clf::FormInterface {
public:
    void buildWidgets() override {}
    void initialise() override {}
    void updateRecentFiles() override {}
    void showInViewer(clf::Project*) override {}
    void callEnter() override {}
    void callEsc() override {}
    bool openProject(const QString& file) override;
    bool closeProject() override { return true; }
    QString fileName() const override { return fileName_; }
    void showHelp(const QString&) override {}
    void openRecoveryFile() override;
    clf::OutputInterface* outputDock() override { return nullptr; }
    void newProject(bool) override;

    QString recovered;

private:
    QString fileName_;
};

// An application whose solver answers a set value.
class SolvingApplication : public clf::Application {
public:
    using clf::Application::Application;
    double runSolver(QString* message) override
    {
        if (message)
            *message = solverMessage;
        return answer;
    }
    static double answer;
    static QString solverMessage;
};

} // namespace batchtest
