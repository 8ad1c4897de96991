// Output files written whole or not at all, and special files left as they
// are: a size limit that stops the write keeps the old file, a FIFO given as
// target is fed and stays a FIFO (or fails at once without a reader), a link
// keeps pointing at the file it names.
#include "platform/system/FileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

    // A line appended through a link to nothing makes the file it names.
    ASSERT_TRUE(QFile::link(path("named.csv"), path("dangling.csv")));
    EXPECT_TRUE(platform::appendToFile(path("dangling.csv"), "line\n", "header\n"));
    EXPECT_TRUE(QFileInfo(path("dangling.csv")).isSymLink());
    EXPECT_EQ(contentOf(path("named.csv")), QByteArray("header\nline\n"));
}

// Runs that append to one CSV at once: each process's lines all arrive,
// whole, and the header once.
TEST_F(FileOutput, ProcessesAppendingAtOnceKeepEveryLine)
{
    const QString csv = path("sol.csv");
    constexpr int processes = 16;
    constexpr int linesEach = 20;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Every child waits for the same moment.
            ::close(start[1]);
            char go;
            if (::read(start[0], &go, 1) != 0)
                ::_exit(3);
            bool all = true;
            for (int line = 0; line < linesEach; ++line)
                all = platform::appendToFile(csv, QByteArray("process ") + QByteArray::number(p) + " line " +
                                                      QByteArray::number(line) + " " + QByteArray(200, 'x') + "\n",
                                             "Timestamp,Answer\n") &&
                      all;
            ::_exit(all ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QList<QByteArray> lines = contentOf(csv).split('\n');
    ASSERT_EQ(lines.size(), 1 + processes * linesEach + 1) << "lines were lost";
    EXPECT_EQ(lines.first(), QByteArray("Timestamp,Answer"));
    EXPECT_TRUE(lines.last().isEmpty());
    QSet<QByteArray> seen;
    for (int i = 1; i <= processes * linesEach; ++i) {
        EXPECT_TRUE(lines[i].startsWith("process ") && lines[i].endsWith(QByteArray(200, 'x'))) << lines[i].constData();
        seen.insert(lines[i]);
    }
    EXPECT_EQ(seen.size(), processes * linesEach);
    EXPECT_EQ(files(), QStringList{QStringLiteral("sol.csv")});
}

// A file the user may not write is a statement: no writer replaces it, and
// the reason says so. A file made only for the lock is not left behind.
TEST_F(FileOutput, AWriteProtectedFileIsNotReplaced)
{
    const QString target = path("kept.txt");
    ASSERT_TRUE(platform::saveFile(target, "kept"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_TRUE(platform::isWriteProtected(target));
    QString why;
    EXPECT_FALSE(platform::saveFile(target, "lost", &why));
    EXPECT_EQ(why, platform::writeProtectedReason());
    why.clear();
    EXPECT_FALSE(platform::appendToFile(target, "lost", "header", &why));
    EXPECT_EQ(why, platform::writeProtectedReason());
    const QString finished = path("finished");
    ASSERT_TRUE(platform::saveFile(finished, "lost"));
    EXPECT_FALSE(platform::replaceWith(finished, target));
    EXPECT_FALSE(QFile::exists(finished));
    // Through a link too.
    ASSERT_TRUE(QFile::link(target, path("link.txt")));
    EXPECT_FALSE(platform::saveFile(path("link.txt"), "lost"));
    EXPECT_EQ(contentOf(target), QByteArray("kept"));
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // A writable file and a new one are written as ever.
    EXPECT_FALSE(platform::isWriteProtected(path("new.txt")));
    EXPECT_TRUE(platform::saveFile(path("new.txt"), "new"));

    // A missing folder: the append fails and makes nothing.
    EXPECT_FALSE(platform::appendToFile(path("missing/sol.csv"), "line\n", "header\n"));
}

// Root may write every file, so the check above is the one root gets; a
// user other than the owner is refused by the system's own access rule,
// here for a file that only its owner (root) may write, in a folder anyone
// may write.
TEST_F(FileOutput, AFileOfAnotherUserIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Taking another user's identity needs root";
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::WriteOther | QFileDevice::ExeOther));
    const QString target = path("roots.txt");
    ASSERT_TRUE(platform::saveFile(target, "kept"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // nobody
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const bool refused = platform::isWriteProtected(target) && !platform::saveFile(target, "lost") &&
                             !platform::appendToFile(target, "lost");
        const bool ownWritten = platform::saveFile(path("nobodys.txt"), "new");
        ::_exit(refused && ownWritten ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(contentOf(target), QByteArray("kept"));
    EXPECT_EQ(contentOf(path("nobodys.txt")), QByteArray("new"));
}

TEST_F(FileOutput, SameFileFollowsLinks)
{
    const QString real = path("real.zelk");
    ASSERT_TRUE(platform::saveFile(real, "x"));
    ASSERT_TRUE(platform::saveFile(path("other.zelk"), "x"));
    ASSERT_TRUE(QFile::link(real, path("soft.txt")));
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(path("hard.txt")).constData()), 0);
    EXPECT_TRUE(platform::isSameFile(real, path("soft.txt")));
    EXPECT_TRUE(platform::isSameFile(path("hard.txt"), real));
    EXPECT_TRUE(platform::isSameFile(real, folder.path() + QStringLiteral("/./real.zelk")));
    EXPECT_FALSE(platform::isSameFile(real, path("other.zelk")));
    EXPECT_FALSE(platform::isSameFile(real, path("missing.txt")));
}

} // namespace
