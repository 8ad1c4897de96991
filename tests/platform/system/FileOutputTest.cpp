// Output files written whole or not at all, and special files left as they
// are: a size limit that stops the write keeps the old file, a FIFO given as
// target is fed and stays a FIFO (or fails at once without a reader), a link
// keeps pointing at the file it names.
#include "platform/system/FileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FileOutput : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Only the named files: no temporary file left behind.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QTemporaryDir folder;
};

TEST_F(FileOutput, RegularFilesAreReplacedWholeKeepingTheirPermissions)
{
    const QString target = path("out.txt");
    ASSERT_TRUE(platform::saveFile(target, "first"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_TRUE(platform::saveFile(target, "second"));
    EXPECT_EQ(contentOf(target), QByteArray("second"));
    EXPECT_EQ(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                              QFileDevice::WriteUser);
    EXPECT_EQ(files(), QStringList{QStringLiteral("out.txt")});

    EXPECT_TRUE(platform::appendToFile(path("log.csv"), "a\n", "header\n"));
    EXPECT_TRUE(platform::appendToFile(path("log.csv"), "b\n", "header\n"));
    EXPECT_EQ(contentOf(path("log.csv")), QByteArray("header\na\nb\n"));
}

TEST_F(FileOutput, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const QString target = path("out.txt");
    ASSERT_TRUE(platform::saveFile(target, "old"));
    // A file-size limit: the write fails (the signal is ignored, as the
    // program does) and nothing replaces the old file.
    struct rlimit kept {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = kept;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString why;
    const bool saved = platform::saveFile(target, QByteArray(4096, 'x'), &why);
    const bool appended = platform::appendToFile(target, QByteArray(4096, 'y'));
    ::setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(appended);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(contentOf(target), QByteArray("old"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("out.txt")});

    // A folder in the way, a folder that is missing.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(platform::saveFile(path("taken"), "x"));
    EXPECT_FALSE(platform::saveFile(path("missing/out.txt"), "x"));
}

TEST_F(FileOutput, AFifoIsFedAndStaysAFifo)
{
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto isFifo = [&] {
        struct stat status {};
        return ::stat(QFile::encodeName(fifo).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
    };
    // Nobody reads: refused at once instead of blocking.
    EXPECT_FALSE(platform::saveFile(fifo, "lost"));
    EXPECT_TRUE(isFifo());
    EXPECT_TRUE(platform::isSpecialFile(fifo));

    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(platform::saveFile(fifo, "line\n"));
    EXPECT_TRUE(platform::appendToFile(fifo, "more\n", "header\n"));
    char buffer[64];
    const ssize_t count = ::read(reader, buffer, sizeof(buffer));
    ::close(reader);
    ASSERT_GT(count, 0);
    EXPECT_EQ(QByteArray(buffer, static_cast<int>(count)), QByteArray("line\nmore\n"));
    EXPECT_TRUE(isFifo());

    // A finished file put in its place is fed to it too.
    const QString finished = path("finished");
    ASSERT_TRUE(platform::saveFile(finished, "whole"));
    EXPECT_FALSE(platform::replaceWith(finished, fifo));
    EXPECT_FALSE(QFile::exists(finished));
    EXPECT_TRUE(isFifo());
}

TEST_F(FileOutput, ALinkKeepsPointingAtTheFileItNames)
{
    const QString real = path("real.txt");
    ASSERT_TRUE(platform::saveFile(real, "old"));
    ASSERT_TRUE(QFile::link(real, path("link.txt")));
    EXPECT_TRUE(platform::saveFile(path("link.txt"), "new"));
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(contentOf(real), QByteArray("new"));

    const QString finished = path("finished");
    ASSERT_TRUE(platform::saveFile(finished, "renamed"));
    EXPECT_TRUE(platform::replaceWith(finished, path("link.txt")));
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(contentOf(real), QByteArray("renamed"));
}

} // namespace
