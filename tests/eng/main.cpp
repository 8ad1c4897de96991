#include <gtest/gtest.h>

#include <QCoreApplication>

// The engine loads read the running application's name ("zelk").
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
