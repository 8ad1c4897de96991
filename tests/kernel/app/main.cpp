// Runs the application tests inside the program's Qt application (on the
// offscreen platform, without the widget services, so that no box waits for
// a user), with settings, data and runtime folders in a temporary folder, so
// that no test reads or writes the user's own settings.
#include "TestFolders.h"

#include "kernel/Settings.h"

#include "kernel/gui/CLFApplication.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>


int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    clf::CLFApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    return RUN_ALL_TESTS();
}
