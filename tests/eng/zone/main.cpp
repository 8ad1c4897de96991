#include <gtest/gtest.h>

#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/app/TestFolders.h"

#include <QCoreApplication>

// Zones number themselves from the application's current engine project:
// one headless application for the whole program, named "zelk".
int main(int argc, char** argv)
{
    // Settings, data and undo folders of this run only.
    TestFolders folders;
    static int appArgc = 1;
    static char name[] = "zelk";
    static char* appArgv[] = {name, nullptr};
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    auto* application = new clf::Application(appArgc, appArgv, true);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    clf::Application::setBatchMode(false);
    // A zone's rows are declared once per process for the application then
    // running; tests that switch to a sibling's name come later.
    eng::Zone::classAttributes();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    (void)application;
    return result;
}
