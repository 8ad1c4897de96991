#pragma once

#include "clv/Output.h"
#include "kernel/FormInterface.h"

#include <QObject>
#include <QString>

namespace clv {

// The framework's main window. It keeps the window's state (project file,
// output) so that the program runs with or without its widgets.
class Form : public QObject, public clf::FormInterface {
    Q_OBJECT

public:
    Form();
    ~Form() override;

    void buildWidgets() override;
    void initialise() override;
    void updateRecentFiles() override;
    void showInViewer(clf::Project* project) override;
    void callEnter() override;
    void callEsc() override;
    void openProject(const QString& file) override;
    bool closeProject() override;
    QString fileName() const override;
    void openHelpLink(const QString& link) override;
    void openRecoveryFile(const QString& file) override;
    clf::OutputInterface* outputDock() override;
    void newProject(bool newFileName) override;
    void update() override;
    bool canSave() override;

    Output& output() { return output_; }

private:
    Output output_;
    QString fileName_;
    clf::Project* shownProject_ = nullptr;
};

} // namespace clv
