// The engine's application-layer and solver tests make their own application
// objects inside one core application, with settings and data folders in a
// temporary folder.
#include "kernel/app/TestFolders.h"

#include "kernel/Settings.h"
#include "eng/EngineClasses.h"
#include "shape/ShapeClasses.h"
#include "obj/StructuralClasses.h"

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
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerStructuralClasses();
    eng::registerEngineClasses();
    // The framework's settings stay the ones in use whatever level a test
    // application names.
    clf::Settings::instance();
    return RUN_ALL_TESTS();
}
