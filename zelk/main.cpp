#include "zelk/Application.h"

#include "platform/system/System.h"

#include <QCoreApplication>

#include <cstdlib>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The violation check's OpenMP workers wait between short loops; left to
    // spin they take cores from the solver and from everything else on the
    // machine. The runtime reads its wait policy as it loads, before main (an
    // executable's pre-initialiser setting it was not seen), so where the user
    // set none the program starts itself again with the passive policy; if
    // that fails it goes on as it is.
    if (!std::getenv("OMP_WAIT_POLICY") && setenv("OMP_WAIT_POLICY", "PASSIVE", 0) == 0)
        execv("/proc/self/exe", argv);
    platform::shareAllocationArenaUnderLimit();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    zelk::Application* application = zelk::Application::instance(&argc, argv, false);
    if (!application)
        return 70;
    return application->exec();
}
