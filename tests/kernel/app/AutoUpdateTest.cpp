// The update check against a web server the test runs on 127.0.0.1: the
// version list decides, checkIfDue's period, the download into "updates",
// hostile lists, addresses and servers, and the transfer timeout.
#include "AppFixture.h"
#include "ScriptedServer.h"

#include "kernel/AutoUpdate.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <iostream>

using namespace clf;

namespace {

// Relative to the server's base address. The last part is also the name the installer gets in the
// "updates" folder.
const char* const installerPath = "f/zelk-setup.exe";

// Prepares the settings, the local server and a started application, with build 26620 as the
// running version. Settings and AutoUpdate state outlive a single case, so SetUp and TearDown both
// reset what the cases change.
class AutoUpdateTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Application::setVersionText(QStringLiteral("2.3.1.26620"));
        Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
        settings()->setUpdateServer(server.base());
        settings()->setCheckForUpdatePeriod(7);
        settings()->setInformIfConnectionFailed(true);
        // The requests go straight to the test's server.
        settings()->setUseProxy(false);
        // A date left by an earlier case would change what checkIfDue decides and what the date
        // checks see.
        clearStoredDate();
        Settings::qSettings()->remove(Settings::key("isUpdateAvailable"));
        app = start();
        // Must follow the server setting, since the address is built from it at this call and does
        // not follow later changes by itself.
        app->setUpdateUrl();
        checker = AutoUpdate::instance();
        // The folder's path comes from the application, so this cannot happen before start(). Both
        // calls are needed because one case puts a plain file where the folder belongs, which
        // removeRecursively does not delete.
        QDir(updatesFolder()).removeRecursively();
        QFile::remove(updatesFolder());
    }
    void TearDown() override
    {
        // The timeout is static and one case shortens it, so it is set back for the cases that
        // follow.
        AutoUpdate::setTransferTimeout(30000);
        settings()->setUpdateServer(QString());
        settings()->setInformIfConnectionFailed(false);
        // Has to come before AppTest::TearDown, which destroys the application that app points to
        // and that supplies the path.
        QDir(updatesFolder()).removeRecursively();
        AppTest::TearDown();
    }

    static Settings* settings() { return Settings::instance(); }
    static void clearStoredDate()
    {
        // The date is kept as separate year, month and day values; with all three gone
        // updateDate() is invalid, which means that no check is recorded.
        for (const char* key : {"updateDateY", "updateDateM", "updateDateD"})
            Settings::qSettings()->remove(Settings::key(key));
    }
    static void storeDate(const QDate& date)
    {
        Settings::qSettings()->setValue(Settings::key("updateDateY"), date.year());
        Settings::qSettings()->setValue(Settings::key("updateDateM"), date.month());
        Settings::qSettings()->setValue(Settings::key("updateDateD"), date.day());
    }
    QString updatesFolder() const { return app ? app->applicationDataPath() + "/updates" : QString(); }

    // The version list offers build 26621 at the address, of that size.
    void offer(const QString& address, const QByteArray& size)
    {
        // A line of the list has four fields separated by commas: product, version, address and
        // size. The size is passed as bytes so that cases can offer text that is not a number.
        server.set("zelk/win64/latestVersions.html",
                   "Quellmarch:ZELK,2.3.1.26621," + address.toUtf8() + "," + size + "\n");
    }
    // Hidden files are included, so a leftover under a dotted name would be noticed too.
    QStringList updates() const { return QDir(updatesFolder()).entryList(QDir::Files | QDir::Hidden); }

    ScriptedServer server;
    Application* app = nullptr;
    AutoUpdate* checker = nullptr;
};

// The spies are made once the application exists.
class UpdateCheck : public AutoUpdateTest {
protected:
    void SetUp() override
    {
        AutoUpdateTest::SetUp();
        // QSignalSpy stores signal arguments as QVariant, which needs the pointer type registered
        // before the signal is emitted.
        qRegisterMetaType<QNetworkReply*>();
        // Reports the end of the network request. It tells nothing about the outcome, which the
        // other two spies record.
        spy = std::make_unique<QSignalSpy>(app, &Application::networkAccessManagerFinished);
        status = std::make_unique<QSignalSpy>(checker, &AutoUpdate::downloadingStatus);
        found = std::make_unique<QSignalSpy>(checker, &AutoUpdate::finishCheck);
    }
    // wait() only notices signals emitted after it starts, so the count is looked at first;
    // otherwise a signal that had already come would cost the whole timeout. A case with several
    // checks clears the spy before each one.
    bool finished(int milliseconds = 5000) { return spy->count() > 0 || spy->wait(milliseconds); }
    // downloadingStatus carries a success flag first and the text second. An empty string means
    // that no status was emitted.
    QString lastStatus() const { return status->isEmpty() ? QString() : status->last().at(1).toString(); }

    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<QSignalSpy> status;
    std::unique_ptr<QSignalSpy> found;
};

} // namespace

TEST_F(UpdateCheck, AddressComesFromTheServerSetting)
{
    EXPECT_EQ(checker->url(), server.base() + "zelk/win64/latestVersions.html");
    // While this variable is set, setUpdateUrl picks test.html instead of the usual list. It is
    // removed right after the call so that later addresses are not affected.
    qputenv("QM_UPDATE_SERVER_FILE", "1");
    app->setUpdateUrl();
    qunsetenv("QM_UPDATE_SERVER_FILE");
    EXPECT_EQ(checker->url(), server.base() + "zelk/win64/test.html");
    // This base has no slash at its end, unlike the server's own, and the joined address must
    // still contain exactly one.
    settings()->setUpdateServer("http://127.0.0.1:1/base");
    app->setUpdateUrl();
    EXPECT_EQ(checker->url(), "http://127.0.0.1:1/base/zelk/win64/latestVersions.html");

    // No server: nothing is sent, and the check ends as a failed connection.
    settings()->setUpdateServer(QString());
    app->setUpdateUrl();
    EXPECT_TRUE(checker->url().isEmpty());
    checker->check();
    // The status is there as soon as check() returns, without waiting for events, because no
    // request was started.
    ASSERT_EQ(status->count(), 1);
    EXPECT_FALSE(status->at(0).at(0).toBool());
    EXPECT_TRUE(lastStatus().startsWith("The auto-update check failed due to a connection error: "));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheck, VersionListsDecide)
{
    // Each case states the list served and what has to be seen from outside: the finishCheck
    // signal, the status text, the stored date and the console line.
    struct Case {
        const char* what;
        QByteArray list;
        int needsUpdate;          // -1: finishCheck not emitted
        const char* statusText;   // downloadingStatus, or null
        bool dateStored;
        bool consoleLine;         // "could not get the latest version number"
    };
    const QByteArray good = "Quellmarch:ZELK,2.3.1.26621," + server.address(installerPath).toUtf8() + ",2048";
    // The last number of the version decides against the running 26620: 26621 is an update and
    // 26620 is not, while "2.4" counts as build 4 and is older. The line with three fields is
    // skipped although its 26699 is higher. The date is stored only when the running version is
    // found to be current. In the last case the good line after three megabytes of text must not
    // be used.
    const Case cases[] = {
        {"newer build", good + "\n", 1, nullptr, false, false},
        {"the running build", "Quellmarch:ZELK,2.3.1.26620,http://127.0.0.1/x.exe,1\n", 0, nullptr, true, false},
        {"2.4: build 4", "Quellmarch:ZELK,2.4,http://127.0.0.1/x.exe,1\r\n", 0, nullptr, true, false},
        {"three fields, then a good line", "Quellmarch:ZELK,2.3.1.26699,x\n" + good + "\n", 1, nullptr, false, false},
        {"other products only", "Quellmarch:OTHER,2.3.1.26699,http://127.0.0.1/x.exe,1\n", -1, nullptr, false, true},
        {"no build number", "Quellmarch:ZELK,2.3.1.x,http://127.0.0.1/x.exe,1\n", -1,
         "The auto-update check failed due to a connection error, please try again later.", false, false},
        {"binary bytes", QByteArray("\x00\xff\xfe,\x01\n\x80", 7), -1, nullptr, false, true},
        {"megabytes", QByteArray(3 * 1024 * 1024, 'A') + "\n" + good + "\n", -1, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.set("zelk/win64/latestVersions.html", c.list);
        server.requests.clear();
        clearStoredDate();
        spy->clear();
        status->clear();
        found->clear();
        // A check uses up this flag, and without it check() sends nothing, so each round has to
        // arm the checker again.
        checker->setCheckPending(true);
        testing::internal::CaptureStdout();
        checker->check();
        // Kept in a variable and asserted only after the capture has ended, since an early return
        // would leave stdout captured.
        const bool ended = finished();
        // Lets events that are still queued be delivered before the spies are examined.
        QCoreApplication::processEvents();
        const std::string console = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ended);
        // One request for the list and no more: finding an update must not start the download by
        // itself.
        EXPECT_EQ(server.requests, QStringList{"/zelk/win64/latestVersions.html"});
        if (c.needsUpdate < 0) {
            EXPECT_TRUE(found->isEmpty());
        } else {
            ASSERT_EQ(found->count(), 1);
            EXPECT_EQ(found->at(0).at(0).toBool(), c.needsUpdate == 1);
        }
        if (c.needsUpdate == 1) {
            // The size is kept as the text from the list, not as a number.
            EXPECT_EQ(checker->expectedSize(), "2048");
        }
        EXPECT_EQ(lastStatus(), c.statusText ? QString::fromLatin1(c.statusText) : QString());
        EXPECT_EQ(settings()->updateDate().isValid(), c.dateStored);
        if (c.dateStored) {
            EXPECT_EQ(settings()->updateDate(), QDate::currentDate());
        }
        EXPECT_EQ(console.find("The auto-update check failed as it could not get the latest version number!")
                      != std::string::npos,
                  c.consoleLine)
            << console;
    }

    // After a list without a usable line the checker stays disarmed.
    server.requests.clear();
    checker->check();
    // Gives a request sent by mistake time to reach the server before its absence is checked.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(UpdateCheck, CheckIfDueFollowsThePeriod)
{
    server.set("zelk/win64/latestVersions.html", "Quellmarch:ZELK,2.3.1.26620,http://127.0.0.1/x.exe,1\n");
    struct Case {
        const char* what;
        int period;
        int daysAgo;   // -1: no check recorded
        bool updateWaiting;
        bool asks;
    };
    // A check is due once the days passed reach the period: 8 and 7 days ask with a period of 7,
    // while 3 do not. A waiting update asks regardless of the days, except when the period is -1.
    // Without a recorded check nothing is asked unless an update is waiting.
    const Case cases[] = {
        {"defaults", 7, -1, false, false},
        {"defaults, period 0", 0, -1, false, false},
        {"switched off", -1, 30, false, false},
        {"switched off, an update waiting", -1, 30, true, false},
        {"8 days ago", 7, 8, false, true},
        {"7 days ago", 7, 7, false, true},
        {"3 days ago", 7, 3, false, false},
        {"3 days ago, an update waiting", 7, 3, true, true},
        {"never checked, an update waiting", 7, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings()->setCheckForUpdatePeriod(c.period);
        clearStoredDate();
        // A value of -1 leaves the three date entries removed, which is the state before any
        // check.
        if (c.daysAgo >= 0)
            storeDate(QDate::currentDate().addDays(-c.daysAgo));
        settings()->setIsUpdateAvailable(c.updateWaiting);
        checker->setCheckPending(true);
        server.requests.clear();
        spy->clear();
        checker->checkIfDue();
        // The flag is cleared when the request is sent, so it shows at once whether checkIfDue
        // asked, without waiting for the server.
        EXPECT_EQ(checker->isCheckPending(), !c.asks);
        if (c.asks) {
            ASSERT_TRUE(finished());
            EXPECT_EQ(server.requests.size(), 1);
        }
    }

    // Switched off, a check asked for directly still asks.
    settings()->setCheckForUpdatePeriod(-1);
    checker->setCheckPending(true);
    server.requests.clear();
    spy->clear();
    checker->check();
    ASSERT_TRUE(finished());
    EXPECT_EQ(server.requests.size(), 1);

    // Two checks before the result: one request.
    checker->setCheckPending(true);
    server.requests.clear();
    spy->clear();
    checker->check();
    // The first call has cleared the pending flag, so this one sends nothing. The wait further
    // down would let a second request show up.
    checker->check();
    ASSERT_TRUE(finished());
    QTest::qWait(50);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(UpdateCheck, DownloadWritesTheInstallerIntoUpdates)
{
    ScriptedServer::Reply installer;
    installer.body = QByteArray(2048, 'z');
    // The server sends 1024 of the 2048 bytes and then pauses, which leaves time to look at the
    // unfinished file.
    installer.splitAt = 1024;
    installer.pauseMs = 300;
    // Qt reports progress at most every 100 ms from the request on.
    installer.delayMs = 200;
    server.set(installerPath, installer);
    offer(server.address(installerPath), "2048");
    checker->check();
    // The download uses the address and size taken from the list, so the check has to finish
    // before startDownload.
    ASSERT_TRUE(found->count() > 0 || found->wait(5000));
    ASSERT_TRUE(found->at(0).at(0).toBool());

    // Progress lines are printed while the transfer runs, so the capture spans the whole download.
    testing::internal::CaptureStdout();
    checker->startDownload();
    const QString target = QDir::toNativeSeparators(updatesFolder() + "/zelk-setup.exe");
    EXPECT_EQ(checker->installerPath(), target);
    // Half-way the installer is being written under its own name and ".downloading".
    const bool halfWay = QTest::qWaitFor([&] { return QFileInfo(target + ".downloading").size() == 1024; }, 5000);
    EXPECT_TRUE(halfWay);
    // The final name must not exist yet, so a file under that name is a complete installer.
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_TRUE(status->count() > 0 || status->wait(5000));
    const std::string console = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(status->at(0).at(0).toBool());
    EXPECT_EQ(lastStatus(), "Finished downloading update.");
    EXPECT_EQ(updates(), QStringList{"zelk-setup.exe"});
    EXPECT_EQ(QFileInfo(target).size(), 2048);
    // The percentage is measured against the size in the list: 1024 of 2048 bytes gives 50.
    EXPECT_NE(console.find("Downloaded 50% of 2048 bytes\n"), std::string::npos) << console;
    EXPECT_NE(console.find("Downloaded 100% of 2048 bytes\n"), std::string::npos) << console;

    // Once there it is not fetched again.
    server.requests.clear();
    status->clear();
    checker->startDownload();
    EXPECT_TRUE(server.requests.isEmpty());
    // The answer comes without a request and before startDownload returns, so no waiting is
    // needed.
    ASSERT_EQ(status->count(), 1);
    EXPECT_TRUE(status->at(0).at(0).toBool());
    EXPECT_EQ(lastStatus(), "You have already downloaded the update file.");
}

TEST_F(UpdateCheck, FailedDownloadsLeaveNothingBehind)
{
    // The expected text is only the start of the status, because the reason after a colon depends
    // on the network error.
    struct Case {
        const char* what;
        ScriptedServer::Reply reply;
        const char* statusStart;
    };
    ScriptedServer::Reply shortBody;
    // One byte less than the 2048 announced. The transfer itself succeeds, so only the comparison
    // of sizes can reject it.
    shortBody.body = QByteArray(2047, 'z');
    ScriptedServer::Reply missing;
    missing.status = "404 Not Found";
    ScriptedServer::Reply longBody;   // more than the list announced
    longBody.body = QByteArray(4096, 'z');
    ScriptedServer::Reply cut;        // closes in the middle of its body
    cut.body = QByteArray(2048, 'z');
    cut.splitAt = 1000;
    cut.closeEarly = true;
    ScriptedServer::Reply toFile;     // a redirect off the web
    toFile.status = "302 Found";
    toFile.headers = "Location: file:///etc/passwd\r\n";
    // A wrong size ends the text with a full stop, while a failed request adds a colon and its
    // reason. The expected start for the cut transfer stops before that character, so either form
    // passes.
    const Case cases[] = {
        {"one byte short", shortBody, "Download update failed."},
        {"not found", missing, "Download update failed: "},
        {"longer than announced", longBody, "Download update failed."},
        {"cut short", cut, "Download update failed"},
        {"redirected to a file", toFile, "Download update failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.set(installerPath, c.reply);
        offer(server.address(installerPath), "2048");
        checker->setCheckPending(true);
        found->clear();
        status->clear();
        checker->check();
        ASSERT_TRUE(found->count() > 0 || found->wait(5000));
        checker->startDownload();
        ASSERT_TRUE(status->count() > 0 || status->wait(5000));
        EXPECT_FALSE(status->at(0).at(0).toBool());
        EXPECT_TRUE(lastStatus().startsWith(c.statusStart)) << lastStatus().toStdString();
        // Checks for the ".downloading" file as well as the final one, since the list contains
        // every file in the folder.
        EXPECT_TRUE(updates().isEmpty()) << updates().join(' ').toStdString();
    }
}

TEST_F(UpdateCheck, BadAddressesAndSizesAreNotFetched)
{
    struct Case {
        QString address;
        QByteArray size;
    };
    // The first two addresses use schemes other than http, and the next two name no server. The
    // three after the empty file name are about the decoded name: %2E%2E stands for ".." and %2F
    // for a slash, which could lead out of the "updates" folder. The remaining cases have a good
    // address but a size that is not a positive number.
    const Case cases[] = {
        {"file:///tmp/zelk-setup.exe", "2048"},
        {"ftp://127.0.0.1/zelk-setup.exe", "2048"},
        {"zelk-setup.exe", "2048"},
        {"/f/zelk-setup.exe", "2048"},
        {server.address("f/"), "2048"},
        {server.address("f/.."), "2048"},
        {server.address("f/%2E%2E"), "2048"},
        {server.address("f/a%2Fb.exe"), "2048"},
        {server.address(installerPath), "abc"},
        {server.address(installerPath), "-1"},
        {server.address(installerPath), "0"},
        {server.address(installerPath), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString() + " " + c.size.toStdString());
        offer(c.address, c.size);
        checker->setCheckPending(true);
        found->clear();
        status->clear();
        checker->check();
        // The check still announces the update; the address and size are rejected only when the
        // download is started.
        ASSERT_TRUE(found->count() > 0 || found->wait(5000));
        // Drops the request for the list, so anything recorded from here on would come from the
        // download.
        server.requests.clear();
        checker->startDownload();
        ASSERT_EQ(status->count(), 1);
        EXPECT_EQ(lastStatus(), "Download update failed.");
        QTest::qWait(20);
        EXPECT_TRUE(server.requests.isEmpty());
        // The folder may or may not have been made, but it must not hold a file.
        EXPECT_FALSE(QFileInfo::exists(updatesFolder()) && !updates().isEmpty());
    }
}

TEST_F(UpdateCheck, UnwritableUpdatesFolderIsNamed)
{
    server.set(installerPath, QByteArray(2048, 'z'));
    offer(server.address(installerPath), "2048");
    // "updates" taken by a file: nothing can be written there.
    QFile blocker(updatesFolder());
    // With a plain file at this path the folder cannot be created, whatever rights the user
    // running the tests has.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    checker->check();
    ASSERT_TRUE(found->count() > 0 || found->wait(5000));
    server.requests.clear();
    checker->startDownload();
    ASSERT_EQ(status->count(), 1);
    EXPECT_FALSE(status->at(0).at(0).toBool());
    EXPECT_TRUE(lastStatus().startsWith("Unable to save the update file: ")) << lastStatus().toStdString();
    EXPECT_TRUE(lastStatus().endsWith(".")) << lastStatus().toStdString();
    // The place to save is tried before the network, so a download that could not be stored is not
    // requested.
    EXPECT_TRUE(server.requests.isEmpty());
    // TearDown removes only a folder at this path, so the file is deleted here.
    QFile::remove(updatesFolder());
}

TEST_F(UpdateCheck, NoServerListeningEndsTheCheckAtOnce)
{
    quint16 closedPort = 0;
    {
        // Port 0 lets the system choose a free port. The probe closes at the end of the block,
        // which leaves a port number where nothing listens and a connection is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    settings()->setUpdateServer(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
    app->setUpdateUrl();
    for (bool inform : {false, true}) {
        SCOPED_TRACE(inform);
        settings()->setInformIfConnectionFailed(inform);
        checker->setCheckPending(true);
        spy->clear();
        status->clear();
        checker->check();
        ASSERT_TRUE(finished(2000));
        // A failed connection gives no verdict on versions, so finishCheck stays silent whether or
        // not the user is informed.
        EXPECT_TRUE(found->isEmpty());
        // With the setting off the failure is not reported at all, although the request did end,
        // as finished() has just shown.
        if (!inform) {
            EXPECT_TRUE(status->isEmpty());
            continue;
        }
        ASSERT_EQ(status->count(), 1);
        EXPECT_TRUE(lastStatus().startsWith("The auto-update check failed due to a connection error: "));
        EXPECT_TRUE(lastStatus().contains("refused")) << lastStatus().toStdString();
    }
}

TEST_F(UpdateCheck, SilentServerEndsAtTheTransferTimeout)
{
    ScriptedServer::Reply silent;
    silent.silent = true;
    server.set("zelk/win64/latestVersions.html", silent);
    // Set before the check so that its request uses it. The 300 milliseconds appear as "0.3
    // seconds" in the status.
    AutoUpdate::setTransferTimeout(300);
    QElapsedTimer clock;
    clock.start();
    checker->check();
    ASSERT_TRUE(status->wait(5000));
    // The lower bound is a little under the 300 milliseconds to allow for coarse timers. It shows
    // that the check really waited and did not fail at once.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(lastStatus(), "The auto-update check failed due to a connection error: no data came for 0.3 seconds.");
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(AppTest, PartialUpdatesAreRemoved)
{
    Application* app = start();
    const QString folder = app->applicationDataPath() + "/updates";
    QDir(folder).removeRecursively();
    app->removePartialUpdates();   // no folder: nothing to do
    ASSERT_TRUE(QDir().mkpath(folder));
    // Only a name that ends in ".part" is removed, in either case of letters. "d.part.exe" has it
    // in the middle and stays, as does "c.downloading".
    for (const char* name : {"a.part", "b.PART", "c.downloading", "d.part.exe"}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    app->removePartialUpdates();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"c.downloading", "d.part.exe"}));
    QDir(folder).removeRecursively();
}

TEST_F(AppTest, UpdateDateIsStoredAsThreeNumbers)
{
    Settings* store = Settings::instance();
    for (const char* key : {"updateDateY", "updateDateM", "updateDateD"})
        Settings::qSettings()->remove(Settings::key(key));
    // With the three entries gone the date is invalid, so the values read below can only come from
    // storeUpdateDate.
    EXPECT_FALSE(store->updateDate().isValid());
    store->storeUpdateDate();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Settings::qSettings()->value(Settings::key("updateDateY")).toInt(), today.year());
    EXPECT_EQ(Settings::qSettings()->value(Settings::key("updateDateM")).toInt(), today.month());
    EXPECT_EQ(Settings::qSettings()->value(Settings::key("updateDateD")).toInt(), today.day());
    EXPECT_EQ(store->updateDate(), today);

    // disableAutoUpdate switches the period off and stores it.
    Application* app = start();
    Q_UNUSED(app)
    AutoUpdate::instance()->disableAutoUpdate();
    // Read from the stored settings and not through the getter, to show that the change was
    // written. The value -1 is the period that switches checkIfDue off.
    EXPECT_EQ(Settings::qSettings()->value(Settings::key("checkForUpdatePeriod")).toInt(), -1);
    // Settings is shared by the whole process, so the period would otherwise stay switched off for
    // later cases.
    store->setCheckForUpdatePeriod(7);
}
