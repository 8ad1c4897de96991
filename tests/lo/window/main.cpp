// Runs the layout-optimisation form's tests in the program's widget
// application (offscreen unless a display is given), with settings, data,
// documents and home in a temporary folder.
#include "kernel/app/TestFolders.h"

#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "kernel/gui/CLFApplication.h"
#include "kernel/gui/GuiServices.h"
#include "eng/EngineClasses.h"
#include "kernelObj/KernelClasses.h"
#include "lo/LayoutClasses.h"
#include "obj/StructuralClasses.h"
#include "ult/LimitAnalysisClasses.h"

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
    clf::registerStructuralClasses();
    eng::registerEngineClasses();
    ult::registerLimitAnalysisClasses();
    lo::registerLayoutClasses();
    clf::CLFApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
    return RUN_ALL_TESTS();
}
