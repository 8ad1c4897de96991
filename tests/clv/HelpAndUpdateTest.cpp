// The help viewer, the external tools and the update notices, through a
// recording launcher and a scripted update checker.
#include "GuiFixture.h"
#include "RecordingLauncher.h"

#include "clv/window/Output.h"
#include "kernel/AutoUpdate.h"
#include "platform/launcher/Launcher.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QUrl>
#include <QSystemTrayIcon>

namespace {

// Replaces the real updater for the fixture. check() emits finishCheck from inside the call
// instead of waiting for a server, so a test can look at the outcome right after triggering the
// action. The two flags decide what the window is told, and the counters record what it asked for.
struct ScriptedChecker : clf::AutoUpdate {
    void check() override
    {
        ++checks;
        emit finishCheck(available);
    }
    void startDownload() override { ++downloads; }
    QString installerPath() const override { return QStringLiteral("/updates/setup.exe"); }
    // The run is counted before the result is given, so a start that fails still shows up in
    // installerRuns.
    bool runInstaller() override
    {
        ++installerRuns;
        return installerStarts;
    }
    bool available = false;
    bool installerStarts = true;
    int checks = 0;
    int downloads = 0;
    int installerRuns = 0;
};

// At file level because recordHelpBox is a plain function and cannot reach the fixture. SetUp
// empties it, so one test's texts do not count in the next.
QStringList helpBoxTexts;

// A window whose user may keep the project open when asked to close it.
struct ClosingForm : clv::Form {
    // Counts the request whatever the answer. When agreeToClose is false, the && stops before the
    // base class is called, so the project really stays open.
    bool closeProject() override
    {
        ++closeRequests;
        return agreeToClose && clv::Form::closeProject();
    }
    bool agreeToClose = true;
    int closeRequests = 0;
};

// Takes the place of the message box: it keeps the text alone and answers Ok at once, so no test
// waits for a user.
int recordHelpBox(QWidget*, const QString&, const QString& text, int, int, int)
{
    helpBoxTexts << text;
    return clf::Application::Ok;
}

class HelpAndUpdateTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The launcher and the checker go in before start(), so whatever the window asks of them
        // from its first moment reaches the recorders and not a real program or server.
        platform::Launcher::setInstance(&launcher);
        clf::AutoUpdate::setInstance(&checker);
        helpBoxTexts.clear();
        // Kept under its own type besides form, because the tests need agreeToClose and
        // closeRequests, which clv::Form does not have.
        closing = new ClosingForm;
        start(closing);
        // From here on the messages of the help and update code land in helpBoxTexts.
        clf::guiHooks().messageBox = recordHelpBox;
    }
    void TearDown() override
    {
        // Both recorders are members of the fixture and are destroyed after TearDown, so the
        // global instances must let go of them here or they would point at dead objects.
        platform::Launcher::setInstance(nullptr);
        clf::AutoUpdate::setInstance(nullptr);
        GuiTest::TearDown();
    }

    // The path keeps its "/../" and ends in a slash. The tests compare it as text, so tidying it
    // up here would break the match with the arguments the window builds.
    QString docFolder() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/../doc/"); }

    BesideTheProgram beside;
    RecordingLauncher launcher;
    ScriptedChecker checker;
    ClosingForm* closing = nullptr;
};

// The arguments expected at each opening of the viewer. List comparison goes element by element,
// so the order of the pairs counts as well as their content.
const QStringList viewerArguments(const QString& collection)
{
    return {"-collectionFile", collection, "-enableRemoteControl", "-show", "contents", "-show", "index",
            "-show", "search", "-activate", "contents"};
}

} // namespace

TEST_F(HelpAndUpdateTest, VersionNamesOfTheHelpFiles)
{
    // Each name extends the one before: 2.3.1, then zelk2.3.1, then zelk2.3.1.win64.qhc. The last
    // two come back below in the page addresses and in the collection file.
    EXPECT_EQ(form->getVersionNumberForHelp(), "2.3.1");
    EXPECT_EQ(form->getAppAndVersionForHelp(), "zelk2.3.1");
    EXPECT_EQ(form->getQhcForHelp(), "zelk2.3.1.win64.qhc");
}

TEST_F(HelpAndUpdateTest, HelpOpensTheViewerAtTheIndexPage)
{
    // No viewer beside the program: the one installed with Qt's tools.
    const QString installed = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/assistant";
    form->help();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, installed);
    // The launcher only records the call, which says nothing about the program being there. This
    // looks on the disk for the viewer itself.
    EXPECT_TRUE(QFileInfo(installed).isExecutable()) << "scripts/install-deps.sh installs qt5-assistant";
    EXPECT_EQ(launcher.calls[0].arguments, viewerArguments(docFolder() + "zelk2.3.1.win64.qhc"));
    // With remote control enabled the viewer reads commands from its standard input: a semicolon
    // separates them and the newline sends them off.
    EXPECT_EQ(launcher.calls[0].input,
              "expandToc 2;setSource qthelp://" + clv::Form::helpNamespace.toUtf8() + "/zelk2.3.1/zelkIndex.html\n");

    // From now on the launcher reports failure, which the user must learn from the output pane.
    launcher.starts = false;
    form->help();
    EXPECT_TRUE(form->output()->plainText().contains("The help viewer could not be started."));

    // A viewer beside the program comes first; a file that cannot run does not count.
    const QString beside = QCoreApplication::applicationDirPath() + "/assistant";
    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The same file is tried twice. Without the execute permission it is passed over and the
    // installed viewer is expected; with it, the file beside the program wins.
    for (const bool runnable : {false, true}) {
        file.setPermissions(runnable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                     : QFile::ReadOwner | QFile::WriteOwner);
        // Without this, calls[0] would still be the call of an earlier opening.
        launcher.calls.clear();
        form->help();
        ASSERT_EQ(launcher.calls.size(), 1u);
        EXPECT_EQ(launcher.calls[0].program, runnable ? beside : installed);
    }
    // Left in place, this runnable file would be preferred to the installed viewer by later calls
    // of help().
    file.remove();
}

TEST_F(HelpAndUpdateTest, TopicsComeFromTheIndexFile)
{
    const QString index = homeFile("index.txt");
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    // A topic's page stands on the line after its key: dxfImport on the third line leads to
    // dxf.html on the fourth. The text ends right after "last", with no page and no newline, to
    // try a key that has nothing behind it.
    file.write("loads\nloads.html\ndxfImport\ndxf.html\nloads\nsecond.html\nlast");
    file.close();

    struct Case {
        const char* key;
        QString indexFile;
        const char* page;   // null: nothing opens
    };
    const Case cases[] = {
        {"dxfImport", index, "dxf.html"},
        {"loads", index, "loads.html"},          // the first occurrence counts
        {"unknown", index, nullptr},
        {"last", index, nullptr},                // key on the last line
        {"loads", homeFile("missing.txt"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        launcher.calls.clear();
        form->helpAtTopic(c.key, c.indexFile);
        // A topic that cannot be resolved must start nothing at all; falling back to the index
        // page would fail here.
        if (!c.page) {
            EXPECT_TRUE(launcher.calls.empty());
            continue;
        }
        ASSERT_EQ(launcher.calls.size(), 1u);
        EXPECT_EQ(launcher.calls[0].arguments, viewerArguments(docFolder() + "zelk2.3.1.win64.qhc"));
        // Unlike help(), a topic also hides the index pane before its page is set.
        EXPECT_EQ(launcher.calls[0].input, "hide index;expandToc 2;setSource qthelp://"
                                               + clv::Form::helpNamespace.toUtf8() + "/zelk2.3.1/" + c.page + "\n");
    }
}

TEST_F(HelpAndUpdateTest, ToolsRunTheirProgramsUnderSystemRoot)
{
    // An unset variable gives an empty array, and the expected paths then simply begin with
    // \system32.
    const QByteArray root = qgetenv("SystemRoot");
    form->notepadRun();
    form->calcRun();
    form->paintRun();
    form->IERun();
    form->mozillaRun();   // no Firefox here: not even tried
    const QStringList expected = {QString::fromLocal8Bit(root) + "\\system32\\notepad.exe",
                                  QString::fromLocal8Bit(root) + "\\system32\\calc.exe",
                                  QString::fromLocal8Bit(root) + "\\system32\\mspaint.exe",
                                  "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"};
    QStringList programs;
    for (const auto& call : launcher.calls)
        programs << call.program;
    // Comparing the whole list checks the order of the calls and also that mozillaRun() added
    // none.
    EXPECT_EQ(programs, expected);

    launcher.starts = false;
    form->notepadRun();
    EXPECT_TRUE(form->output()->plainText().contains("Could not start"));
}

TEST_F(HelpAndUpdateTest, CheckFromTheMenuReportsThatNothingIsNew)
{
    form->updateAction->trigger();
    // available is false by default, so the check started by this action ends in
    // finishCheck(false), which leads to the second of the two texts below.
    EXPECT_EQ(checker.checks, 1);
    EXPECT_EQ(helpBoxTexts, QStringList({"An update file will now be retrieved, if one is available. You will be "
                                     "informed when the file is downloaded and ready for use.",
                                     "No updates available at the present time."}));
    EXPECT_TRUE(checker.isCheckPending());

    // An automatic check with nothing new says nothing.
    helpBoxTexts.clear();
    // Emitting the signal without triggering the menu action plays the automatic check. The texts
    // were cleared first so that those of the menu check do not count.
    emit checker.finishCheck(false);
    EXPECT_TRUE(helpBoxTexts.isEmpty());

    // One that finds an update downloads it.
    emit checker.finishCheck(true);
    EXPECT_EQ(checker.downloads, 1);
}

TEST_F(HelpAndUpdateTest, FinishedDownloadGivesAClickableNotice)
{
    // The tests drive the icon by emitting its signals themselves, so they do not depend on a
    // desktop that shows a tray.
    auto* tray = form->window()->findChild<QSystemTrayIcon*>();
    ASSERT_NE(tray, nullptr);
    emit checker.downloadingStatus(true, QStringLiteral("100%"));
    const QString notice = "An update is available, click here for more details.";
    // Without a tray the notice has to appear in the output pane; where there is one, its text is
    // not checked here.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_TRUE(form->output()->plainText().contains(notice));
    }

    // Must exist before the click, because the question it answers is opened and closed within the
    // emit below.
    ModalAnswer later("Install Later", "software-update");
    emit tray->messageClicked();
    EXPECT_TRUE(later.answered);
    EXPECT_TRUE(later.text.contains("has downloaded the latest update. What do you want to do?"));
    // Putting the installation off keeps the update on offer, whereas Ignore in the next test
    // clears this flag.
    EXPECT_TRUE(stored("isUpdateAvailable").toBool());

    // A notice without "click" opens nothing.
    form->showTrayMessage(QStringLiteral("Downloading 50%"));
    // No ModalAnswer is waiting this time, since the text lacks the word "click" and no question
    // may open.
    emit tray->messageClicked();
    EXPECT_TRUE(stored("isUpdateAvailable").toBool());
}

TEST_F(HelpAndUpdateTest, IgnoreAndInstallNowStoreTheirDecision)
{
    auto* tray = form->window()->findChild<QSystemTrayIcon*>();
    ASSERT_NE(tray, nullptr);
    // Sets the notice directly, without a download. The word "click" in its text is what makes it
    // open the question.
    form->showTrayMessage(QStringLiteral("An update is available, click here for more details."));

    ModalAnswer ignore("Ignore");
    emit tray->messageClicked();
    EXPECT_TRUE(ignore.answered);
    EXPECT_FALSE(stored("isUpdateAvailable").toBool());
    const QDate today = QDate::currentDate();
    // The day of the decision is stored as three separate numbers under three keys.
    EXPECT_EQ(stored("updateDateY").toInt(), today.year());
    EXPECT_EQ(stored("updateDateM").toInt(), today.month());
    EXPECT_EQ(stored("updateDateD").toInt(), today.day());
    EXPECT_EQ(checker.installerRuns, 0);

    // An installer that does not start leaves the project open and names
    // where the installer is.
    store()->setValue(clf::Settings::key("isUpdateAvailable"), true);
    checker.installerStarts = false;
    ModalAnswer notStarted("Install Now");
    // Activating the icon leads to the same question as clicking the notice. Ignore had set the
    // stored flag to false, which is why it was put back to true first.
    emit tray->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(notStarted.answered);
    EXPECT_EQ(checker.installerRuns, 1);
    // The project is asked to close only once the installer runs, so a failed start does not
    // disturb the user's work.
    EXPECT_EQ(closing->closeRequests, 0);
    EXPECT_TRUE(stored("isUpdateAvailable").toBool());
    ASSERT_FALSE(helpBoxTexts.isEmpty());
    // The message shows the path in the platform's own form, with backslashes on Windows, so the
    // expected text is converted likewise.
    EXPECT_TRUE(helpBoxTexts.last().contains(QDir::toNativeSeparators("/updates/setup.exe"))) << helpBoxTexts.last().toStdString();

    // One that starts asks to close the project; kept open, the window stays.
    checker.installerStarts = true;
    closing->agreeToClose = false;
    ModalAnswer kept("Install Now");
    emit tray->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(kept.answered);
    // Exactly one, as the failed start before it made no request.
    EXPECT_EQ(closing->closeRequests, 1);
    EXPECT_TRUE(stored("isUpdateAvailable").toBool());
}

TEST_F(HelpAndUpdateTest, HelpLinksOfTheOutputOpenTheirTopic)
{
    // The documentation folder beside the program, for this test only.
    const QString folder = docFolder();
    const bool made = QDir().mkpath(folder);
    ASSERT_TRUE(made);
    QFile index(folder + "index.txt");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Text));
    // The key is the whole link, its "sec:" included, not just the topic behind it.
    index.write("sec:dxfImport\ndxf.html\n");
    index.close();
    QDesktopServices::openUrl(QUrl("sec:dxfImport"));
    // Cleaned up before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the folder behind. rmdir removes a folder only when it is empty.
    index.remove();
    QDir().rmdir(folder);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_TRUE(launcher.calls[0].input.endsWith("/zelk2.3.1/dxf.html\n"));
}
