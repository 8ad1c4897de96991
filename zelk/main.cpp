#include "zelk/Application.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

// The violation check's OpenMP workers wait between short loops; left to spin
// they take cores from the solver and from everything else on the machine. The
// runtime reads its wait policy once, as it loads, so the policy is set from
// the executable's pre-initialisers, which run before any library's (unless
// the user set one).
void setPassiveOpenMpWait(int, char**, char**)
{
    setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
}

__attribute__((section(".preinit_array"), used)) void (*const passiveOpenMpWait)(int, char**, char**) =
    setPassiveOpenMpWait;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    zelk::Application* application = zelk::Application::instance(&argc, argv, false);
    if (!application)
        return 70;
    return application->exec();
}
