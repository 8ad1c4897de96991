// The recent-files list, kept only in the settings store: newest first, each
// file once, at most 20, the menu's share at most five.
#include "clv/window/RecentFiles.h"
#include "kernel/Settings.h"

#include <QSettings>

#include <gtest/gtest.h>

using clv::RecentFiles;

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    // Removes the key altogether, so each test starts with nothing stored. TearDown does the same,
    // so that no list is left for other tests.
    void SetUp() override { clf::Settings::qSettings()->remove(clf::Settings::key("physicalRecentFiles")); }
    void TearDown() override { SetUp(); }

    // Writes straight to the store, past RecentFiles, and takes any type so that damaged values
    // can be planted.
    static void putStored(const QVariant& value)
    {
        clf::Settings::qSettings()->setValue(clf::Settings::key("physicalRecentFiles"), value);
    }
    // Reads the raw stored value, which shows what RecentFiles wrote and not what it would make of
    // it when reading.
    static QStringList stored()
    {
        return clf::Settings::qSettings()->value(clf::Settings::key("physicalRecentFiles")).toStringList();
    }
    // Plan1 to plan<count> in that order; as the list is newest first, plan1 is the newest.
    static QStringList numbered(int count)
    {
        QStringList files;
        for (int i = 1; i <= count; ++i)
            files << QStringLiteral("/slabs/plan%1.zelk").arg(i);
        return files;
    }
};

} // namespace

TEST_F(RecentFilesTest, AddPutsTheFileFirstOnce)
{
    putStored(numbered(4));
    // Plan3 is already third in the list: it moves to the front, the others keep their order and
    // the count stays 4.
    RecentFiles::add(QStringLiteral("/slabs/plan3.zelk"));
    EXPECT_EQ(RecentFiles::files(), QStringList({"/slabs/plan3.zelk", "/slabs/plan1.zelk", "/slabs/plan2.zelk",
                                                 "/slabs/plan4.zelk"}));
    EXPECT_EQ(RecentFiles().count(), 4);

    putStored(numbered(20));
    // The list is full with plan1 to plan20. The new file takes the first place and plan20 falls
    // off the end.
    RecentFiles::add(QStringLiteral("/slabs/new.zelk"));
    const QStringList files = RecentFiles::files();
    ASSERT_EQ(files.size(), 20);
    EXPECT_EQ(files.first(), "/slabs/new.zelk");
    EXPECT_EQ(files.last(), "/slabs/plan19.zelk") << "the oldest is dropped";
    // The change is in the store at once, with no separate saving step.
    EXPECT_EQ(stored(), files);

    RecentFiles::add(QString());
    EXPECT_EQ(RecentFiles::files(), files) << "an empty name changes nothing";
}

TEST_F(RecentFilesTest, StoredListIsReadNormalised)
{
    // Each row gives the list as stored, the list as read and the number shown in the menu. Empty
    // names are dropped, and of repeated ones the first stays.
    const struct {
        QStringList stored;
        QStringList files;
        int shown;
    } cases[] = {
        {{}, {}, 0},
        {{"/a.zelk", "/a.zelk", "/a.zelk"}, {"/a.zelk"}, 1},
        {{"/a.zelk", "", "/b.zelk", "/a.zelk", "/c.zelk"}, {"/a.zelk", "/b.zelk", "/c.zelk"}, 3},
        // A backslash is an ordinary path character here.
        {{"/d/a.zelk", "\\d\\a.zelk"}, {"/d/a.zelk", "\\d\\a.zelk"}, 2},
    };
    for (const auto& row : cases) {
        putStored(row.stored);
        EXPECT_EQ(RecentFiles::files(), row.files) << row.stored.join(',').toStdString();
        EXPECT_EQ(RecentFiles::count(), row.files.size());
        EXPECT_EQ(RecentFiles::shownCount(), row.shown);
    }
    putStored(numbered(12));
    // The menu's limit cuts only what is shown; all 12 files stay in the list.
    EXPECT_EQ(RecentFiles::shownCount(), 5);
    EXPECT_EQ(RecentFiles::count(), 12);
}

TEST_F(RecentFilesTest, HandEditedStoreGivesDefaultsOrTheFirstTwenty)
{
    putStored(42);
    EXPECT_EQ(RecentFiles::count(), 0) << "a number is no list";
    // A single string instead of a list is read as a list with one entry.
    putStored(QStringLiteral("/only.zelk"));
    EXPECT_EQ(RecentFiles::files(), QStringList{"/only.zelk"});
    // The limit holds on reading as well, not just when adding: the first twenty entries are used
    // and the rest ignored.
    putStored(numbered(100000));
    EXPECT_EQ(RecentFiles::files(), numbered(20));
    EXPECT_EQ(RecentFiles::shownCount(), 5);
}

TEST_F(RecentFilesTest, RemoveAndClearStore)
{
    putStored(QStringList{"/a.zelk", "/b.zelk", "/a.zelk", ""});
    // Nothing matches, but the list is written back all the same, now without the repeated and the
    // empty entry.
    RecentFiles::remove(QStringLiteral("/unlisted.zelk"));
    EXPECT_EQ(stored(), QStringList({"/a.zelk", "/b.zelk"})) << "the normalised list is stored";
    RecentFiles::remove(QStringLiteral("/a.zelk"));
    EXPECT_EQ(stored(), QStringList{"/b.zelk"});
    // Clearing stores an empty list and does not remove the key, so the key is still found
    // afterwards.
    RecentFiles::clear();
    EXPECT_TRUE(clf::Settings::qSettings()->contains(clf::Settings::key("physicalRecentFiles")));
    EXPECT_TRUE(RecentFiles::files().isEmpty());
}
