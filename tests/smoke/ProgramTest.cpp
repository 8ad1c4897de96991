#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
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

// The OpenMP workers wait passively: with the shell's "_" entry the runtime
// reads the policy from the slot it is lent and loads once; without it the
// program starts itself again; a policy the user set stands. The runtime's
// verbose display names the spin count it took (0: passive).
TEST(Program, WorkersWaitPassively)
{
    const struct {
        const char* underscore;
        const char* policy;
        int loads;
        const char* spinCount;
    } cases[] = {
        {"/usr/bin/zelk", nullptr, 1, "'0'"},
        {nullptr, nullptr, 2, "'0'"},
        {"/usr/bin/zelk", "ACTIVE", 1, "'30000000000'"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("_"));
        environment.remove(QStringLiteral("OMP_WAIT_POLICY"));
        environment.remove(QStringLiteral("GOMP_SPINCOUNT"));
        if (c.underscore)
            environment.insert(QStringLiteral("_"), QString::fromLatin1(c.underscore));
        if (c.policy)
            environment.insert(QStringLiteral("OMP_WAIT_POLICY"), QString::fromLatin1(c.policy));
        environment.insert(QStringLiteral("OMP_DISPLAY_ENV"), QStringLiteral("verbose"));
        QProcess zelk;
        zelk.setProcessEnvironment(environment);
        zelk.start(QStringLiteral(ZELK_BINARY), {QStringLiteral("-v")});
        ASSERT_TRUE(zelk.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(zelk.readAllStandardError());
        const QString label = QString::fromLatin1(c.underscore ? "with _" : "without _") +
                              (c.policy ? QStringLiteral(", ") + QLatin1String(c.policy) : QString());
        EXPECT_EQ(err.count(QStringLiteral("OPENMP DISPLAY ENVIRONMENT BEGIN")), c.loads) << label.toStdString();
        const int last = err.lastIndexOf(QStringLiteral("GOMP_SPINCOUNT = "));
        ASSERT_GE(last, 0) << label.toStdString();
        EXPECT_EQ(err.mid(last + 17, QString::fromLatin1(c.spinCount).size()), QLatin1String(c.spinCount))
            << label.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(zelk.readAllStandardOutput()).startsWith(QStringLiteral("zelk version")));
    }
}
