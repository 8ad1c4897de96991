/*
 * Checks how unsaved work from earlier runs is found again and how the current run saves its own.
 * The scan tests lay out old undo folders with chosen ages, create a new ActionsStack and see
 * which file of a folder becomes its recover_ copy. The auto-save tests follow the timer and the
 * file of RecoveryFile. Stack, recovery file and settings are process-wide, so the fixtures
 * destroy or reset them around each test.
 */
#include "BatchSupport.h"

#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"
#include "kernel/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using batchtest::ApplicationHolder;

// Old undo folders in the application-data folder, scanned by a fresh stack.
class RecoveryScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::ActionsStack::destroy();
        data = app->applicationDataPath();
        for (const QString& name : QDir(data).entryList({"undo*"}, QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(data + "/" + name).removeRecursively();
        // An entry can be a file or, after the test with a blocked copy, a folder; the removal of
        // the wrong kind simply fails.
        for (const QString& name : QDir(data).entryList({"recover_*"}, QDir::AllEntries | QDir::NoDotAndDotDot)) {
            QFile::remove(data + "/" + name);
            QDir(data + "/" + name).removeRecursively();
        }
        // One second after the epoch, so that files made by the tests count as newer than the last
        // save unless a test sets a later time.
        clf::Settings::instance()->setMostRecentSaveTime(QDateTime::fromSecsSinceEpoch(1));
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        testing::internal::GetCapturedStdout();
        clf::ActionsStack::destroy();
        clf::Settings::instance()->setMostRecentSaveTime(QDateTime::fromSecsSinceEpoch(1));
    }

    // A file in an old folder with its text and modification time.
    void file(const QString& folder, const QString& name, const QString& text, qint64 secondsAgo = 100)
    {
        QDir(data).mkpath(folder);
        const QString path = data + "/" + folder + "/" + name;
        batchtest::writeText(path, text);
        // Opened again because writing would renew the modification time; ReadWrite keeps the
        // content, and setFileTime needs an open file.
        QFile handle(path);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        handle.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    }
    QString copyText(const QString& folder)
    {
        return QString::fromUtf8(batchtest::fileBytes(data + "/recover_" + folder));
    }
    clf::ActionsStack* scan()
    {
        clf::ActionsStack* stack = clf::ActionsStack::instance();
        stack->makeRecoveryCopies();
        return stack;
    }

    ApplicationHolder<> app{QStringList(), true};
    QString data;
};

// By name undo12 comes before undo9, so taking the last name would give the wrong file; the
// numbers 12 and 9 must be compared. The auto-save is 500 seconds old against 100 and loses.
TEST_F(RecoveryScan, HighestNumberWinsOverNameOrder)
{
    file("undo100", "undo9.zelk", "nine");
    file("undo100", "undo12.zelk", "twelve");
    file("undo100", "recovery.bak", "older auto-save", 500);
    clf::ActionsStack* stack = scan();
    EXPECT_TRUE(stack->hasRecoveryCopy());
    EXPECT_EQ(copyText("undo100"), "twelve");
    EXPECT_FALSE(QDir(data + "/undo100").exists());
    // The run's own folder is never removed.
    EXPECT_TRUE(QDir(stack->undoFolder()).exists());
}

// In undo20 the auto-save is 10 seconds old and beats the undo file of 100. undo300 is created
// first but listed last, and lastRecoveryCopy returns that last entry.
TEST_F(RecoveryScan, NewerAutoSaveWinsAndFoldersGoOldestFirst)
{
    file("undo300", "undo1.zelk", "later run", 50);
    file("undo20", "undo1.zelk", "undo", 100);
    file("undo20", "recovery.bak", "auto-save", 10);
    clf::ActionsStack* stack = scan();
    ASSERT_EQ(stack->recoveryCopies().size(), 2);
    EXPECT_TRUE(stack->recoveryCopies().first().endsWith("recover_undo20"));
    EXPECT_EQ(copyText("undo20"), "auto-save");
    EXPECT_TRUE(clf::RecoveryFile::instance()->lastRecoveryCopy().endsWith("recover_undo300"));
}

TEST_F(RecoveryScan, FoundMarkStaysWhenALaterFolderGivesNothing)
{
    file("undo10", "undo1.zelk", "kept", 10);
    file("undo20", "recovery.bak", "before the save", 1000);
    // The save lies 100 seconds back: the file aged 10 is newer and gets copied, the one aged 1000
    // is already covered by the save. That empty result must not clear the mark set by undo10.
    clf::Settings::instance()->setMostRecentSaveTime(QDateTime::currentDateTime().addSecs(-100));
    clf::ActionsStack* stack = scan();
    EXPECT_TRUE(stack->hasRecoveryCopy());
    EXPECT_EQ(stack->recoveryCopies().size(), 1);
    EXPECT_FALSE(QFile::exists(data + "/recover_undo20"));
}

TEST_F(RecoveryScan, FailedCopyIsNeitherMarkedNorRemoved)
{
    file("undo10", "undo1.zelk", "cannot be copied");
    // A folder in the way of the copy.
    QDir(data).mkpath("recover_undo10");
    clf::ActionsStack* stack = scan();
    EXPECT_FALSE(stack->hasRecoveryCopy());
    EXPECT_TRUE(stack->recoveryCopies().isEmpty());
    // The old folder may be removed only after a successful copy, as it still holds the work.
    EXPECT_TRUE(QFile::exists(data + "/undo10/undo1.zelk"));
    QDir(data + "/recover_undo10").removeRecursively();
}

TEST_F(RecoveryScan, OwnFolderSurvivesUnderASymbolicLink)
{
    QTemporaryDir linkParent;
    const QString link = linkParent.path() + "/linked";
    // The link leads two levels above the data folder, so the run's own folder gets a path spelled
    // differently from its real one. The scan must still recognise it as its own.
    ASSERT_TRUE(QFile::link(QFileInfo(data).absolutePath() + "/..", link));
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", link.toLocal8Bit());
    clf::ActionsStack* stack = scan();
    const QString own = stack->undoFolder();
    EXPECT_TRUE(own.startsWith(link));
    EXPECT_TRUE(QDir(own).exists());
    clf::ActionsStack::destroy();
    qputenv("XDG_DATA_HOME", previous);
}

TEST_F(RecoveryScan, RunsStartedInTheSameSecondGetTheirOwnFolders)
{
    clf::ActionsStack* first = clf::ActionsStack::instance();
    const QString taken = first->undoFolder();
    // The next run would take the same second: its name is the next free one.
    const qint64 second = QDir(taken).dirName().mid(4).toLongLong();
    // Two later seconds are occupied as well, in case the clock moves on before the next stack is
    // made.
    QDir(data).mkdir("undo" + QString::number(second + 1));
    QDir(data).mkdir("undo" + QString::number(second + 2));
    clf::ActionsStack::destroy();
    // Puts the first name back in case destroy removed that folder.
    QDir(data).mkdir(QDir(taken).dirName());
    clf::ActionsStack* next = clf::ActionsStack::instance();
    EXPECT_NE(next->undoFolder(), taken);
    EXPECT_TRUE(QDir(next->undoFolder()).entryList(QDir::Files).isEmpty());
}

class AutoSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::ActionsStack::destroy();
        app->createProject();
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        output = QString::fromStdString(testing::internal::GetCapturedStdout());
        clf::RecoveryFile::destroy();
        clf::ActionsStack::destroy();
        clf::Settings* settings = clf::Settings::instance();
        settings->setEnableAutoSave(true);
        settings->setMinutesToAutoSave(5);
    }

    ApplicationHolder<> app{QStringList(), true};
    QString output;
};

TEST_F(AutoSave, TimerFollowsTheSettings)
{
    clf::Settings* settings = clf::Settings::instance();
    // Set before this test's first instance() call, so the new timer starts with 7 minutes.
    settings->setMinutesToAutoSave(7);
    clf::RecoveryFile* recovery = clf::RecoveryFile::instance();
    EXPECT_TRUE(recovery->timer().isActive());
    EXPECT_EQ(recovery->timer().interval(), 7 * 60000);
    settings->setEnableAutoSave(false);
    recovery->updateTimer();
    EXPECT_FALSE(recovery->timer().isActive());
    settings->setEnableAutoSave(true);
    // 40000 * 60000 ms is 2,400,000,000, above the 2,147,483,647 of a 32-bit int, so the timer is
    // stopped instead of being given an overflowed interval.
    settings->setMinutesToAutoSave(40000); // past what a timer holds
    recovery->updateTimer();
    EXPECT_FALSE(recovery->timer().isActive());
    const QString lines = QString::fromStdString(testing::internal::GetCapturedStdout());
    // TearDown ends a capture, so one must be running again after the message was read.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(lines.contains("The autorecovery file save interval is too long - please reduce it."));
}

TEST_F(AutoSave, WritesTheRecoveryFileUnlessLocked)
{
    clf::RecoveryFile* recovery = clf::RecoveryFile::instance();
    const QString path = recovery->path();
    EXPECT_TRUE(path.endsWith("/recovery.bak"));
    app->currentProject()->setLocked(true);
    recovery->doAutoSave();
    EXPECT_FALSE(QFile::exists(path));
    app->currentProject()->setLocked(false);
    recovery->autoSave();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_NE(batchtest::fileBytes(path).at(0), '<'); // compressed
    // A read-only file must be removable too, since some platforms refuse to delete one.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    recovery->remove();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
