/*
 * Pins down how preferences travel between the Settings object and the QSettings store behind it.
 * Two kinds of value appear: window state, which goes to the store on each set and get, and cached
 * preferences, which are read once and written back only by their save method. storedValue() looks
 * at the store from outside, removeStored() brings a value back to its default, and LayerSettings
 * gives a case an object with an empty cache. The last case covers opening a store whose files are
 * not regular ones.
 */
#include "kernel/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace clf;

namespace {

// The store as another program would read it: organisation "Quellmarch",
// application "ZELK2.x", user scope.
QVariant storedValue(const QString& name)
{
    // Pending changes are written out first, since a second reader is meant to see what the store
    // holds, not what is still waiting.
    Settings::qSettings()->sync();
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quellmarch"),
                    QStringLiteral("ZELK2.x"));
    return store.value(QStringLiteral("defaultOptions/") + name);
}

void removeStored(const char* name)
{
    Settings::qSettings()->remove(Settings::key(name));
}

// Removes what a test stored under the names when it ends, passed or not:
// the store is the program's, and a proxy left in it sent the later update
// checks' requests to no server.
class StoredForThisTest {
public:
    // The pointers are copied, not the text, so the names must outlive the object; string literals
    // do.
    StoredForThisTest(std::initializer_list<const char*> names)
        : names_(names)
    {
    }
    // Being a destructor, this also runs when a failed ASSERT returns from the test early.
    ~StoredForThisTest()
    {
        for (const char* name : names_)
            removeStored(name);
    }

private:
    std::vector<const char*> names_;
};

} // namespace

TEST(Settings, RegistryFindsObjectsByLevelName)
{
    ASSERT_NE(Settings::instance(), nullptr);
    EXPECT_EQ(BaseSettings::find("clf"), Settings::instance());
    // Level names are compared with case, and an unknown or null name yields null instead of a
    // crash.
    EXPECT_EQ(BaseSettings::find("CLF"), nullptr);
    EXPECT_EQ(BaseSettings::find("nothing"), nullptr);
    EXPECT_EQ(BaseSettings::find(nullptr), nullptr);
}

TEST(Settings, InstanceKeepsTheObjectFoundFirst)
{
    Settings* first = Settings::instance();
    const char* level = Settings::level;
    // No object is registered as "nothing", so a fresh lookup would find none; getting the first
    // object back shows that the lookup is not repeated. The level must be restored for the later
    // tests.
    Settings::level = "nothing";
    EXPECT_EQ(Settings::instance(), first);
    Settings::level = level;
}

TEST(Settings, StoreLivesUnderProductFamily)
{
    // The key has a leading slash while storedValue() uses none; QSettings treats both as the same
    // key.
    EXPECT_EQ(Settings::key("homePath"), QStringLiteral("/defaultOptions/homePath"));
    EXPECT_EQ(Settings::qSettings()->organizationName(), QStringLiteral("Quellmarch"));
    EXPECT_EQ(Settings::qSettings()->applicationName(), QStringLiteral("ZELK2.x"));
    EXPECT_EQ(Settings::qSettings()->scope(), QSettings::UserScope);
    Settings::instance()->setFormX(12);
    EXPECT_EQ(storedValue(QStringLiteral("FormX")).toInt(), 12);
    EXPECT_TRUE(QFileInfo(Settings::qSettings()->fileName()).fileName() == QStringLiteral("ZELK2.x.conf"));
}

TEST(Settings, WindowStateDefaultsWhenNothingIsStored)
{
    // Earlier tests in the same program may have stored these values, and a default shows only
    // when its entry is gone.
    for (const char* name : {"FormX", "FormY", "FormW", "FormH", "isMaximized", "firstRunTime",
                             "mostRecentSaveTime", "Style", "physicalRecentFiles", "formState"})
        removeStored(name);
    Settings* settings = Settings::instance();
    EXPECT_EQ(settings->formX(), 30);
    EXPECT_EQ(settings->formY(), 30);
    EXPECT_TRUE(settings->isMaximized());
    // Without a screen the framework assumes 1024 x 768.
    EXPECT_EQ(settings->formH(), 768 - 60);
    // The default size is the screen less 60 on both sides: 1024 - 60 = 964 wide and 768 - 60 =
    // 708 high.
    EXPECT_EQ(settings->formW(), 1024 - 60);
    // The two defaults are one second apart, at 0 and 1 after the epoch, so they are not
    // interchangeable.
    EXPECT_EQ(settings->firstRunTime().toUTC(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    EXPECT_EQ(settings->mostRecentSaveTime().toUTC(), QDateTime::fromSecsSinceEpoch(1, Qt::UTC));
    EXPECT_TRUE(settings->physicalRecentFiles().isEmpty());
    EXPECT_TRUE(settings->formState().isEmpty());
}

TEST(Settings, WindowStateGoesStraightThroughTheStore)
{
    Settings* settings = Settings::instance();
    settings->setFormW(1024);
    settings->setIsMaximized(false);
    // The length is given because the state holds a zero byte; without it the array would end
    // after two bytes and the round trip would prove less.
    settings->setFormState(QByteArray("\x01\x02\x00\x03", 4));
    const QDateTime saved = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    settings->setMostRecentSaveTime(saved);
    EXPECT_EQ(storedValue(QStringLiteral("FormW")).toInt(), 1024);
    // The time is stored as whole seconds since the epoch, so fractions of a second would not come
    // back.
    EXPECT_EQ(storedValue(QStringLiteral("mostRecentSaveTime")).toUInt(), 1700000000u);
    // Another writer changes the store: the next read sees it.
    Settings::qSettings()->setValue(Settings::key("FormW"), 800);
    EXPECT_EQ(settings->formW(), 800);
    EXPECT_FALSE(settings->isMaximized());
    EXPECT_EQ(settings->formState(), QByteArray("\x01\x02\x00\x03", 4));
    EXPECT_EQ(settings->mostRecentSaveTime(), saved);
}

TEST(Settings, RecentFilesKeepTheFirstTwenty)
{
    Settings* settings = Settings::instance();
    QStringList files;
    for (int i = 0; i < 25; ++i)
        files << QStringLiteral("/projects/slab%1.zelk").arg(i);
    settings->setPhysicalRecentFiles(files);
    // Of slab0 to slab24 the entries slab0 to slab19 stay and the five at the end are dropped, so
    // callers must put the newest first if it is to survive.
    EXPECT_EQ(settings->physicalRecentFiles(), files.mid(0, 20));
    // A list of exactly twenty is at the limit and passes uncut.
    settings->setPhysicalRecentFiles(files.mid(0, 20));
    EXPECT_EQ(settings->physicalRecentFiles(), files.mid(0, 20));
}

TEST(Settings, StoredStyleNameWins)
{
    Settings* settings = Settings::instance();
    settings->setStyle(QStringLiteral("Fusion"));
    EXPECT_EQ(settings->style(), QStringLiteral("Fusion"));
    // A null name takes the stored style out of use; otherwise "Fusion" would still be returned.
    settings->setStyle(QString());
    // No widget style without a widget application.
    EXPECT_EQ(settings->style(), QString());
}

// A layer's settings object of its own, so that these cases start uncached.
class LayerSettings : public Settings {
public:
    LayerSettings()
        : Settings(false)
    {
    }
};

TEST(Settings, CachedPreferenceIsReadOnceWithItsTypedDefault)
{
    removeStored("useProxy");
    removeStored("language");
    // Declared before the first write, so that the entries go away again even if a check below
    // fails. Both names matter, as both are written.
    const StoredForThisTest stored{"useProxy", "proxyPortNumber"};
    // Must come before the first proxyPortNumber() call, which fixes the value for this object.
    Settings::qSettings()->setValue(Settings::key("proxyPortNumber"), QStringLiteral("8080"));
    LayerSettings settings;
    EXPECT_FALSE(settings.useProxy());
    EXPECT_EQ(settings.language(), QStringLiteral("en"));
    EXPECT_EQ(settings.proxyPortNumber(), QStringLiteral("8080"));
    // Later changes of the store are not read again in this run.
    Settings::qSettings()->setValue(Settings::key("useProxy"), true);
    Settings::qSettings()->setValue(Settings::key("proxyPortNumber"), QStringLiteral("1"));
    // The default is cached just like a stored value: useProxy had no entry at the first read, and
    // the true written since does not replace the false.
    EXPECT_FALSE(settings.useProxy());
    EXPECT_EQ(settings.proxyPortNumber(), QStringLiteral("8080"));
}

TEST(Settings, SetterChangesTheCacheAndSaveWritesTheStore)
{
    removeStored("homePath");
    const StoredForThisTest stored{"homePath"};
    LayerSettings settings;
    settings.setHomePath(QStringLiteral("/data/home"));
    EXPECT_EQ(settings.homePath(), QStringLiteral("/data/home"));
    // The setter alone leaves the store without an entry; a change that is not saved is lost with
    // the object.
    EXPECT_FALSE(storedValue(QStringLiteral("homePath")).isValid());
    settings.saveHomePath();
    EXPECT_EQ(storedValue(QStringLiteral("homePath")).toString(), QStringLiteral("/data/home"));
}

TEST(Settings, RoundedUnitValuesArePreferredUntilStoredOtherwise)
{
    removeStored("isRoundedUnitValues");
    LayerSettings fresh;
    EXPECT_TRUE(fresh.isRoundedUnitValues());
    fresh.setIsRoundedUnitValues(false);
    EXPECT_FALSE(fresh.isRoundedUnitValues());
    fresh.saveIsRoundedUnitValues();
    EXPECT_FALSE(storedValue(QStringLiteral("isRoundedUnitValues")).toBool());
    // toBool() gives false for a missing entry too, so only isValid() proves that the false was
    // really written.
    EXPECT_TRUE(storedValue(QStringLiteral("isRoundedUnitValues")).isValid());
    // A second object starts with an empty cache and has to take the false from the store, against
    // the default of true.
    LayerSettings next;
    EXPECT_FALSE(next.isRoundedUnitValues());
    removeStored("isRoundedUnitValues");
}

// A settings file that is a FIFO would block the start: it is named once,
// never read or written, and the store keeps its values in memory. A special
// fallback beside a regular file of the user's own leaves the own file in use.
TEST(Settings, AStoreDoesNotTouchSettingsFilesThatAreNotRegular)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = config + QStringLiteral("/Stray");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString own = folder + QStringLiteral("/fifo.conf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(own).constData(), 0600), 0);

    testing::internal::CaptureStdout();
    // The caller owns the store that openStore() returns, hence the smart pointer. Organisation
    // and application name lead to Stray/fifo.conf under the configuration folder.
    std::unique_ptr<QSettings> store(Settings::openStore(QStringLiteral("Stray"), QStringLiteral("fifo")));
    store->setValue(QStringLiteral("a"), 3);
    store->sync();
    // Comparing the whole output proves that the message came once, although a write and a sync
    // followed the opening.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "The settings file " + own.toStdString() + " is not a regular file: it is not read, and the defaults serve.\n");
    EXPECT_EQ(store->value(QStringLiteral("a")).toInt(), 3);
    struct stat status {};
    // lstat() looks at the entry without opening it. A store that saved here by replacing the file
    // would have left a regular one.
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // The fallback is the file of the organisation as a whole, which QSettings also consults for
    // values. It lies beside the folder, so it is removed separately below.
    const QString fallback = config + QStringLiteral("/Stray.conf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fallback).constData(), 0600), 0);
    QFile plain(folder + QStringLiteral("/plain.conf"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("[General]\nb=4\n");
    plain.close();
    testing::internal::CaptureStdout();
    store.reset(Settings::openStore(QStringLiteral("Stray"), QStringLiteral("plain")));
    EXPECT_EQ(store->value(QStringLiteral("b")).toInt(), 4);
    store->setValue(QStringLiteral("c"), 5);
    // Destroying the store writes its pending values, so this has to come before the file is read
    // again for "c".
    store.reset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "The settings file " + fallback.toStdString() + " is not a regular file: it is not read, and the defaults serve.\n");
    EXPECT_EQ(QSettings(plain.fileName(), QSettings::IniFormat).value(QStringLiteral("c")).toInt(), 5);
    QFile::remove(own);
    QFile::remove(fallback);
    QDir(folder).removeRecursively();
}
