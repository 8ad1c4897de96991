#include "clv/Form.h"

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
    // Reading the project arrives with the project document; the window
    // already names the file it was asked to open.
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
    openProject(file);
}

clf::OutputInterface* Form::outputDock()
{
    return &output_;
}

} // namespace clv
