#include "kernel/AutoUpdate.h"

namespace clf {

namespace {
AutoUpdate* installedChecker = nullptr;
}

AutoUpdate* AutoUpdate::instance()
{
    static AutoUpdate* checker = new AutoUpdate;
    return installedChecker ? installedChecker : checker;
}

void AutoUpdate::setInstance(AutoUpdate* checker)
{
    installedChecker = checker;
}

void AutoUpdate::check()
{
    // No update server to ask.
    checkPending_ = false;
}

void AutoUpdate::checkIfDue()
{
}

void AutoUpdate::startDownload()
{
}

} // namespace clf
