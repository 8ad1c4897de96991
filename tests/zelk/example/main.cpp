// The product application, started for a self-test (a window-less form) on
// a settings store in a temporary folder, for the sample's generator.
#include "kernel/app/TestFolders.h"

#include "zelk/gui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static char program[] = "zelk";
    static char selfTest[] = "-st";
    static char* arguments[] = {program, selfTest, nullptr};
    static int count = 2;
    if (!zelk::Application::instance(&count, arguments, false))
        return 70;
    // Projects made in batch mode carry the framework's batch tag; the
    // sample is the product's file.
    clf::Application::setBatchMode(false);
    return RUN_ALL_TESTS();
}
