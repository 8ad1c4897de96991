#include <gtest/gtest.h>

#include "dlo/Zone.h"
#include "kernel/Application.h"

#include <QCoreApplication>
#include <QStandardPaths>

// Zones number themselves from the application's current engine project:
// one headless application for the whole program, named "zelk".
int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    static int appArgc = 1;
    static char name[] = "zelk";
    static char* appArgv[] = {name, nullptr};
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    auto* application = new clf::Application(appArgc, appArgv, true);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    clf::Application::setBatchMode(false);
    dlo::Zone::classAttributes();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    (void)application;
    return result;
}
