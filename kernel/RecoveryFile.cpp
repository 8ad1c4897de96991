/*
 * Writes the current project to a recovery file at intervals and answers questions about the
 * recovery copies found at start-up. A single object owns a timer whose interval comes from the
 * settings; each timeout runs doAutoSave, which checks whether saving is possible at the moment
 * and leaves the writing to autoSave. The interval is read in updateTimer alone, so that method
 * has to run again after a change of the settings. The folder and the recovery copies come from
 * ActionsStack.
 */
#include "kernel/RecoveryFile.h"

#include "clfbase/InternalError.h"
#include "kernel/ActionsStack.h"
#include "kernel/Application.h"
#include "kernel/BusyState.h"
#include "kernel/FormInterface.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace clf {

namespace {

RecoveryFile* theRecoveryFile = nullptr;

void line(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

RecoveryFile* RecoveryFile::instance()
{
    if (!theRecoveryFile)
        theRecoveryFile = new RecoveryFile;
    return theRecoveryFile;
}

bool RecoveryFile::exists()
{
    return theRecoveryFile != nullptr;
}

void RecoveryFile::destroy()
{
    // The destructor clears the pointer, so a later instance() makes a fresh object and a second
    // destroy() deletes null, which does nothing.
    delete theRecoveryFile;
}

RecoveryFile::RecoveryFile() : timer_(this)
{
    connect(&timer_, &QTimer::timeout, this, &RecoveryFile::doAutoSave);
    updateTimer();
}

RecoveryFile::~RecoveryFile()
{
    if (theRecoveryFile == this)
        theRecoveryFile = nullptr;
}

void RecoveryFile::updateTimer()
{
    Settings* settings = Settings::instance();
    if (!settings || !settings->enableAutoSave()) {
        timer_.stop();
        return;
    }
    const unsigned int minutes = settings->minutesToAutoSave();
    // Computed in double, where the product cannot wrap: 35791 minutes give 2147460000 ms and fit
    // an int, 35792 give 2147520000 and are refused.
    const double milliseconds = static_cast<double>(minutes) * 60.0 * 1000.0;
    if (milliseconds > 2147483647.0) {
        internalError(QStringLiteral("The autorecovery file save interval is too long - please reduce it."),
                      "clf::RecoveryFile::updateTimer", __LINE__, __FILE__);
        // An interval the timer cannot hold: no auto-save until it is lowered.
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(minutes * 60000u));
}

void RecoveryFile::doAutoSave()
{
    // The timer calls this from the event loop, which exceptions must not pass through; a failed
    // attempt ends here and the timer goes on.
    try {
        Project* project = Project::current();
        if (!project || project->isLocked())
            return;
        FormInterface* form = Application::instance()->form();
        if (form && !form->canSave())
            return;
        autoSave();
    } catch (...) {
    }
}

void RecoveryFile::autoSave()
{
    // Checked again because autoSave is public and can be called without doAutoSave.
    Project* project = Project::current();
    if (!project || project->isLocked())
        return;
    const QString file = path();
    if (file.isEmpty())
        return;
    line("Save the current project to auto recovery file");
    BusyState busy(2, tr("Creating autosave file, please wait..."));
    try {
        bool compress = true;
        if (!project->writeFile(file, compress))
            line("The auto save crashed!");
    } catch (...) {
        line("The auto save crashed!");
    }
}

QString RecoveryFile::path() const
{
    // Without an undo folder the path is empty, which autoSave and remove take as nothing to do.
    const QString folder = ActionsStack::instance()->undoFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QDir::separator() + QStringLiteral("recovery.bak");
}

void RecoveryFile::remove()
{
    const QString file = path();
    if (file.isEmpty() || !QFile::exists(file))
        return;
    // Owner-writable is enough to delete it; nobody else gets write access.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    QFile::remove(file);
}

bool RecoveryFile::hasRecoveryCopy()
{
    ActionsStack* stack = ActionsStack::instance();
    stack->makeRecoveryCopies();
    return stack->hasRecoveryCopy();
}

QString RecoveryFile::lastRecoveryCopy() const
{
    if (!ActionsStack::exists())
        return QString();
    const QStringList copies = ActionsStack::instance()->recoveryCopies();
    return copies.isEmpty() ? QString() : copies.last();
}

} // namespace clf
