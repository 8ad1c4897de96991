// The report window's widgets run inside a widget application on the
// offscreen platform, with data and settings folders in a temporary folder.
#include "kernel/app/TestFolders.h"

#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "shape/ShapeClasses.h"

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    clf::registerShapeClasses();
    clf::installShapeHooks();
    static int count = 1;
    static char program[] = "zelk";
    static char* arguments[] = {program, nullptr};
    clf::Application framework(count, arguments);
    return RUN_ALL_TESTS();
}
