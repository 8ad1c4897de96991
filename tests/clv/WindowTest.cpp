// The window interface and the window shell: title, file name, modified
// mark, paths for menus, default names, status bar, Escape, and the window's
// geometry stored on close and restored on show.
#include "GuiFixture.h"

#include "clv/window/RecentFiles.h"
#include "kernel/RecoveryFile.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using clv::BaseForm;

namespace {

// Creates the file, or empties one already there, and closes it when QFile goes out of scope, so
// the name is on disk by the time the caller looks for it. The folder must exist already. A failed
// ASSERT_TRUE leaves this function only; the calling test carries on with the failure recorded.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST_F(GuiTest, TitleFollowsTheFileNameAndTheModifiedMark)
{
    start();
    QWidget* window = form->window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Problem1.non - Clf Window"));
    // Without a file name there is nothing to mark.
    form->modified(true);
    EXPECT_FALSE(window->isWindowModified());

    form->setFileName(QStringLiteral("/work/plans/slab.zelk"));
    // windowTitle() returns the text with Qt's "[*]" placeholder still in it, and Qt turns that
    // into the mark only when displaying the title. The string is therefore the same for modified
    // and unmodified files, and the mark itself has to be read through isWindowModified(). Only
    // the last part of the path appears, and the file need not exist.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("slab.zelk - Clf Window[*]"));
    form->modified(true);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(form->isModified());
    form->modified(false);
    EXPECT_FALSE(window->isWindowModified());

    // Clearing the name leaves the title until it is composed again.
    form->setFileName(QString());
    EXPECT_TRUE(form->fileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("slab.zelk - Clf Window[*]"));
    form->updateTitle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Problem1.non - Clf Window"));
    // setTitle() replaces the part after the dash and composes the title at once, without a call
    // to updateTitle(), unlike setFileName(QString()) above. showPlainTitle() then drops the file
    // part as well.
    form->setTitle(QStringLiteral("Slab Window"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Problem1.non - Slab Window"));
    form->showPlainTitle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Slab Window"));
}

TEST(AbbreviatePath, ShortensLongPathsForMenus)
{
    // The first path has 55 characters and shrinks to 37 by replacing a middle folder with "...",
    // keeping the leading folders and the file name. The last row still comes out at 46, so 40 is
    // the length up to which a path is left alone, not a limit on the result.
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"home/user/Documents/Quellmarch ZELK files/Project1.zelk", "home/user/Documents/.../Project1.zelk"},
        {"/home/user/Project1.zelk", "/home/user/Project1.zelk"},
        // Exactly 40 characters stay as they are.
        {"/a/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.zelk", "/a/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.zelk"},
        // A long last component is cut and ends in "...".
        {"/data/a_very_long_project_name_for_the_slab_of_level_three.zelk",
         "/.../a_very_long_project_name_for_the_slab_..."},
    };
    for (const auto& row : cases)
        EXPECT_EQ(BaseForm::abbreviatePath(QString::fromUtf8(row.path)), QString::fromUtf8(row.shown)) << row.path;
    // Holds the third row to the exact boundary: were its literal edited to another length, the
    // row would still pass but no longer test the limit. The index depends on the order of the
    // rows.
    EXPECT_EQ(QString::fromUtf8(cases[2].path).size(), 40);
}

TEST_F(GuiTest, NextDefaultFileNameSkipsTheNamesTaken)
{
    {
        DefaultNames names(QStringLiteral("Project1.zelk"), QStringLiteral("zelk"));
        touch(homeFile("Project1.zelk"));
        touch(homeFile("Project2.zelk"));
        // Project1 and Project2 are both on disk in the home folder, so counting up stops at
        // Project3. The result is written back to the static defaultProjectFile as a full path
        // with native separators.
        BaseForm::nextDefaultFileName();
        EXPECT_EQ(BaseForm::defaultProjectFile.toQString(), QDir::toNativeSeparators(homeFile("Project3.zelk")));
        // A name that already holds a folder keeps only its file part.
        BaseForm::defaultProjectFile = homeFile("elsewhere/Project2.zelk");
        // The folder "elsewhere" is dropped and the search runs in the home folder, where Project2
        // is taken, so the answer is Project3 there and not a free name in "elsewhere".
        BaseForm::nextDefaultFileName();
        EXPECT_EQ(BaseForm::defaultProjectFile.toQString(), QDir::toNativeSeparators(homeFile("Project3.zelk")));
    }
    {
        // A name without a digit gets one, then counts up.
        DefaultNames names(QStringLiteral("Slab.zelk"), QStringLiteral("zelk"));
        touch(homeFile("Slab.zelk"));
        touch(homeFile("Slab1.zelk"));
        BaseForm::nextDefaultFileName();
        EXPECT_EQ(BaseForm::defaultProjectFile.toQString(), QDir::toNativeSeparators(homeFile("Slab2.zelk")));
    }
    {
        // Without a home path the name sits at the separator.
        DefaultNames names(QStringLiteral("Project1.zelk"), QStringLiteral("zelk"));
        // With the home path empty, the Project1.zelk created in the home folder earlier in this
        // test does not count as taken, and the number stays at 1.
        clf::Settings::instance()->setHomePath(QString());
        BaseForm::nextDefaultFileName();
        EXPECT_EQ(BaseForm::defaultProjectFile.toQString(), QDir::separator() + QStringLiteral("Project1.zelk"));
    }
}

TEST_F(GuiTest, StatusBarShowsReadyTheIndicatorsAndTheCursorPosition)
{
    start();
    clv::QForm* window = form->window();
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(window->statusBar()->height(), 35);
    QToolBar* bar = window->dragLockToolBar();
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Drag Lock"));
    const QList<QAction*> actions = bar->actions();
    // Must be an ASSERT, since the code below indexes actions up to 4 and a shorter list would be
    // read past its end. Seven covers the four indicators, the separator and two more entries.
    ASSERT_GE(actions.size(), 7);
    // The rows stand in toolbar order, because the loop uses one index for both the row and the
    // toolbar's action. Moving an indicator in the toolbar means moving its row here.
    const struct {
        QAction* action;
        const char* text;
        bool checked;
        const char* shortcut;
        const char* tip;
    } indicators[] = {
        {window->trackAction(), "TRACK", true, "", "Auto-zoom on objects selected in explorers."},
        {window->dragAction(), "DRAG", true, "", "Allow objects to be dragged."},
        {window->orthoAction(), "ORTHO", false, "F8", "Constrain object movement to the Cartesian axes."},
        {window->snapAction(), "SNAP", false, "F3", "Toggle object snap."},
    };
    for (int i = 0; i < 4; ++i) {
        const auto& row = indicators[i];
        EXPECT_EQ(actions[i], row.action) << row.text;
        EXPECT_EQ(row.action->text(), QString::fromUtf8(row.text));
        EXPECT_TRUE(row.action->isCheckable());
        EXPECT_EQ(row.action->isChecked(), row.checked) << row.text;
        // The indicators start hidden whatever their checked state: TRACK and DRAG are on but not
        // shown. Visibility is switched separately, as setDragIndicatorVisible() does below.
        EXPECT_FALSE(row.action->isVisible()) << row.text;
        EXPECT_EQ(row.action->shortcut().toString(), QString::fromUtf8(row.shortcut));
        EXPECT_EQ(row.action->toolTip(), QString::fromUtf8(row.tip));
    }
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(window->xLabel()->text(), QStringLiteral("x: 0"));
    EXPECT_EQ(window->yLabel()->text(), QStringLiteral("y: 0"));
    EXPECT_EQ(window->xLabel()->size(), QSize(100, 26));
    EXPECT_EQ(window->yLabel()->size(), QSize(100, 26));

    form->setDragIndicatorVisible(true);
    EXPECT_TRUE(window->dragAction()->isVisible());
    // Before any cursor position arrives the labels read a bare 0; from then on they carry five
    // decimals, so 1.5 gives 1.50000 and -2 gives -2.00000.
    form->showCursorPosition(1.5, -2);
    EXPECT_EQ(window->xLabel()->text(), QStringLiteral("x: 1.50000"));
    EXPECT_EQ(window->yLabel()->text(), QStringLiteral("y: -2.00000"));

    form->showMessage(QStringLiteral("Solving"), 100);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Solving"));
    // The message is cleared by a timer, which needs a running event loop; qWaitFor() keeps one
    // going and returns as soon as the text is empty. The ten seconds are only the upper bound for
    // a slow machine, not the expected time.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->statusBar()->currentMessage().isEmpty(); }, 10000))
        << "the message goes after its time";
    form->showMessage(QStringLiteral("Saving"), 100000);
    // The message before it would last 100 seconds, so an empty status bar right afterwards can
    // only come from the empty text, not from a timeout.
    form->showMessage(QString(), 100000);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    form->setStatusLabel(QStringLiteral("Locked"));
    EXPECT_TRUE(window->statusLabel()->isVisible());
    form->setStatusLabel(QString());
    EXPECT_FALSE(window->statusLabel()->isVisible());

    const QImage shot = saveScreenshot(window, QStringLiteral("main_window"));
    EXPECT_GT(colourCount(shot), 8);
}

TEST_F(GuiTest, EscapeInTheMainWindowReachesCancelOnly)
{
    start();
    // The flag belongs to the application and outlives a single key press, so it is reset before
    // each half of the test; otherwise a value left over could pass for the effect of the key.
    // sendEvent() delivers directly and returns after handling, which lets the flag be read on the
    // next line.
    application->setCancelled(false);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(form->window(), &escape));
    EXPECT_TRUE(application->isCancelled());
    application->setCancelled(false);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(form->window(), &other);
    EXPECT_FALSE(application->isCancelled());
}

TEST_F(GuiTest, AutoSaveFileNeverJoinsTheRecentFiles)
{
    start();
    form->addRecentFile(homeFile("plan.zelk"));
    // Taken after plan.zelk has been added, so the later comparison covers both the entries and
    // their order: the recovery file may neither appear nor push plan.zelk from the first place.
    const QStringList before = clv::RecentFiles::files();
    form->addRecentFile(clf::RecoveryFile::instance()->path());
    EXPECT_EQ(clv::RecentFiles::files(), before);
    EXPECT_EQ(before.first(), QDir::toNativeSeparators(homeFile("plan.zelk")));
}

TEST_F(GuiTest, ClosingStoresTheWindowAndShowRestoresIt)
{
    start();
    clv::QForm* window = form->window();
    // Leaves any maximised state first, so that the size and position set next are the ones that
    // closing stores.
    window->showNormal();
    window->resize(700, 500);
    window->move(-20, -40);
    QApplication::processEvents();
    ASSERT_TRUE(window->close());
    EXPECT_EQ(stored("FormX").toInt(), window->x());
    // A negative y is stored as 0, here for the -40 asked for, while x is stored as it stands.
    // Comparing x with the window's own value holds even where the platform did not place it at
    // -20.
    EXPECT_EQ(stored("FormY").toInt(), 0);
    EXPECT_EQ(stored("FormW").toInt(), 700);
    EXPECT_EQ(stored("FormH").toInt(), 500);
    EXPECT_FALSE(stored("isMaximized").toBool());
    EXPECT_TRUE(stored("Style").isValid());
    EXPECT_FALSE(stored("formState").toByteArray().isEmpty());
    EXPECT_TRUE(stored("viewersState").isValid());

    // The stored position is changed behind the window's back, so finding it at (40, 50) shows
    // that show() reads the store and does not just keep the window's last place. The size still
    // comes from the values written on closing.
    store()->setValue(clf::Settings::key("FormX"), 40);
    store()->setValue(clf::Settings::key("FormY"), 50);
    form->show(15);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_EQ(window->pos(), QPoint(40, 50));
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(GuiTest, RestoringCopesWithMissingAndDamagedValues)
{
    start();
    clv::QForm* window = form->window();
    const QRect available = window->screen()->availableGeometry();

    // An empty store: the screen less 60 and maximised.
    store()->clear();
    window->hide();
    form->show(15);
    QApplication::processEvents();
    EXPECT_TRUE(window->isMaximized());

    // A position off every screen goes to (0, 0); the size is kept.
    const struct {
        // In the damaged row neither width nor height is usable, one being no number and the other
        // negative, so both fall back to the available screen less 60: 800 by 600 would give 740
        // by 540.
        const char* name;
        QVariant x, y, width, height;
        QSize size;
    } cases[] = {
        {"off screen", 100000, 100000, 640, 480, QSize(640, 480)},
        {"damaged", QStringLiteral("abc"), QStringLiteral("-"), QStringLiteral("abc"), -5,
         QSize(available.width() - 60, available.height() - 60)},
    };
    for (const auto& row : cases) {
        store()->clear();
        // Has to be written explicitly, because an empty store restores to maximised and the size
        // could then not be compared with the row's.
        store()->setValue(clf::Settings::key("isMaximized"), false);
        store()->setValue(clf::Settings::key("FormX"), row.x);
        store()->setValue(clf::Settings::key("FormY"), row.y);
        store()->setValue(clf::Settings::key("FormW"), row.width);
        store()->setValue(clf::Settings::key("FormH"), row.height);
        store()->setValue(clf::Settings::key("formState"), QByteArray("garbage"));
        // Takes the window out of the maximised state left by the empty-store step, then hides it
        // so that form->show() restores from the store afresh.
        window->showNormal();
        window->hide();
        form->show(15);
        QApplication::processEvents();
        EXPECT_EQ(window->size(), row.size) << row.name;
        EXPECT_TRUE(available.contains(window->pos())) << row.name;
        EXPECT_TRUE(window->isVisible()) << row.name;
    }
}

TEST_F(GuiTest, VornsDragLockBarHoldsOnlyTheCoordinates)
{
    // The toolbar is filled during start() according to the application name, so the name must be
    // set before it. It is process-wide and is put back at once, so that a failing check further
    // down cannot leave it to later tests.
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    start();
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    const QList<QAction*> actions = form->window()->dragLockToolBar()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(form->window()->dragLockToolBar()->widgetForAction(actions[0]), form->window()->xLabel());
    EXPECT_EQ(form->window()->dragLockToolBar()->widgetForAction(actions[1]), form->window()->yLabel());
}

TEST_F(GuiTest, DecliningTheSavePromptKeepsTheWindowOpenAndStoresNothing)
{
    start();
    const QString copy = homeFile("slab.zelk");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), copy));
    ASSERT_TRUE(form->openProject(copy));
    form->modified(true);
    // Opening the window may have left a width in the store; with it removed, the presence of
    // FormW tells whether a close stored the geometry.
    store()->remove(clf::Settings::key("FormW"));
    {
        // Has to exist before close() is called, since close() does not return until the prompt
        // has been answered. Cancel makes it return false; "No" below lets the window close
        // without saving and its geometry be stored.
        ModalAnswer box(QStringLiteral("Cancel"));
        EXPECT_FALSE(form->window()->close());
        EXPECT_TRUE(box.answered);
    }
    EXPECT_TRUE(form->window()->isVisible());
    EXPECT_FALSE(stored("FormW").isValid());
    {
        ModalAnswer box(QStringLiteral("No"));
        EXPECT_TRUE(form->window()->close());
    }
    EXPECT_TRUE(stored("FormW").isValid());
}
