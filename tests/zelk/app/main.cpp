// The product model's application tests make their own application objects
// inside one core application named "zelk", with every layer's classes
// registered, the "ult" settings level in use and settings and data folders
// in a temporary folder.
#include "ult/app/UltApplication.h"

#include "kernel/app/TestFolders.h"

#include "dlo/DloClasses.h"
#include "eng/EngineClasses.h"
#include "kernelObj/KernelClasses.h"
#include "lo/LayoutClasses.h"
#include "obj/StructuralClasses.h"
#include "ult/LimitAnalysisClasses.h"
#include "zelk/ProductClasses.h"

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
    clf::registerKernelClasses();
    clf::registerStructuralClasses();
    eng::registerEngineClasses();
    ult::registerLimitAnalysisClasses();
    lo::registerLayoutClasses();
    dlo::registerDloClasses();
    zelk::registerProductClasses();
    static ulttest::LayerSettings settings(true);
    clf::Settings::level = "ult";
    clf::Settings::instance();
    return RUN_ALL_TESTS();
}
