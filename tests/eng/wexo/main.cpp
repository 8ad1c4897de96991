#include <gtest/gtest.h>

#include <QCoreApplication>

// The engine load's property entries are declared once per process, for the
// application running then: here the sibling application Wexo.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wexo"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
