#pragma once

// The start of the window test programs: the program's widget application
// (offscreen unless a display is given) with settings, data, documents and
// home in a temporary folder, so that no test reads or writes the user's own.
#include "kernel/app/TestFolders.h"

#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "kernel/gui/CLFApplication.h"
#include "kernel/gui/GuiServices.h"
#include "shape/ShapeClasses.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

// Registers the layers' classes after the kernel's, when given.
inline int runWindowTests(int argc, char** argv, void (*registerLayers)() = nullptr)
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
    if (registerLayers)
        registerLayers();
    clf::CLFApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folders.config());
    clf::productFamilyName = QStringLiteral("ZELK2.x");
    clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
    return RUN_ALL_TESTS();
}
