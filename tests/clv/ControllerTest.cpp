// The controller: start-up work, the project commands (new, open, save,
// save as, close, recent files, recovery) and what they leave in the window.
#include "GuiFixture.h"

#include "clv/window/RecentFiles.h"
#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"
#include "shape/Part.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

namespace {

// The form reports names with the platform's separators while homeFile paths are written with
// slashes, so expected names pass through here before they are compared.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Five bytes are enough to tell a plain project, which begins "<!DOC", from a compressed one. A
// file that cannot be opened gives an empty array, so a check that the bytes do not begin with "<"
// needs a check for emptiness beside it.
QByteArray fileStart(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it. The bytes are flushed
    // when file is destroyed on return, so the file is complete for the caller.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text is compared exactly, so callers include the & of the shortcut and the trailing dots, as
// in "&Open...". A miss is recorded as a failure and gives null.
QAction* fileMenuAction(clv::Form* form, const QString& text)
{
    for (QAction* action : form->fileMenu()->actions())
        if (action->text() == text)
            return action;
    ADD_FAILURE() << "no File menu entry " << text.toStdString();
    return nullptr;
}

// What scriptedRegistry answers. It is a plain function and can capture nothing, so the test
// passes its values through these two variables and sets them before each run.
QString machineProxy;
QString userProxy;

// Stands in for the registry: only ProxyServer has a value, and every key outside
// HKEY_LOCAL_MACHINE gets the user's one.
QString scriptedRegistry(const QString& key, const QString& name)
{
    if (name != QLatin1String("ProxyServer"))
        return QString();
    return key.startsWith(QLatin1String("HKEY_LOCAL_MACHINE")) ? machineProxy : userProxy;
}

} // namespace

TEST_F(GuiTest, FirstStartStoresItsSettingsAndMakesTheWorkingFolderOnce)
{
    // An empty home path is written to the store, while imperial units are set in memory only.
    // Start-up must then choose the folder itself and store false for the units, so that neither
    // result can be left over from here.
    clf::Settings::instance()->setHomePath(QString());
    clf::Settings::instance()->saveHomePath();
    clf::Settings::instance()->setIsImperialUnits(true);
    start();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString working = documents + QStringLiteral("/Quellmarch ZELK files");
    EXPECT_TRUE(QFileInfo(working).isDir());
    EXPECT_EQ(stored("homePath").toString(), native(working));
    EXPECT_EQ(stored("Style").toString(), QStringLiteral("Fusion"));
    // toBool() is false for a missing key too, so the isValid() check is what proves that the
    // value was written. The same holds for isFirstRun below.
    EXPECT_FALSE(stored("isImperialUnits").toBool());
    EXPECT_TRUE(stored("isImperialUnits").isValid());
    EXPECT_FALSE(stored("isFirstRun").toBool());
    EXPECT_TRUE(stored("isFirstRun").isValid());

    // The second start finds all of it done.
    application.reset();
    // Two traces for the second start: a changed style and a removed key. If the first-run work
    // were done again, the style would be back to Fusion and the units key would exist.
    store()->setValue(clf::Settings::key("Style"), QStringLiteral("Windows"));
    store()->remove(clf::Settings::key("isImperialUnits"));
    start();
    EXPECT_EQ(stored("Style").toString(), QStringLiteral("Windows"));
    EXPECT_FALSE(stored("isImperialUnits").isValid());

    // A home folder that has gone is made again.
    application.reset();
    // The stored home path still names the folder and the first run is over, so this shows that
    // the folder is checked at a later start as well.
    ASSERT_TRUE(QDir(working).removeRecursively());
    start();
    EXPECT_TRUE(QFileInfo(working).isDir());
}

TEST_F(GuiTest, FirstRunProxyComesFromTheInternetSettings)
{
    start();
    // Installed after start(), so start-up itself does not read the scripted values; the loop
    // calls setFirstRunSettings directly, once for each row.
    platform::setRegistryReader(scriptedRegistry);
    const struct {
        const char* machine;
        const char* user;
        bool stored;
        const char* server;
        const char* port;
    } cases[] = {
        {"proxy.example:8080", "", true, "proxy.example", "8080"},
        {"a:b:c", "", false, "", ""},
        {"abc", "", false, "", ""},
        {"", "user.example:3128", true, "user.example", "3128"},
        {"", "", false, "", ""},
    };
    clf::Settings* settings = clf::Settings::instance();
    for (const auto& row : cases) {
        machineProxy = QString::fromUtf8(row.machine);
        userProxy = QString::fromUtf8(row.user);
        // Without these removals a row that should store nothing would still find the values of
        // the row before it.
        store()->remove(clf::Settings::key("useProxy"));
        store()->remove(clf::Settings::key("proxyServerName"));
        store()->remove(clf::Settings::key("proxyPortNumber"));
        form->setFirstRunSettings(settings);
        // A machine value of the form host:port is split at its colon. "a:b:c" with two colons and
        // "abc" with none store nothing, and with an empty machine value the user's one is taken.
        EXPECT_EQ(stored("useProxy").isValid(), row.stored) << row.machine;
        if (!row.stored)
            continue;
        EXPECT_TRUE(stored("useProxy").toBool());
        EXPECT_EQ(stored("proxyServerName").toString(), QString::fromUtf8(row.server));
        EXPECT_EQ(stored("proxyPortNumber").toString(), QString::fromUtf8(row.port));
    }
}

TEST_F(GuiTest, UnitSwitchChosenWhileRunningTakesEffectAtTheEnd)
{
    start();
    clf::Settings::instance()->setIsImperialUnits(false);
    clf::Settings::instance()->saveIsImperialUnits();
    // Written straight to the store, as a wish noted during the run; the units themselves stay
    // metric until the application ends.
    store()->setValue(clf::Settings::key("isSwitchUnitsOnStartup"), true);
    // Destroying the application applies the wish: metric becomes imperial, and the flag is reset
    // so that the next end does not switch again.
    application.reset();
    EXPECT_TRUE(stored("isImperialUnits").toBool());
    EXPECT_FALSE(stored("isSwitchUnitsOnStartup").toBool());
}

TEST_F(GuiTest, ProjectCommandsThroughTheFileMenu)
{
    DefaultNames names;
    start();
    // The test saves and opens in the home folder, so it works on a copy and leaves the example
    // alone.
    const QString example = homeFile("slab.zelk");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), example));
    ScriptedDialogs::install();

    // New: an empty project under a free default name, not yet written.
    fileMenuAction(form, QStringLiteral("&New..."))->trigger();
    ASSERT_NE(application->currentProject(), nullptr);
    EXPECT_EQ(form->fileName(), native(homeFile("Project1.zelk")));
    EXPECT_FALSE(form->isModified());
    // The new project has only a name and no file. Putting a file there makes the name taken, so
    // the next New has to move on to Project2.
    writeFile(homeFile("Project1.zelk"), "taken");
    fileMenuAction(form, QStringLiteral("&New..."))->trigger();
    EXPECT_EQ(form->fileName(), native(homeFile("Project2.zelk")));

    // Its first save asks for a name, proposing the default one; the next writes straight.
    ScriptedDialogs::answers = {{homeFile("mine"), QStringLiteral("Project files (*.zelk)")}};
    fileMenuAction(form, QStringLiteral("&Save"))->trigger();
    // The list gains an entry for each dialog opened, so its size shows how often the user was
    // asked, and the entry itself shows which name was proposed.
    ASSERT_EQ(ScriptedDialogs::directories.size(), 1);
    EXPECT_EQ(ScriptedDialogs::directories.first(), native(homeFile("Project2.zelk")));
    // The answer was "mine" without a suffix; the project filter supplied ".zelk".
    EXPECT_EQ(form->fileName(), native(homeFile("mine.zelk")));
    EXPECT_EQ(fileStart(homeFile("mine.zelk")), QByteArray("<!DOC"));
    // Marked as changed so that the second save has a mark to clear. The size of 1 below then
    // shows that it opened no further dialog.
    form->modified(true);
    fileMenuAction(form, QStringLiteral("&Save"))->trigger();
    EXPECT_EQ(ScriptedDialogs::directories.size(), 1);
    EXPECT_FALSE(form->isModified());

    // Open names the file and lists it first in the recent files.
    ScriptedDialogs::answers = {{example, QStringLiteral("Project files (*.zelk)")}};
    fileMenuAction(form, QStringLiteral("&Open..."))->trigger();
    ASSERT_NE(application->currentProject(), nullptr);
    EXPECT_EQ(application->currentProject()->title().toQString(), QStringLiteral("Sample slab"));
    EXPECT_EQ(form->fileName(), native(example));
    EXPECT_EQ(clv::RecentFiles::files().first(), native(example));
    EXPECT_EQ(form->recentActions().first()->data().toString(), native(example));
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as set, whether or
    // not the mark is showing.
    EXPECT_EQ(form->window()->windowTitle(), QStringLiteral("slab.zelk - Clf Window[*]"));
    saveScreenshot(form->window(), QStringLiteral("main_window_project"));

    // A damaged file: the message, no project in use.
    writeFile(homeFile("broken.zelk"), "<not a project");
    ScriptedDialogs::answers = {{homeFile("broken.zelk"), QString()}};
    // Has to exist before the command is triggered: the message box is modal, so trigger() does
    // not return until the box has been answered.
    ModalAnswer box(QStringLiteral("OK"), QStringLiteral("open_failed_box"));
    fileMenuAction(form, QStringLiteral("&Open..."))->trigger();
    EXPECT_TRUE(box.answered);
    EXPECT_EQ(box.text, QStringLiteral("Cannot open file. Check that it is a valid file generated by a supported "
                                       "version of the application."));
    // The slab project opened before is gone too: a failed open leaves nothing in use, and the
    // solve command is disabled with it.
    EXPECT_EQ(application->currentProject(), nullptr);
    EXPECT_FALSE(form->solveAction->isEnabled());

    // Close: no project, plain title.
    ASSERT_TRUE(form->openProject(example));
    fileMenuAction(form, QStringLiteral("&Close"))->trigger();
    EXPECT_EQ(application->currentProject(), nullptr);
    EXPECT_TRUE(form->fileName().isEmpty());
    EXPECT_EQ(form->window()->windowTitle(), QStringLiteral("Clf Window"));
    EXPECT_TRUE(form->newAction->isEnabled());
}

TEST_F(GuiTest, SaveAsWritesCompressedOnlyWhenTheFilterSaysSo)
{
    start();
    ASSERT_TRUE(form->openProject(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk")));
    // The answers are used in order, one for each saveAsProject call below.
    ScriptedDialogs::install({{homeFile("plain.zelk"), QStringLiteral("Project files (*.zelk)")},
                              {homeFile("small"), QStringLiteral("Compressed project files (*.COMPRESSED)")}});
    form->saveAsProject();
    EXPECT_EQ(fileStart(homeFile("plain.zelk")), QByteArray("<!DOC"));
    form->saveAsProject();
    // The filter spells the suffix in capitals, but the file gets it in lower case: "small"
    // becomes "small.compressed".
    const QByteArray compressed = fileStart(homeFile("small.compressed"));
    // A missing file would also not begin with "<", so this check shows first that something was
    // written.
    EXPECT_FALSE(compressed.isEmpty());
    EXPECT_FALSE(compressed.startsWith("<"));
    EXPECT_EQ(form->fileName(), native(homeFile("small.compressed")));
}

TEST_F(GuiTest, SaveThatWritesNothingKeepsTheNameAndTheMark)
{
    start();
    ASSERT_TRUE(form->openProject(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk")));
    const QString name = form->fileName();
    form->modified(true);

    // Cancelled dialog.
    ScriptedDialogs::install();
    form->saveAsProject();
    EXPECT_EQ(form->fileName(), name);
    EXPECT_TRUE(form->isModified());

    // A target that cannot be written.
    const QString unwritable = homeFile("no/such/folder/plan.zelk");
    // The parent folders do not exist, so the file cannot be created even though the dialog was
    // answered normally.
    ScriptedDialogs::install({{unwritable, QStringLiteral("Project files (*.zelk)")}});
    form->saveAsProject();
    EXPECT_EQ(form->fileName(), name);
    EXPECT_TRUE(form->isModified());
    // The message holds the path as the dialog gave it, with slashes, so it is compared without
    // native().
    EXPECT_TRUE(application->logText().contains(QStringLiteral("File %1 could not be saved.").arg(unwritable)))
        << application->logText().toStdString();
}

TEST_F(GuiTest, LeavingAModifiedProjectAsksFirst)
{
    start();
    const QString copy = homeFile("slab.zelk");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), copy));
    ASSERT_TRUE(form->openProject(copy));
    form->modified(true);
    {
        ModalAnswer box(QStringLiteral("Cancel"), QStringLiteral("save_question_box"));
        // False means that the project was kept. Cancel must leave the project and its mark as
        // they were, so that the caller can stop whatever it was about to do.
        EXPECT_FALSE(form->closeProject());
        EXPECT_EQ(box.text, QStringLiteral("Do you want to save the current file?"));
        EXPECT_NE(application->currentProject(), nullptr);
        EXPECT_TRUE(form->isModified());
    }
    {
        // Yes, then a cancelled Save As: nothing written, so the project stays.
        ScriptedDialogs::install();
        // Without a file name a save has to go through Save As, which is the dialog to be
        // cancelled here.
        form->setFileName(QString());
        form->newProject(true);
        // A new project starts unmodified and would close without a question, so it is marked
        // again. The box is set up only after newProject, so that its Yes goes to closeProject.
        form->modified(true);
        ModalAnswer box(QStringLiteral("Yes"));
        EXPECT_FALSE(form->closeProject());
        EXPECT_TRUE(box.answered);
        // One dialog was opened, so Yes really led to Save As; the false result comes from the
        // cancelled dialog and not from an earlier step.
        EXPECT_EQ(ScriptedDialogs::directories.size(), 1);
        EXPECT_NE(application->currentProject(), nullptr);
        EXPECT_TRUE(form->isModified());
    }
    {
        // The project kept by the block above is still marked as modified, so the question comes
        // again. No gives up the changes and lets the close go through.
        ModalAnswer box(QStringLiteral("No"));
        EXPECT_TRUE(form->closeProject());
        EXPECT_EQ(application->currentProject(), nullptr);
    }
}

TEST_F(GuiTest, FolderChosenAsAFileIsRefusedClearly)
{
    start();
    const QString folder = homeFile("plans");
    QDir().mkpath(folder);
    // The same folder is tried both ways: first as a file to open, then as a target to save to.
    ScriptedDialogs::install({{folder, QString()}});
    {
        ModalAnswer box(QStringLiteral("OK"));
        form->openProject();
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Cannot open file.")));
        EXPECT_EQ(application->currentProject(), nullptr);
    }
    ASSERT_TRUE(form->openProject(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk")));
    const QString name = form->fileName();
    ScriptedDialogs::install({{folder, QStringLiteral("All files (*.*)")}});
    form->saveAsProject();
    EXPECT_EQ(form->fileName(), name);
    // The failed save must not have removed the folder or put a file in its place.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(application->logText().contains(QStringLiteral("could not be saved")));
}

TEST_F(GuiTest, DefaultFilenameDropsTheLastSuffix)
{
    start();
    const struct {
        const char* file;
        QString expected;
    } cases[] = {
        {"a/b.c/slab.v2.zelk", native(QStringLiteral("a/b.c/slab.v2"))},
        {"a/slab", QString()},
        {"", home.path()},
    };
    // Only the last suffix of the file name goes, so "slab.v2.zelk" keeps ".v2" and the dot in the
    // folder "b.c" does not matter. A name without a suffix gives an empty string, and no name at
    // all gives the home folder.
    for (const auto& row : cases) {
        form->setFileName(QString::fromUtf8(row.file));
        EXPECT_EQ(form->defaultFilename(), row.expected) << row.file;
    }
}

TEST_F(GuiTest, RecentFilesFillFiveActions)
{
    QStringList files;
    for (int i = 1; i <= 7; ++i)
        files << native(homeFile(QStringLiteral("plan%1.zelk").arg(i)));
    // A long path, an empty entry and a duplicate among them.
    files.insert(1, native(QStringLiteral("/home/user/Documents/Quellmarch ZELK files/Project1.zelk")));
    // After the three insertions the list reads plan1, the long path, an empty entry, plan1 again,
    // plan2 and so on. The empty entry and the duplicate take up no action, which is why the third
    // action below shows files[4], plan2.
    files.insert(2, QString());
    files.insert(3, files.first());
    // Stored before start(), because the actions are filled from the store during start-up.
    store()->setValue(clf::Settings::key("physicalRecentFiles"), files);
    start();
    const QList<QAction*> actions = form->recentActions();
    // Eight different files remain in the list, but the menu has room for five.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&1 ") + clv::BaseForm::abbreviatePath(files[0]));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("&2 /home/user/Documents/.../Project1.zelk"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&3 ") + clv::BaseForm::abbreviatePath(files[4]));
    for (QAction* action : actions) {
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(action->statusTip(), action->data().toString());
    }
    EXPECT_TRUE(form->recentFilesSeparator->isVisible());

    store()->remove(clf::Settings::key("physicalRecentFiles"));
    // The same five action objects stay and are only hidden, so the pointers taken above are still
    // good for the checks.
    form->updateRecentFiles();
    for (QAction* action : actions)
        EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(form->recentFilesSeparator->isVisible());
}

TEST_F(GuiTest, MissingRecentFileAsksWhetherToForgetIt)
{
    const QString gone = native(homeFile("gone.zelk"));
    store()->setValue(clf::Settings::key("physicalRecentFiles"), QStringList{gone});
    start();
    QAction* recent = form->recentActions().first();
    {
        ModalAnswer box(QStringLiteral("No"), QStringLiteral("missing_recent_box"));
        // The file was never created, so choosing the entry brings the question and not an open.
        // After No the entry stays in the list, which lets the next block trigger the same action
        // again.
        recent->trigger();
        EXPECT_EQ(box.text, QStringLiteral("The file '%1' does not exist. Do you want to remove the reference from "
                                           "the 'recent' list?")
                                .arg(gone));
        EXPECT_EQ(clv::RecentFiles::files(), QStringList{gone});
    }
    {
        ModalAnswer box(QStringLiteral("Yes"));
        recent->trigger();
        EXPECT_TRUE(box.answered);
        EXPECT_TRUE(clv::RecentFiles::files().isEmpty());
        // Forgetting the file updates the menu at once, without a restart. No project was opened
        // on the way, so the solve command stays disabled.
        EXPECT_FALSE(recent->isVisible());
        EXPECT_EQ(application->currentProject(), nullptr);
        EXPECT_FALSE(form->solveAction->isEnabled());
    }
}

TEST_F(GuiTest, RecoveryReopensTheNewestSnapshotUnderAFreeDefaultName)
{
    DefaultNames names;
    start();
    // Takes the first default name, so the recovered project must come up as Project2.
    writeFile(homeFile("Project1.zelk"), "taken");
    // The stack is ended before its files are cleared away below, so that the snapshot placed by
    // hand is the only one to be found.
    clf::ActionsStack::destroy();
    const QString data = application->applicationDataPath();
    for (const QString& name : QDir(data).entryList({QStringLiteral("undo*"), QStringLiteral("recover_*")},
                                                    QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // An entry may be a folder or a plain file. Each of the two calls handles one kind and has
        // no effect on the other.
        QDir(data + QLatin1Char('/') + name).removeRecursively();
        QFile::remove(data + QLatin1Char('/') + name);
    }
    QDir(data).mkpath(QStringLiteral("undo100"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), data + QStringLiteral("/undo100/recovery.bak")));
    // One second after the epoch, so whatever the test writes now is newer than the last save.
    clf::Settings::instance()->setMostRecentSaveTime(QDateTime::fromSecsSinceEpoch(1));
    // This text is no project. The title "Sample slab" found below can therefore only come from
    // the copy in undo100.
    writeFile(clf::RecoveryFile::instance()->path(), "auto-saved");
    ASSERT_TRUE(clf::RecoveryFile::instance()->hasRecoveryCopy());

    // The start of the recovery is announced on standard output, which has to be captured before
    // the call to be checked.
    testing::internal::CaptureStdout();
    form->openRecoveryFile();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Opening the recovery file\n"), std::string::npos);
    ASSERT_NE(application->currentProject(), nullptr);
    EXPECT_EQ(application->currentProject()->title().toQString(), QStringLiteral("Sample slab"));
    EXPECT_EQ(form->fileName(), native(homeFile("Project2.zelk")));
    // The recovery file is used up by the reopening, so it does not offer itself a second time.
    EXPECT_FALSE(QFile::exists(clf::RecoveryFile::instance()->path()));
    // The snapshot is no file of the user's.
    EXPECT_TRUE(clv::RecentFiles::files().isEmpty());
    clf::ActionsStack::destroy();
}

TEST_F(GuiTest, UndoReopeningItsSnapshotKeepsTheNameAndAsksNothing)
{
    start();
    const QString copy = homeFile("slab.zelk");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), copy));
    ASSERT_TRUE(form->openProject(copy));
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    // The count before the change, to which undo has to return.
    const int parts = application->currentProject()->parts()->count();
    testing::internal::CaptureStdout();
    clf::DefaultAction* guard = nullptr;
    // The start and end calls bracket the change, so that the stack holds it as one action that
    // undo() can take back.
    clf::startDefaultAction(guard, clf::String(QStringLiteral("Add part")));
    application->currentProject()->parts()->add(new clf::Part);
    clf::endDefaultAction(guard);
    // Both the form and the project are marked as changed, and no ModalAnswer is ready: a save
    // question during undo would have nobody to answer it.
    form->modified(true);
    application->currentProject()->setModified(true);
    stack->undo();
    // The output is captured only to keep it out of the test's own; nothing in it is checked.
    testing::internal::GetCapturedStdout();
    ASSERT_NE(application->currentProject(), nullptr);
    EXPECT_EQ(application->currentProject()->parts()->count(), parts);
    // The project was read again from a snapshot file, yet the form must go on naming the user's
    // file, or the next save would go to the wrong place.
    EXPECT_EQ(form->fileName(), native(copy));
    EXPECT_EQ(form->window()->windowTitle(), QStringLiteral("slab.zelk - Clf Window[*]"));
}
