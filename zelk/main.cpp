#include "zelk/gui/Application.h"

#include "platform/system/System.h"

#include <QCoreApplication>

#include <cstdlib>

#include <unistd.h>

namespace {

constexpr char waitPolicyName[] = "OMP_WAIT_POLICY=";
char passiveWaitPolicy[] = "OMP_WAIT_POLICY=PASSIVE";
// The environment slot lent to the wait policy until main, and its entry.
char** lentSlot = nullptr;
char* lentEntry = nullptr;

bool startsWith(const char* text, const char* prefix)
{
    while (*prefix)
        if (*text++ != *prefix++)
            return false;
    return true;
}

// Runs before every library's initialiser, the OpenMP runtime's among them.
// The C library's start-up sets the environment to the array the program was
// started with, replacing any made here, so the policy takes a slot of that
// array: the shell's "_" entry (the last command's path, which no library
// reads as it loads), handed back at the start of main.
void lendSlotToWaitPolicy(int /*argc*/, char** /*argv*/, char** environment)
{
    if (!environment)
        return;
    char** underscore = nullptr;
    for (char** entry = environment; *entry; ++entry) {
        if (startsWith(*entry, waitPolicyName))
            return;
        if (startsWith(*entry, "_="))
            underscore = entry;
    }
    if (!underscore)
        return;
    lentSlot = underscore;
    lentEntry = *underscore;
    *underscore = passiveWaitPolicy;
}

__attribute__((section(".preinit_array"), used)) void (*const lendWaitPolicySlot)(int, char**, char**) =
    lendSlotToWaitPolicy;

} // namespace

int main(int argc, char** argv)
{
    // The violation check's OpenMP workers wait between short loops; left to
    // spin they take cores from the solver and from everything else on the
    // machine. The runtime reads its wait policy as it loads, before main:
    // set in a lent slot of the environment (above), or, where the
    // environment had no slot to lend and the user set no policy, by the
    // program starting itself again with it; if that fails it goes on as it
    // is. Either way the policy stays in the environment for what it starts.
    if (lentSlot) {
        *lentSlot = lentEntry;
        setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
    } else if (!std::getenv("OMP_WAIT_POLICY") && setenv("OMP_WAIT_POLICY", "PASSIVE", 0) == 0) {
        execv("/proc/self/exe", argv);
    }
    platform::shareAllocationArenaUnderLimit();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    zelk::Application* application = zelk::Application::instance(&argc, argv, false);
    if (!application)
        return 70;
    return application->exec();
}
