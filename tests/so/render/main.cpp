#include <QGuiApplication>

#include <gtest/gtest.h>

// The off-screen surface and its OpenGL context need a GUI application.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
