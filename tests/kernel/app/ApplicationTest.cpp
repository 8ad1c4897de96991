/*
 * Checks how clf::Application logs, asks questions, handles crashes, counts its runs, registers
 * its form and treats recovery beside another instance. Cases build the application through the
 * fixture, act on it and compare the log text, files in the temporary home, captured stdout or the
 * persistent QSettings. Message boxes reach recordBox through guiHooks; its list and answer are
 * shared, so cases that install it clear the list first, and those that change the answer set it
 * back to Ok. Cases that end the process run in a child through EXPECT_EXIT, from which only the
 * exit code, stderr and anything stored on disk come back.
 */
#include "AppFixture.h"

#include "kernel/CommandLineOptions.h"
#include "kernelObj/KernelHooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace clf;

namespace {

// QSettings cannot be copied; returning the temporary directly works because the caller's object
// is constructed in place.
QSettings runHistory()
{
    return QSettings(QStringLiteral("Quellmarch"), QStringLiteral("zelk"));
}

// A file that cannot be opened gives "<missing>", which keeps it apart from an empty file in a
// comparison.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// Captured message boxes of a fake window system.
struct BoxRecord {
    QString title;
    QString text;
    int type;
    int buttons;
};
// Shared by all cases in the process, so a case has to clear it before it counts boxes.
std::vector<BoxRecord> boxes;
int boxAnswer = Application::Ok;

int recordBox(QWidget*, const QString& title, const QString& text, int type, int buttons, int)
{
    boxes.push_back({title, text, type, buttons});
    // The prepared answer counts only if the box offers that button. With boxAnswer Cancel, a box
    // of Ok and Cancel returns Cancel, while a box of Ok alone returns Ok.
    return (buttons & boxAnswer) ? boxAnswer : Application::Ok;
}

} // namespace

TEST_F(AppTest, InstanceIsTheOneApplicationWhileItLives)
{
    EXPECT_FALSE(Application::exists());
    Application* app = start();
    EXPECT_TRUE(Application::exists());
    EXPECT_EQ(Application::instance(), app);
    EXPECT_TRUE(kernelHooks().applicationExists);
    EXPECT_EQ(app->applicationName(), QStringLiteral("zelk"));
    application.reset();
    EXPECT_FALSE(Application::exists());
    // Without an application, instance() returns null and prints a line; the capture checks that
    // line and keeps it out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Application::instance(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Cannot create Application instance with passing argc& ref"),
              std::string::npos);
}

TEST_F(AppTest, CancelFlag)
{
    Application* app = start();
    // Set explicitly, so the case does not depend on the flag's initial value.
    app->setCancelled(false);
    EXPECT_FALSE(app->isCancelled());
    app->cancel();
    EXPECT_TRUE(app->isCancelled());
    app->setCancelled(false);
    EXPECT_FALSE(app->isCancelled());
}

TEST_F(AppTest, OutputGoesToLogTextLogFileAndConsole)
{
    // A log left from before must be replaced and not appended to; the file comparison at the end
    // fails if this line survives.
    QFile old(homeFile(QStringLiteral("logfile.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("line of an earlier run\n");
    old.close();

    Settings::instance()->setOutputToConsoleInGUImode(true);
    Application* app = start();
    testing::internal::CaptureStdout();
    // An empty string adds no line: the expected texts below begin with "Solving".
    app->output(QString());
    app->output(QStringLiteral("Solving"));
    app->outputTitle(QStringLiteral("Scenario 1"));
    // The console gets plain text; the log keeps the markup.
    app->output(QStringLiteral("<b>Done</b> <br><br>"));
    const std::string console = testing::internal::GetCapturedStdout();
    // The title line is followed by a blank line. In the last output the b tags vanish, the blank
    // after them stays, each br becomes a line break and the output adds its own, which gives
    // "Done " and three line breaks.
    EXPECT_EQ(console, "Solving\n[[ Scenario 1 ]]\n\nDone \n\n\n");
    EXPECT_EQ(app->logText(), QStringLiteral("Solving\n[[ Scenario 1 ]]\n\n<b>Done</b> <br><br>\n"));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("logfile.txt"))),
              QStringLiteral("Solving\n[[ Scenario 1 ]]\n\n<b>Done</b> <br><br>\n"));
}

TEST_F(AppTest, LogLineStaysOffConsoleWhenSettingIsOff)
{
    Application* app = start();
    testing::internal::CaptureStdout();
    // The setting governs the console alone; the same line still has to reach the log text and the
    // log file.
    app->log(QStringLiteral("quiet"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(app->logText(), QStringLiteral("quiet\n"));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("logfile.txt"))), QStringLiteral("quiet\n"));
}

TEST_F(AppTest, EmptyHomePathMeansNoLogFile)
{
    Settings::instance()->setHomePath(QString());
    Application* app = start();
    app->log(QStringLiteral("kept in memory"));
    EXPECT_EQ(app->logText(), QStringLiteral("kept in memory\n"));
    // An empty home path joined with "/logfile.txt" would name a file in the root folder. A file
    // that happens to exist there is accepted as long as it lacks this case's line.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/logfile.txt")) &&
                 readFile(QStringLiteral("/logfile.txt")).contains(QStringLiteral("kept in memory")));
}

TEST_F(AppTest, MessageBoxWithoutUserAnswersTheBatchAnswer)
{
    Application::setBatchMode(true);
    Application* app = start();
    // The fourth argument is No and the last is Yes; without a user the last one is returned.
    EXPECT_EQ(app->messageBox(QStringLiteral("Overwrite?"), Application::Question, Application::Yes | Application::No,
                              Application::No, Application::Yes),
              Application::Yes);
    EXPECT_EQ(app->messageBox(QStringLiteral("Done"), Application::Information), Application::Ok);
    // With custom buttons the result is 0 here, not the 2 passed as the second argument.
    EXPECT_EQ(app->messageBoxButtons(QStringLiteral("Which?"), 2, QStringLiteral("Ignore"),
                                     QStringLiteral("Ignore All")),
              0);
    // Each question is logged as a plain line, so a batch run keeps a record of what was asked.
    EXPECT_EQ(app->logText(), QStringLiteral("Overwrite?\nDone\nWhich?\n"));
}

TEST_F(AppTest, MessageBoxInExecuteModeIsATitledOutputLine)
{
    QFile input(homeFile(QStringLiteral("slab.zelk")));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.close();
    boxes.clear();
    // The hook is installed so that the empty list at the end proves that execute mode does not
    // open a box even when one is available.
    guiHooks().messageBox = recordBox;
    Application* app = start({QStringLiteral("-x"), input.fileName()});
    ASSERT_TRUE(app->isExecuteMode());
    testing::internal::CaptureStdout();
    // Again the last argument, Cancel, is the answer and not the Ok before it. The text is printed
    // as a title with its markup removed.
    EXPECT_EQ(app->messageBox(QStringLiteral("<b>Check</b> the supports"), Application::Warning, Application::Ok,
                              Application::Ok, Application::Cancel),
              Application::Cancel);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[[ Check the supports ]]\n\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppTest, MessageBoxWithWindowSystemAsksTheUser)
{
    boxes.clear();
    boxAnswer = Application::No;
    guiHooks().messageBox = recordBox;
    Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
    Application* app = start();
    EXPECT_EQ(app->messageBox(QStringLiteral("Delete?"), Application::Question, Application::Yes | Application::No),
              Application::No);
    ASSERT_EQ(boxes.size(), 1u);
    // The title is the display name followed by a blank.
    EXPECT_EQ(boxes[0].title, QStringLiteral("Quellmarch:ZELK "));
    EXPECT_EQ(boxes[0].type, Application::Question);
    // A question shown to the user is not written to the log, unlike one answered in batch mode.
    EXPECT_TRUE(app->logText().isEmpty());
    boxAnswer = Application::Ok;
}

TEST_F(AppTest, CrashDialogueOffersCancelThreeTimes)
{
    boxes.clear();
    // Cancel lets criticalError return, so the case can call it repeatedly in this process.
    boxAnswer = Application::Cancel;
    guiHooks().messageBox = recordBox;
    Application::setDisplayName(QStringLiteral("Quellmarch:ZELK"));
    Application* app = start();
    // The first call runs without QM_CRASH and the next two with it; only the latter add the
    // function and line to the text.
    qunsetenv("QM_CRASH");
    app->criticalError("clf::Application::exec", 120);
    qputenv("QM_CRASH", "1");
    app->criticalError("clf::Application::exec", 120);
    app->criticalError("clf::Application::exec", 120);
    qunsetenv("QM_CRASH");
    ASSERT_EQ(boxes.size(), 3u);
    const QString text = QStringLiteral(
        "An error has been encountered that is likely to cause the application to become unstable. Quellmarch:ZELK "
        "will now close down. To attempt to recover your project please close down any other running instances of "
        "Quellmarch:ZELK and restart the software.");
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[1].text, text + QStringLiteral("\n\nAt function clf::Application::exec line 120"));
    for (const BoxRecord& box : boxes) {
        EXPECT_EQ(box.buttons, Application::Ok | Application::Cancel);
        EXPECT_EQ(box.type, Application::Critical);
    }
    // The count lives outside the application object, so this number also relies on no earlier
    // case having called criticalError in this process. Calls inside EXPECT_EXIT run in a child
    // and do not count here.
    EXPECT_EQ(Application::crashCount(), 3);
    // The fourth offers Ok alone, and Ok ends the process as a failure.
    EXPECT_EXIT(app->criticalError("clf::Application::exec", 120), testing::ExitedWithCode(70), "");
    boxAnswer = Application::Ok;
}

// The application is built inside the death statement because that statement runs in the child.
// The parent then reads the marker from the persistent settings, which outlast the child.
TEST_F(AppTest, CrashInBatchModeExitsAsFailureAndKeepsTheCrashMarker)
{
    Application::setBatchMode(true);
    QStringList calls;
    EXPECT_EXIT(
        {
            Application* app = start();
            app->form(new RecordingForm(&calls));
            app->criticalError("clf::Application::exec", 7);
        },
        testing::ExitedWithCode(70), "");
    QSettings store(QStringLiteral("Quellmarch"), QStringLiteral("ZELK2.x"));
    // The default is true, so a marker that was not written fails the case just like a wrong one.
    EXPECT_FALSE(store.value(QStringLiteral("defaultOptions/isNormalClose"), true).toBool());
}

TEST_F(AppTest, RunHistoryRecordsEveryRun)
{
    // The history persists between runs of the test program, so the case compares with the count
    // found here instead of a fixed number.
    const int before = runHistory().value(QStringLiteral("count of runs"), 0).toInt();
    Application* app = start();
    const int run = app->runNumber();
    EXPECT_EQ(run, before + 1);
    {
        QSettings history = runHistory();
        EXPECT_EQ(history.value(QStringLiteral("count of runs")).toInt(), run);
        history.beginGroup(QString::number(run));
        EXPECT_EQ(history.value(QStringLiteral("Run number")).toString(), QString::number(run));
        EXPECT_FALSE(history.value(QStringLiteral("Start time")).toString().isEmpty());
        // The finish time appears only once the application is destroyed, so an entry without one
        // belongs to a run that is still going or did not end normally.
        EXPECT_FALSE(history.contains(QStringLiteral("Finish time")));
    }
    app->output(QStringLiteral("Solved"));
    application.reset();
    QSettings history = runHistory();
    history.beginGroup(QString::number(run));
    EXPECT_FALSE(history.value(QStringLiteral("Finish time")).toString().isEmpty());
    // Despite its name, the "Log file" entry holds the text of the log and not a path.
    EXPECT_EQ(history.value(QStringLiteral("Log file")).toString(), QStringLiteral("Solved\n"));
    history.endGroup();

    start();
    EXPECT_EQ(application->runNumber(), run + 1);
}

TEST_F(AppTest, FormRegistrationCountsRunsAndMarksAbnormalEnd)
{
    Settings* settings = Settings::instance();
    // Both values are set to known states: the counter must go from 41 to 42, and the first run
    // time, at zero seconds since the epoch, must be replaced by a later one.
    settings->setCounterString(QStringLiteral("41"));
    settings->setFirstRunTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    QStringList calls;
    Application* app = start();
    ASSERT_TRUE(app->form(new RecordingForm(&calls)));
    EXPECT_EQ(settings->counterString(), QStringLiteral("42"));
    EXPECT_GT(settings->firstRunTime().toSecsSinceEpoch(), 0);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("buildWidgets"), QStringLiteral("initialise"),
                                  QStringLiteral("updateRecentFiles")}));
    QSettings store(QStringLiteral("Quellmarch"), QStringLiteral("ZELK2.x"));
    // The marker is false while the form is registered and becomes true only when the application
    // is destroyed. A process that dies in between leaves it false.
    EXPECT_FALSE(store.value(QStringLiteral("defaultOptions/isNormalClose")).toBool());

    // A second registration changes nothing.
    QStringList otherCalls;
    auto* other = new RecordingForm(&otherCalls);
    EXPECT_FALSE(app->form(other));
    // A refused form stays with the caller, which has to delete it.
    delete other;
    EXPECT_TRUE(otherCalls.isEmpty());
    EXPECT_EQ(settings->counterString(), QStringLiteral("42"));

    application.reset();
    // Has the store pick up what was written through other QSettings objects before the marker is
    // read again.
    store.sync();
    EXPECT_TRUE(store.value(QStringLiteral("defaultOptions/isNormalClose")).toBool());
}

TEST_F(AppTest, RunCounterRestartsAfterNonNumber)
{
    // Text that is not a number counts as zero, so this registration makes the counter 1.
    Settings::instance()->setCounterString(QStringLiteral("many"));
    QStringList calls;
    start()->form(new RecordingForm(&calls));
    EXPECT_EQ(Settings::instance()->counterString(), QStringLiteral("1"));
}

namespace {

// Exit code 0 when a registration detects the instance that holds the lock
// and skips recovery, and, once the holder died, the next one does not.
[[noreturn]] void registerBesideAnotherInstance(AppTest* test)
{
    // A stuck registration fails the case instead of hanging the suite.
    alarm(120);
    // A runtime folder of its own: the test program holds the lock in the
    // shared one since an earlier registration.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR") + "/second-instance";
    QDir().mkpath(QString::fromLocal8Bit(runtime));
    // The XDG specification asks for a runtime folder that only its owner can access.
    QFile::setPermissions(QString::fromLocal8Bit(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
    // The holder makes system calls only: this process may run threads.
    const QByteArray lockFile = runtime + "/Local_Quellmarch_Software_RUNNING.lock";
    int ready[2];
    if (pipe(ready) != 0)
        _exit(10);
    const pid_t holder = fork();
    if (holder < 0)
        _exit(11);
    if (holder == 0) {
        // Dies with the test process and never outlives a stuck test: it
        // holds the death test's pipe open.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        alarm(120);
        // Opened after the fork, so the descriptor exists in the holder alone and the flock ends
        // when the holder dies. LOCK_NB makes a lock that is already taken fail at once instead of
        // waiting.
        const int descriptor = open(lockFile.constData(), O_RDWR | O_CREAT, 0600);
        if (descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) != 0)
            _exit(1);
        // The byte is sent only after the lock is held, so the parent cannot register too early.
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        for (;;)
            pause();
    }
    // With the parent's write end closed, a holder that exits without the lock leaves no writer.
    // The read then returns 0 and the case ends with code 12 instead of blocking.
    close(ready[1]);
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1)
        _exit(12);
    // Looks like an abnormal end of the last run, the state in which recovery is considered.
    // Skipping it must therefore come from the lock.
    Settings::instance()->setIsNormalClose(false);
    QStringList calls;
    std::unique_ptr<Application> first = test->make();
    first->form(new RecordingForm(&calls));
    const bool detected = first->otherInstanceRunning() && !first->recoveryConsidered();
    first.reset();
    // SIGKILL only starts the end of the holder; waitpid makes sure it is gone, and its lock with
    // it, before the next registration.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // The lock dies with its holder.
    QStringList laterCalls;
    std::unique_ptr<Application> later = test->make();
    later->form(new RecordingForm(&laterCalls));
    const bool free = !later->otherInstanceRunning() && later->recoveryConsidered();
    // _exit does not flush stdio buffers, so pending output would be lost without this.
    std::fflush(stdout);
    // Code 2 means the holder was not detected, 3 that the lock still seemed taken after its
    // death, and 0 that both steps worked. Codes 10 to 12 come from the setup above.
    _exit(detected ? (free ? 0 : 3) : 2);
}

} // namespace

TEST_F(AppTest, SecondInstanceIsDetectedAndNotOfferedRecovery)
{
    // In a process of its own: this one may hold the lock from earlier cases.
    EXPECT_EXIT(registerBesideAnotherInstance(this), testing::ExitedWithCode(0), "");
}

TEST_F(AppTest, NoRecoveryQuestionInBatchMode)
{
    Application::setBatchMode(true);
    QStringList calls;
    Application* app = start();
    app->form(new RecordingForm(&calls));
    EXPECT_FALSE(app->recoveryConsidered());
    // Asking directly gives false as well, so a batch run does not depend on registration having
    // skipped the question.
    EXPECT_FALSE(app->askToRecover());
}

TEST_F(AppTest, CurrentProjectAndForm)
{
    QStringList calls;
    Application* app = start();
    auto* form = new RecordingForm(&calls);
    app->form(form);
    // Addresses of two locals serve as distinct, non-null project pointers. The case only compares
    // them; no Project exists behind them.
    auto* project = reinterpret_cast<Project*>(&calls);
    auto* other = reinterpret_cast<Project*>(&form);
    app->setProject(project);
    EXPECT_TRUE(app->hasCurrentProject());
    EXPECT_EQ(form->shown, project);
    // Unsetting a project that is not the current one must leave the current one in place.
    app->unsetProject(other);
    EXPECT_EQ(app->currentProject(), project);
    app->unsetProject(project);
    EXPECT_FALSE(app->hasCurrentProject());
    EXPECT_EQ(form->shown, nullptr);
    EXPECT_EQ(app->currentFileName(), QStringLiteral("slab.zelk"));
}

TEST_F(AppTest, FileLinksOpenOnlyProjectsAfterTheQuestion)
{
    QStringList calls;
    Application* app = start();
    auto* form = new RecordingForm(&calls);
    app->form(form);
    // The path keeps its leading "/"; the open project is offered for saving first.
    app->fileLinkActivated(QUrl::fromLocalFile(QStringLiteral("/tmp/my slab.ZELK")));
    // Registration has already logged its own calls, so only the last two entries are compared.
    // The upper-case ending still counts as a project file.
    EXPECT_EQ(calls.mid(calls.size() - 2), QStringList({"close", "open /tmp/my slab.ZELK"}));
    // A written report or picture is no project: the open one stays.
    calls.clear();
    // The third address is a file named "zelk" without an ending, and the last one is not a file
    // address at all; neither may close the open project.
    for (const char* other : {"file:///tmp/report.rtf", "file:///tmp/result.pdf", "file:///tmp/zelk", "sec:wizards"})
        app->fileLinkActivated(QUrl(QLatin1String(other)));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('|')).toStdString();
    // Cancel keeps the open project.
    form->keepsProject = true;
    // closeProject now returns false, so "close" is logged but no "open" may follow.
    app->fileLinkActivated(QUrl(QStringLiteral("file:///tmp/slab.zelk")));
    EXPECT_EQ(calls, QStringList{"close"});
}

TEST_F(AppTest, ApplicationDataFolderIsMadeUnderUserData)
{
    Application* app = start();
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/Quellmarch/CLF");
    EXPECT_EQ(app->applicationDataPath(), QDir::toNativeSeparators(expected));
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // On Linux the generic data location follows XDG_DATA_HOME, so the environment of the test run
    // decides where the folder is made.
    EXPECT_TRUE(expected.startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))));
}

TEST_F(AppTest, ExportOutputWritesTheLog)
{
    Application* app = start();
    app->output(QStringLiteral("Adequacy 1.25"));
    app->exportOutput(homeFile(QStringLiteral("export.txt")));
    EXPECT_EQ(readFile(homeFile(QStringLiteral("export.txt"))), QStringLiteral("Adequacy 1.25\n"));
    // The folder does not exist, so the file cannot be written; the call has to return all the
    // same.
    app->exportOutput(homeFile(QStringLiteral("no/such/folder/export.txt")));
}

TEST_F(AppTest, OutputStartAndFinished)
{
    Application* app = start();
    app->outputStart(QStringLiteral("Reading"));
    app->outputFinished();
    const QStringList lines = app->logText().split(QLatin1Char('\n'));
    // Guards the two index accesses below. The elapsed time varies, so only the text around it is
    // compared.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Reading..."));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("-finished in ")) && lines[1].endsWith(QStringLiteral(" ms")));
}
