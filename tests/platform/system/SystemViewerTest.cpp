// Files handed to the desktop's opener: its absolute path goes to the
// xdg-open found on the PATH; without one nothing happens and the answer
// says so.
#include "platform/system/System.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The PATH of the test, for as long as it lives.
class PathScope {
public:
    explicit PathScope(const QString& path)
        : saved_(qgetenv("PATH"))
    {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~PathScope() { qputenv("PATH", saved_); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    QByteArray saved_;
};

QByteArray waitForContents(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    while (clock.elapsed() < 10000) {
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            file.close();
            if (bytes.endsWith('\n'))
                return bytes;
        }
        QThread::msleep(20);
    }
    return QByteArray();
}

TEST(SystemViewer, TheOpenerGetsTheAbsolutePathAndNoneMeansNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        PathScope empty(folder.path());
        EXPECT_FALSE(platform::openWithSystemViewer(QStringLiteral("report.rtf")));
    }

    const QString log = folder.filePath(QStringLiteral("opened.txt"));
    QFile opener(folder.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" > '%1'\n").arg(log).toUtf8());
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    PathScope recording(folder.path() + QStringLiteral(":/bin:/usr/bin"));
    EXPECT_TRUE(platform::openWithSystemViewer(QStringLiteral("my report.rtf")));
    EXPECT_EQ(waitForContents(log), QDir::current().absoluteFilePath(QStringLiteral("my report.rtf")).toUtf8() + '\n');
}

} // namespace
