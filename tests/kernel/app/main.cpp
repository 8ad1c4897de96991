// Runs the application tests inside a core application whose settings,
// data and runtime folders all lie in a temporary folder, so that no test
// reads or writes the user's own settings.
#include "TestFolders.h"

#include "kernel/Settings.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>


int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestFolders folders;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    return RUN_ALL_TESTS();
}
