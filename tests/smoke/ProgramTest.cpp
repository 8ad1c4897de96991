#include <gtest/gtest.h>
#include <QProcess>
#include <QString>

// The program is built at the path the README and the scripts promise.
TEST(Program, PrintsVersionLine)
{
    QProcess zelk;
    zelk.start(QStringLiteral(ZELK_BINARY), {QStringLiteral("-v")});
    ASSERT_TRUE(zelk.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(zelk.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(QStringLiteral("zelk version 2.3.1.26620 "))) << out.toStdString();
}
