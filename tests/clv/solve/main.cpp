// Runs the window's solve tests in a widget application (offscreen unless a
// display is given) with the limit-analysis layer's classes and settings,
// and settings, data and home in a temporary folder.
#include "ult/app/UltApplication.h"

#include "kernel/app/TestFolders.h"

#include "eng/EngineClasses.h"
#include "kernel/gui/CLFApplication.h"
#include "kernel/gui/GuiServices.h"
#include "obj/StructuralClasses.h"
#include "shape/ShapeClasses.h"
#include "ult/LoadCase.h"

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
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerStructuralClasses();
    eng::registerEngineClasses();
    clf::registerPrototypeOf<ult::LoadCase>();
    clf::CLFApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    static ulttest::LayerSettings settings(true);
    clf::Settings::level = "ult";
    clf::Settings::instance();
    return RUN_ALL_TESTS();
}
