/*
 * Starts shell commands through the launcher and judges them by the files they leave: one start
 * that is given input and not waited for, one run that is waited for, and programs that cannot be
 * started.
 */
#include "platform/launcher/Launcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(Launcher, StartedProgramGetsItsInputAndRunWaitsForTheEnd)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString target = dir.filePath("input.txt");

    QObject owner;
    ASSERT_TRUE(platform::Launcher::instance().startWithInput(
        "sh", {"-c", "head -n 1 > \"$0\"", target}, "expandToc 2;setSource x\n", 30000, &owner));
    // The start does not wait for the program, so the file is polled for up to 200 * 10 ms = 2 s.
    for (int i = 0; i < 200 && QFile(target).size() == 0; ++i)
        QThread::msleep(10);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "expandToc 2;setSource x\n");

    // The pause before the touch would let a run that returned early be caught.
    EXPECT_TRUE(platform::Launcher::instance().run("sh", {"-c", "sleep 0.1; touch \"$0\"", dir.filePath("done")}));
    EXPECT_TRUE(QFile::exists(dir.filePath("done")));

    EXPECT_FALSE(platform::Launcher::instance().run("\\system32\\notepad.exe"));
    EXPECT_FALSE(platform::Launcher::instance().startWithInput(dir.filePath("assistant"), {}, "x\n", 1000, &owner));
}

} // namespace
