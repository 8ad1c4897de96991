// The update check in the program's window, against a web server the test
// runs on 127.0.0.1: Help > Update finds build 26621, downloads it, gives the
// notice and the "Software Update" box; a silent server holds nothing up.
#include "ProductWindowFixture.h"

#include "clv/window/Output.h"
#include "kernel/AutoUpdate.h"
#include "kernel/app/ScriptedServer.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

// Drives an update check from request to answer: the settings hold the test server's address, the
// checker asks the ScriptedServer for a version list, and the outcome reaches the test through the
// window's output text and its message boxes. The settings and the checker are reached through
// instance() and outlive a test, so SetUp and TearDown both set their state. A change of address
// takes two steps, setUpdateServer and then setUpdateUrl. One test follows a good answer through
// to the choices offered for the installer; the other measures time against a server that never
// replies.
class UpdateWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the pointers are fetched.
        if (IsSkipped() || HasFatalFailure())
            return;
        settings = clf::Settings::instance();
        settings->setUpdateServer(server.base());
        application->setUpdateUrl();
        checker = clf::AutoUpdate::instance();
        checker->setCheckPending(true);
        updates = application->applicationDataPath() + "/updates";
        // An installer left by an earlier run would otherwise satisfy the size check without any
        // download.
        QDir(updates).removeRecursively();
    }
    void TearDown() override
    {
        settings->setUpdateServer(QString());
        application->setUpdateUrl();
        settings->setInformIfConnectionFailed(false);
        // The timeout belongs to the class, not to an object, so the 1500 ms of the silent-server
        // test would last into later tests.
        clf::AutoUpdate::setTransferTimeout(30000);
        QDir(updates).removeRecursively();
        checker->setCheckPending(true);
    }
    QString outputText() const { return form->output()->plainText(); }

    ScriptedServer server;
    clf::Settings* settings = nullptr;
    clf::AutoUpdate* checker = nullptr;
    QString updates;
};

} // namespace

TEST_F(UpdateWindow, HelpUpdateDownloadsTheNewerBuildAndOffersIt)
{
    server.set("f/zelk-setup.exe", QByteArray(2048, 'z'));
    // The size at the end of the line, 2048, equals the number of bytes served above, and the
    // address in it is the one the second request must go to.
    server.set("zelk/win64/latestVersions.html",
               "Quellmarch:ZELK,2.3.1.26621," + server.address("f/zelk-setup.exe").toUtf8() + ",2048\n");
    const QString notice =
        QStringLiteral("Quellmarch:ZELK Auto Update: An update is available, click here for more details.");
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "this test reads the notice off the window";
    {
        // The answer must be in place before trigger(): the modal box is answered while trigger()
        // is still running.
        ModalAnswer retrieving(QStringLiteral("OK"), QStringLiteral("update_retrieving"));
        form->updateAction->trigger();
        EXPECT_TRUE(retrieving.answered);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText().contains(notice); }, 10000)) << outputText().toStdString();
    EXPECT_EQ(server.requests, QStringList({"/zelk/win64/latestVersions.html", "/f/zelk-setup.exe"}));
    const QString installer = QDir::toNativeSeparators(updates + "/zelk-setup.exe");
    EXPECT_EQ(QFileInfo(installer).size(), 2048);
    EXPECT_EQ(form->window()->statusBar()->currentMessage(),
              "An update is available, click here for more details.");
    saveScreenshot(form->window(), QStringLiteral("update_notice"));

    // Install Now runs nothing: it names the installer and the window stays.
    auto* tray = form->window()->findChild<QSystemTrayIcon*>();
    ASSERT_NE(tray, nullptr);
    clf::Project* project = application->currentProject();
    {
        // The answers are used in order, one per box. Emitting the signal runs the connected slots
        // directly, so both boxes are done when emit returns.
        MessageBoxes boxes({QStringLiteral("Install Now"), QStringLiteral("OK")}, QStringLiteral("update_software_update"));
        emit tray->messageClicked();
        ASSERT_EQ(boxes.texts.size(), 2);
        EXPECT_TRUE(boxes.texts[0].endsWith("has downloaded the latest update. What do you want to do?\n"
                                            "- Select 'Now' to install the update now, the program will close and "
                                            "the installer will run.\n"
                                            "- Select 'Later' to remind you next time the program restarts.\n"
                                            "- Select 'Ignore' to deactivate this update."));
        EXPECT_TRUE(boxes.texts[1].contains(installer)) << boxes.texts[1].toStdString();
    }
    EXPECT_TRUE(form->window()->isVisible());
    EXPECT_EQ(application->currentProject(), project);
    EXPECT_TRUE(QFileInfo::exists(installer));

    // Later keeps it for the next start.
    settings->setIsUpdateAvailable(false);
    {
        ModalAnswer later(QStringLiteral("Install Later"));
        emit tray->messageClicked();
        EXPECT_TRUE(later.answered);
    }
    // The flag was cleared just before, so only the choice of Install Later can have set it.
    EXPECT_TRUE(settings->isUpdateAvailable());
    settings->setIsUpdateAvailable(false);
}

TEST_F(UpdateWindow, ASilentServerHoldsTheWindowUpUntilTheTransferTimeout)
{
    ScriptedServer::Reply silent;
    silent.silent = true;
    server.set("zelk/win64/latestVersions.html", silent);
    settings->setInformIfConnectionFailed(true);
    clf::AutoUpdate::setTransferTimeout(1500);
    // A check due, as at the window's start.
    settings->setCheckForUpdatePeriod(7);
    settings->setIsUpdateAvailable(true);
    QElapsedTimer clock;
    // Started before checkIfDue(), so that a call that blocked would count against the limit
    // below.
    clock.start();
    checker->checkIfDue();
    EXPECT_FALSE(checker->isCheckPending());

    // The window answers at once while the server keeps silent.
    QLineEdit field;
    field.show();
    QTest::keyClicks(&field, QStringLiteral("slab"));
    EXPECT_EQ(field.text(), "slab");
    // 1000 ms lies below the 1500 ms timeout: the typing was over before the transfer could have
    // given up.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 1000));

    const QString failed = QStringLiteral("The auto-update check failed due to a connection error: no data came for "
                                          "1.5 seconds.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputText().contains(failed); }, 10000)) << outputText().toStdString();
    // The 100 ms below the timeout leave room for a timer that fires a little early.
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_TRUE(checker->isCheckPending());
    settings->setIsUpdateAvailable(false);
}
