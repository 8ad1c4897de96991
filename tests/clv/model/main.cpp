// The model side of the editing widgets: a GUI application for the pictures
// (offscreen unless a display is given), no window is ever shown.
#include "kernel/app/TestFolders.h"
#include "shape/ShapeClasses.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    clf::registerShapeClasses();
    clf::installShapeHooks();
    return RUN_ALL_TESTS();
}
