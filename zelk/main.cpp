#include "zelk/Application.h"

#include <QCoreApplication>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The violation check's OpenMP workers wait between short loops; left to
    // spin they take cores from the solver and from everything else on the
    // machine. The runtime reads its wait policy once, when it loads, so the
    // program starts itself again with the policy set (unless the user set one).
    if (!std::getenv("OMP_WAIT_POLICY")) {
        setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
        execv("/proc/self/exe", argv);
        // Without /proc the program runs on with the runtime's default.
    }
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    zelk::Application* application = zelk::Application::instance(&argc, argv, false);
    if (!application)
        return 70;
    return application->exec();
}
