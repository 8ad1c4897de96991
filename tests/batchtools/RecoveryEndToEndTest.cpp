/*
 * Kills a child process once it has reported its edit, then starts a second child on the same
 * private folders and checks that it is asked about recovery and gets the part back. The two runs
 * share nothing but the temporary folder, so what the first leaves there is the only link between
 * them.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each child gets the same private settings store and data folder.
QProcessEnvironment childEnvironment(const QTemporaryDir& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A private runtime folder: another program running meanwhile must not
    // hold this run's instance lock.
    QDir(root.path()).mkpath(QStringLiteral("runtime"));
    // Qt accepts a runtime folder only with access for the owner alone, and mkpath leaves the mode
    // to the umask, often 0755.
    QFile::setPermissions(root.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path() + QStringLiteral("/runtime"));
    return environment;
}

TEST(RecoveryAfterKill, NextStartAsksAndRecoversTheKilledRunsModel)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess killed;
    killed.setProcessEnvironment(childEnvironment(root));
    killed.start(QStringLiteral(RECOVERY_CHILD), {QStringLiteral("edit")});
    ASSERT_TRUE(killed.waitForStarted());
    QByteArray output;
    // A chunk may end inside the word, so the output is gathered until the whole word is there.
    // After 20 seconds without output, or when the child ends, the loop stops and the assertion
    // shows what did arrive.
    while (!output.contains("ready") && killed.waitForReadyRead(20000))
        output += killed.readAllStandardOutput();
    ASSERT_TRUE(output.contains("ready")) << output.constData();
    killed.kill(); // SIGKILL: no destructor runs
    ASSERT_TRUE(killed.waitForFinished());

    const QString data = root.path() + QStringLiteral("/data/Quellmarch/CLF");
    // The killed run could not tidy up, so its undo folder must still be here. Without this check
    // a failed recovery could not be told from an edit that was never saved.
    const QStringList left = QDir(data).entryList({QStringLiteral("undo*")}, QDir::Dirs);
    ASSERT_EQ(left.size(), 1);

    QProcess next;
    next.setProcessEnvironment(childEnvironment(root));
    next.start(QStringLiteral(RECOVERY_CHILD), {QStringLiteral("recover")});
    ASSERT_TRUE(next.waitForFinished(60000));
    EXPECT_EQ(next.exitCode(), 0);
    const QString text = QString::fromUtf8(next.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral(
        "asked: An auto-save file has been found. Do you want to recover your previous work?")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("recovering")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("part \\d+ Recovered")))) << text.toStdString();
    // The old folder is gone once copied; the recovering run removed its own at its end.
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral("undo*")}, QDir::Dirs).isEmpty());
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral("recover_*")}, QDir::Files).isEmpty());
}

} // namespace
