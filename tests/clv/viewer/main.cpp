// Runs the 3D-view tests in the program's widget application on the display
// given (offscreen without one, where they skip), with settings, data, documents and home in a
// temporary folder, so that no test reads or writes the user's own.
#include "kernel/app/TestFolders.h"

#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "kernel/gui/CLFApplication.h"
#include "kernel/gui/GuiServices.h"
#include "kernelObj/KernelClasses.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestFolders folders;
    const QString home = QDir(folders.config()).absoluteFilePath(QStringLiteral("../home"));
    QDir().mkpath(home);
    qputenv("HOME", QDir::cleanPath(home).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    clf::installGuiServices();
    clf::registerKernelClasses();
    clf::CLFApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
    return RUN_ALL_TESTS();
}
