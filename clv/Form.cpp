#include "clv/Form.h"

#include "kernel/ActionsStack.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"

namespace clv {

Form::Form() = default;

Form::~Form() = default;

void Form::buildWidgets()
{
}

void Form::initialise()
{
}

void Form::updateRecentFiles()
{
}

void Form::showInViewer(clf::Project* project)
{
    shownProject_ = project;
}

void Form::callEnter()
{
}

void Form::callEsc()
{
}

void Form::openProject(const QString& file)
{
    // The file is read into a new current project; the window names the file
    // only when it opened.
    newProject(false);
    clf::Application* application = clf::Application::instance();
    clf::Project* project = application ? application->currentProject() : nullptr;
    if (project && project->open(file))
        fileName_ = file;
}

bool Form::closeProject()
{
    return true;
}

QString Form::fileName() const
{
    return fileName_;
}

void Form::openHelpLink(const QString&)
{
}

void Form::openRecoveryFile(const QString& file)
{
    // A recovered project keeps no file name, so that saving asks for one.
    openProject(file);
    fileName_.clear();
    if (clf::RecoveryFile::exists())
        clf::RecoveryFile::instance()->remove();
}

void Form::newProject(bool newFileName)
{
    Q_UNUSED(newFileName)
    clf::Application* application = clf::Application::instance();
    if (!application || !closeProject())
        return;
    if (clf::Project* old = application->currentProject())
        old->close();
    application->createProject();
    const bool replaying = clf::ActionsStack::exists() && clf::ActionsStack::instance()->isReplaying();
    if (!replaying)
        fileName_.clear();
}

void Form::update()
{
}

bool Form::canSave()
{
    return true;
}

clf::OutputInterface* Form::outputDock()
{
    return &output_;
}

} // namespace clv
