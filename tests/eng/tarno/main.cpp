#include <gtest/gtest.h>

#include <QCoreApplication>

// A zone's rows are declared once per process, for the application running
// then: here the sibling application Tarno.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarno"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
