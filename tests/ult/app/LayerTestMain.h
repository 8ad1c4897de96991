#pragma once

// The start of the application test programs of the limit-analysis layer
// and the layers above it: one core application named "zelk", settings and
// data folders in a temporary folder, the kernel, structural and engine
// classes registered, then the layers' own, and the "ult" settings level in
// use for the whole run.
#include "UltApplication.h"

#include "kernel/app/TestFolders.h"

#include "eng/EngineClasses.h"
#include "obj/StructuralClasses.h"
#include "shape/ShapeClasses.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

namespace ulttest {

inline int runLayerTests(int argc, char** argv, void (*registerLayers)())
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
    registerLayers();
    static LayerSettings settings(true);
    clf::Settings::level = "ult";
    clf::Settings::instance();
    return RUN_ALL_TESTS();
}

} // namespace ulttest
