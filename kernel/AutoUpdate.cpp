#include "kernel/AutoUpdate.h"

namespace clf {

AutoUpdate* AutoUpdate::instance()
{
    static AutoUpdate* checker = new AutoUpdate;
    return checker;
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
