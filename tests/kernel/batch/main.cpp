// The batch, undo and recovery tests run inside one core application whose
// settings, data and runtime folders lie in a temporary folder.
#include "kernel/app/TestFolders.h"

#include "kernel/Settings.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestFolders folders;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    return RUN_ALL_TESTS();
}
